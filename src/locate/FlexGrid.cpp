/*
 * FlexGridModel keeps each row as a list of strings cut to the column count and serves it as
 * read-only text, giving fixed rows and columns the button colour. FlexGrid shows that model
 * twice: in itself, and in a second QTableView laid over its left edge that shows only the fixed
 * columns. The two views share the model and the selection model, and their vertical scroll bars
 * drive each other. Rows arrive through addRows, which appends them to the model and then works
 * out spans for the new rows only, storing in tops_ the first row of each cell's merged block.
 * placeFrozen has to run again after any change to widths, header visibility or geometry, so that
 * the overlay keeps covering exactly the fixed columns.
 */
#include "FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>

#include "platform/Screen.h"

namespace orv {

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const QString t = text(index.row(), index.column());
        // An empty cell gives a null tooltip, so no empty tooltip is shown.
        return role == Qt::ToolTipRole && t.isEmpty() ? QVariant() : QVariant(t);
    }
    if (role == Qt::BackgroundRole && (index.column() < fixedCols_ || index.row() < fixedRows_))
        return QApplication::palette().brush(QPalette::Button);
    return {};
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    // With a fixed caption row, model row 0 supplies the header texts while showFixedRows hides
    // that row; without one, every header is an empty string.
    if (o == Qt::Horizontal) return fixedRows_ > 0 ? QVariant(text(0, section)) : QVariant(QString());
    return {};
}

void FlexGridModel::setCols(int n) {
    beginResetModel();
    // A negative count becomes 0. Stored rows keep their lists, and text() ignores any cell at or
    // beyond cols_.
    cols_ = std::max(0, n);
    endResetModel();
}

void FlexGridModel::clearRows() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void FlexGridModel::appendRows(const QList<QStringList>& rows) {
    if (rows.isEmpty()) return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
    // Cells beyond cols_ are dropped here; with cols_ 3, "a\tb\tc\td" keeps a, b and c. A shorter
    // list is stored as it is, and text() returns empty for its missing cells.
    for (const QStringList& r : rows) rows_ << r.mid(0, cols_);
    endInsertRows();
}

QString FlexGridModel::text(int row, int col) const {
    // An out-of-range row or column gives an empty string, so spanNewRows can read row r - 1
    // without checking it first.
    if (row < 0 || row >= rows_.size() || col < 0 || col >= cols_) return {};
    return rows_[row].value(col);
}

void FlexGridModel::setFixed(int rows, int cols) {
    fixedRows_ = rows;
    fixedCols_ = cols;
    // Only the backgrounds and the header change here, so the views are told to repaint and the
    // model is not reset.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, cols_ - 1));
    if (!rows_.isEmpty() && cols_ > 0) emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, cols_ - 1));
}

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this)), frozen_(new QTableView(this)) {
    setModel(model_);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollMode(ScrollPerPixel);

    // The leading columns: a second view over the same rows, laid on top.
    frozen_->setModel(model_);
    // With a shared selection model, the selected row is highlighted in both views.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setEditTriggers(NoEditTriggers);
    frozen_->setSelectionBehavior(SelectRows);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // With the viewport stacked under it, the overlay paints over the main view's leading columns.
    viewport()->stackUnder(frozen_);
    // The two connections keep both views on the same row. setValue emits nothing when the value
    // is unchanged, so the pair does not loop.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The main header is the one the user drags. A fixed column's new width is copied to the
    // overlay, and any resize moves the overlay.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (col < fixedCols_) frozen_->setColumnWidth(col, size);
        placeFrozen();
    });
    // The overlay covers the leading columns, so a double-click there reaches frozen_ and not this
    // view; both are wired to emit the row.
    auto dbl = [this](const QModelIndex& i) { emit rowDoubleClicked(i.row()); };
    connect(this, &QAbstractItemView::doubleClicked, this, dbl);
    connect(frozen_, &QAbstractItemView::doubleClicked, this, dbl);
    // cols_ starts at 2, so this already hides the overlay's other columns and sizes its first
    // two.
    setFixedCols(2);
}

void FlexGrid::setCols(int n) {
    model_->setCols(n);
    clearSpans();
    frozen_->clearSpans();
    // The overlay shows only the columns below fixedCols_.
    for (int c = 0; c < n; ++c) frozen_->setColumnHidden(c, c >= fixedCols_);
    // Growing the list adds merge flags that are off. tops_ is cleared together with the spans it
    // describes.
    mergeCols_.resize(n, false);
    tops_.clear();
    placeFrozen();
}

// The argument is ignored. Every row goes, along with all spans and tops_, so merging starts
// afresh with the next addRows.
void FlexGrid::setRows(int) {
    model_->clearRows();
    clearSpans();
    frozen_->clearSpans();
    tops_.clear();
    showFixedRows();
}

