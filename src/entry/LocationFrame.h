#pragma once
// The entry window's location frame: the boxes of one location row, the
// counter and scroll bar over a document's rows, the frame's buttons as a
// load or Add leaves them, and the 16 quarter-quarter cells of the section
// panel. The window owns one; it finds its controls by objectName once.
#include <QList>
#include <array>
#include <functional>

#include "entry/Aliquot.h"
#include "entry/DocumentRecord.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace orv {

class LocationFrame {
public:
    // Builds the section panel's cells in `cellHost` and finds the frame's
    // controls in `window`.
    LocationFrame(QWidget* window, QWidget* cellHost);

    // ---- the boxes of one row
    void clearBoxes() const;
    void fill(const LocationRow& row) const;

    // ---- a document's rows
    // The first row (the load), or the empty frame of a document without rows.
    void showFirst(const QList<LocationRow>& rows) const;
    void showNone() const;
    // The row at the scroll bar's position; false when the position names no row.
    bool showAt(const QList<LocationRow>& rows, int position) const;
    // Add's frame: empty, ready for a first row.
    void showForNewDocument() const;
    // Counter, total and scroll range back to 0.
    void resetCounter() const;
    // The row at `position` of `rows` with counter, total, scroll range and
    // value, and its cells (the scroll bar's own browse is not run); an
    // empty list shows empty boxes and a counter of 0.
    void showRowsAt(const QList<LocationRow>& rows, int position) const;
    // What the boxes hold, as a row would store it.
    LocationRow typed() const;
    // The boxes that A&dd empties whatever "Refresh" says.
    void clearRowOwnBoxes() const;
    // The boxes that stay for the next row while "Refresh" is off.
    void clearPlaceBoxes() const;

    // A click on a cell's label (1..16), a quarter's mark (its first cell:
    // 1, 5, 9, 13) or the centre mark (0).
    std::function<void(int cell)> onCellClick;
    std::function<void(int firstCell)> onQuarterClick;

    // ---- the quarter-quarter cells (1..16)
    QFrame* shape(int i) const { return (i >= 1 && i <= 16) ? shapes_[i] : nullptr; }
    QLabel* label(int i) const { return (i >= 1 && i <= 16) ? labels_[i] : nullptr; }
    void paint(Aliquot::Cells cells) const;
    bool marked(int i) const;
    Aliquot::Cells markedCells() const;

private:
    void buildCells(QWidget* host);
    QObject* clicks_ = nullptr;
    std::array<QFrame*, 17> shapes_{};
    std::array<QLabel*, 17> labels_{};
    QComboBox *city_, *subdivision_;
    QList<QLineEdit*> masked_;    // township and range
    QLineEdit *lot_, *block_, *twp_, *rge_, *sec_, *legal_, *coS_, *geo_, *pin_;
    QPlainTextEdit* legalLong_;
    QLabel *counter_, *total_;
    QScrollBar* scroll_;
    QPushButton *add_, *del_, *saveAdd_, *saveEdit_, *cancel_;
};

}  // namespace orv
