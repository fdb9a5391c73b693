#pragma once
// The entry window's boxes of a document, reached through the one table of
// document fields: reading what the clerk typed into a record, showing a
// record, and blanking the boxes. The window owns one; it finds its boxes by
// objectName once.
#include <QList>

#include "entry/DocumentFields.h"
#include "entry/DocumentRecord.h"

class QWidget;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace orv {

class DocumentBoxes {
public:
    explicit DocumentBoxes(QWidget* window);

    // Every field's box into a record (the number and the classes are the
    // window's own).
    void read(DocumentRecord& r) const;
    // Shows a stored document's fields; the fee lines and the payment boxes
    // are left to the fee lines (their order matters).
    void showStored(const DocumentRecord& r) const;
    // Shows the fields whose value differs between two records (what a
    // save filled in).
    void showChanged(const DocumentRecord& before, const DocumentRecord& after) const;
    // Empties the boxes that this blanking empties (ClearOnAdd or ClearOnFld).
    void clear(ClearOn which) const;

    // Shows one field's value in its box.
    void show(const DocumentField& f, const DocumentRecord& r) const;

private:
    struct Bound {
        const DocumentField* field;
        QWidget* box;
    };
    QList<Bound> boxes_;
};

// Puts a stored value into a text box whole. A box's length limit is for
// typing: a longer value that another writer stored (the import, an older
// program) is neither cut on the screen nor written back cut by an update.
// An empty value gives the box its own limit back.
void ShowStoredText(QLineEdit* box, const QString& value);
// The same for the text of a box with a list, and of a box of several lines.
// Each leaves a box alone that already shows the value as a setting of it
// would leave it (nothing selected, nothing to undo, not changed by the
// clerk): setting a text lays it out again and paints the box.
void ShowStoredText(QComboBox* box, const QString& value);
void ShowStoredText(QPlainTextEdit* box, const QString& value);
// Whether a box shows the value as a setting of it would leave it.
bool ShowsStoredText(const QLineEdit* box, const QString& value);
bool ShowsStoredText(const QPlainTextEdit* box, const QString& value);

}  // namespace orv