void FlexGrid::setColWidth(int col, int tw) {
    setColumnWidth(col, Screen::px(tw));
    if (col < fixedCols_) frozen_->setColumnWidth(col, Screen::px(tw));
    placeFrozen();
}

int FlexGrid::colWidth(int col) const { return Screen::twips(columnWidth(col)); }

void FlexGrid::addItem(const QString& rowText) { addRows({rowText.split('\t')}); }

void FlexGrid::addRows(const QList<QStringList>& rows) {
    // The first new row's index is taken before the append, so that only the new rows get spans.
    const int first = model_->rowCount();
    model_->appendRows(rows);
    spanNewRows(first);
}

void FlexGrid::setMergeCol(int col, bool on) {
    if (col < 0) return;
    // setMergeCol may come before setCols, so the list grows to reach col; a negative column is
    // ignored.
    if (col >= mergeCols_.size()) mergeCols_.resize(col + 1, false);
    mergeCols_[col] = on;
}

// A cell joins the one above it when both hold the same text, its column is
// a merge column, and (after the first merge column) the cell to its left
// joined too. The caption row joins nothing.
void FlexGrid::spanNewRows(int first) {
    for (int r = first; r < model_->rowCount(); ++r) {
        // Each column starts as its own block, beginning at row r.
        QList<int> top(cols(), r);
        bool leftJoined = true;
        bool firstMergeCol = true;
        for (int c = 0; c < cols(); ++c) {
            bool joined = false;
            // Any nonzero mode merges. Because r must be at least 2, rows 0 and 1 never join the
            // row above them.
            if (mergeCells_ != 0 && mergeCol(c) && r >= 2) {
                // The first merge column compares text only. Later merge columns also need the
                // cell to their left joined, and any non-merge column after column 0 sets
                // leftJoined false. With merge columns 0 and 1, "B,X" under "A,X" leaves column 1
                // unjoined despite equal text.
                joined = model_->text(r, c) == model_->text(r - 1, c) && (firstMergeCol || leftJoined);
                firstMergeCol = false;
                leftJoined = joined;
            } else if (c > 0) {
                leftJoined = false;
            }
            if (joined) {
                // tops_ for row r - 1 holds the first row of that cell's block. Equal cells in
                // rows 2, 3 and 4 therefore give start 2, and row 4 sets a span of 3 that replaces
                // the span of 2.
                const int start = tops_.value(r - 1).value(c, r - 1);
                top[c] = start;
                setSpan(start, c, r - start + 1, 1);
                // The overlay gets the same span, so merged fixed cells look alike in both views.
                if (c < fixedCols_) frozen_->setSpan(start, c, r - start + 1, 1);
            }
        }
        tops_ << top;
    }
}

void FlexGrid::setFixedRows(int n) {
    fixedRows_ = n;
    showFixedRows();
}

void FlexGrid::setFixedCols(int n) {
    fixedCols_ = n;
    model_->setFixed(fixedRows_, fixedCols_);
    for (int c = 0; c < cols(); ++c) {
        frozen_->setColumnHidden(c, c >= n);
        if (c < n) frozen_->setColumnWidth(c, columnWidth(c));
    }
    placeFrozen();
}

// The caption row stands in the column header while it is fixed.
void FlexGrid::showFixedRows() {
    // Rows below fixedRows_ are hidden in both views, and the header shows the caption in their
    // place.
    model_->setFixed(fixedRows_, fixedCols_);
    for (int r = 0; r < model_->rowCount(); ++r) {
        const bool hidden = r < fixedRows_;
        setRowHidden(r, hidden);
        frozen_->setRowHidden(r, hidden);
    }
    horizontalHeader()->setVisible(fixedRows_ > 0);
    frozen_->horizontalHeader()->setVisible(fixedRows_ > 0);
    placeFrozen();
}

void FlexGrid::placeFrozen() {
    int w = 0;
    // The overlay is as wide as the fixed columns in the main view together.
    for (int c = 0; c < std::min(fixedCols_, cols()); ++c) w += columnWidth(c);
    const int top = horizontalHeader()->isVisible() ? 0 : viewport()->y();
    // With the header showing, the overlay starts at the frame and its height includes the header,
    // so its own header lines up with the main one.
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth() + (top ? top - frameWidth() : 0), w,
                         viewport()->height() + (horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0));
    // With no fixed columns, or fixed columns of zero width, the overlay is hidden.
    frozen_->setVisible(w > 0);
}

void FlexGrid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    placeFrozen();
}

void FlexGrid::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozen();
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Fixed columns never scroll out of sight, so moving to them must not scroll the grid
    // sideways.
    if (index.column() >= fixedCols_) QTableView::scrollTo(index, hint);
}

}  // namespace orv
