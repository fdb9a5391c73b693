#pragma once
// A display grid in the manner of the program's flexible grids: cells of
// text, rows appended from one tab-separated text, leading columns that stay
// in place when the grid scrolls sideways, a fixed caption row, and equal
// cells one under the other shown as one tall cell in the merge columns,
// each merging only where the cells to its left merge too.
#include <QAbstractTableModel>
#include <QTableView>

namespace orv {

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    void setCols(int n);
    void clearRows();
    void appendRows(const QList<QStringList>& rows);
    QString text(int row, int col) const;
    void setFixed(int rows, int cols);

private:
    QList<QStringList> rows_;
    int cols_ = 2;
    int fixedRows_ = 0;
    int fixedCols_ = 2;
};

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int cols() const { return model_->columnCount(); }
    void setCols(int n);
    int rows() const { return model_->rowCount(); }
    // Only 0 is taken: every row goes.
    void setRows(int n);
    // Column widths in twips.
    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    // Appends a row: cells separated by tabs, column 0 first; missing cells
    // stay empty, cells beyond the last column are dropped.
    void addItem(const QString& rowText);
    void addRows(const QList<QStringList>& rows);
    QString textMatrix(int row, int col) const { return model_->text(row, col); }

    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // Merging: 0 none, 3 restricted by columns. Spans are worked out for the
    // rows appended after a setting changes; rows already there keep theirs.
    int mergeCells() const { return mergeCells_; }
    void setMergeCells(int mode) { mergeCells_ = mode; }
    bool mergeCol(int col) const { return mergeCols_.value(col, false); }
    void setMergeCol(int col, bool on);
    // The first row of the merged cell that (row, col) belongs to.
    int mergedFrom(int row, int col) const { return tops_.value(row).value(col, row); }

signals:
    void rowDoubleClicked(int row);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void spanNewRows(int first);
    void placeFrozen();
    void showFixedRows();
    FlexGridModel* model_;
    QTableView* frozen_;
    int fixedRows_ = 0;
    int fixedCols_ = 2;
    int mergeCells_ = 0;
    QList<bool> mergeCols_;
    QList<QList<int>> tops_;   // per row and column: the first row of its merged cell
};

}  // namespace orv
