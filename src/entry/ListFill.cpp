#include "ListFill.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "entry/DataControl.h"
#include "entry/DocumentBoxes.h"

namespace orv {

namespace {

// Whether the list can be rewritten where it stands: no item is chosen
// (the box shows typed or stored text) and the list is not empty (an empty
// list that gets its first item chooses it). Otherwise it is emptied and
// filled again, which ends in the same state.
bool RewritesInPlace(const QComboBox* box) {
    return box->currentIndex() < 0 && box->count() > 0 && box->modelColumn() == 0 &&
           !box->rootModelIndex().isValid();
}

}  // namespace

void FillList(QComboBox* box, const DataControl& source, const QString& column) {
    const QSignalBlocker block(box);
    const QString shown = box->currentText();
    QStringList items;
    items.reserve(source.rowCount());
    for (int i = 0; i < source.rowCount(); ++i) items << source.value(i, column).toString();

    if (!RewritesInPlace(box)) {
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(-1);
        box->setEditText(shown);
        return;
    }
    // The items that differ take their new text, the rest are removed or
    // added at the end; the box's text is set again only when it does not
    // stand as a newly set text would.
    const int kept = std::min(int(items.size()), box->count());
    for (int i = 0; i < kept; ++i)
        if (box->itemText(i) != items[i]) box->setItemText(i, items[i]);
    if (box->count() > kept) box->model()->removeRows(kept, box->count() - kept);
    else if (items.size() > kept) box->insertItems(kept, items.mid(kept));
    QLineEdit* line = box->lineEdit();
    if (!line || !ShowsStoredText(line, shown)) box->setEditText(shown);
}

}  // namespace orv
