#pragma once
// The Locate window's older result grid and the data control it was bound
// to, as values: what a query result makes the grid show and the settings
// the older procedures give it. No widget: the procedures return a grid and
// the caller shows it where it wants.
//
// A refill behaves as a bound grid's refresh: row 0 takes the result's column
// names, column 0 stays a fixed column of its own (empty), then one column
// per result column and one row per result row, each value written as the
// grid writes it (a date in the short date form). The refill starts every
// column at the grid's own width and without merging; the procedures apply
// their layouts (widths, merge flags, headings) after it. A setting for a
// column the grid does not have is passed over.
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>

#include "platform/Database.h"

namespace orv::legacy {

// How a result column's values are written in the grid.
enum class CellForm { Text, Date, Time, Money };
// By result column name, compared without regard to case; Text for others.
using CellForms = QHash<QString, CellForm>;

class ResultGrid {
public:
    // A column width the grid chooses itself (no width set).
    static constexpr int kOwnWidth = -1;

    // The result the grid was last filled from: its column names. Empty
    // while the grid holds no result.
    const QStringList& fields() const { return fields_; }
    bool holdsResult() const { return !fields_.isEmpty(); }
    // The result's rows, one text per result column (column 0 left out).
    const QList<QStringList>& rows() const { return rows_; }
    qsizetype rowCount() const { return rows_.size(); }
    // A result value by column name (any case); empty where there is none.
    QString value(qsizetype row, const QString& field) const;

    // The grid's columns: the fixed column 0 and one per result column.
    int cols() const { return int(captions_.size()); }
    // Cell text in grid terms: row 0 is the caption row, column 0 the fixed
    // column; empty outside the grid.
    QString text(int row, int col) const;
    const QStringList& captions() const { return captions_; }
    // Writes a caption (row 0); false, with nothing changed, when the grid
    // has no such column.
    bool setCaption(int col, const QString& caption);

    int colWidth(int col) const { return widths_.value(col, kOwnWidth); }
    bool setColWidth(int col, int twips);
    // Widths from column 0 on; the columns the grid has take theirs.
    void setColWidths(const QList<int>& twips);

    int mergeCells() const { return mergeCells_; }   // 0 none, 3 restricted to columns
    void setMergeCells(int mode) { mergeCells_ = mode; }
    bool mergeCol(int col) const { return merge_.value(col, false); }
    bool setMergeCol(int col, bool on);
    // Merging on for columns `first` to `last`, where the grid has them.
    void setMergeCols(int first, int last);

    bool visible = false;
    QColor foreColor = Qt::black;
    int fixedRows = 1;

    // Refills from a query result (see above); the visibility, colour, fixed
    // rows and merge mode stay. Throws DbError when the database refuses the
    // query, leaving the grid as it was.
    void fill(Database& db, const QString& sql, const Params& params, const CellForms& forms = {});
    // No result, no columns but the fixed one, no rows.
    void clear();

    // Rows and Cols as the procedures that fill the grid row by row set them:
    // fewer rows drop the last ones (1 leaves the caption row alone), more add
    // empty ones; columns are added empty or dropped from the right. The
    // result's column names stay.
    void setRows(int rows);
    void setCols(int cols);
    // A new last row (AddItem): its cells from column 0 on, the fixed column
    // first; cells past the last column are dropped, missing ones are empty.
    void addItem(const QStringList& cells);

private:
    QStringList fields_;
    QStringList captions_ = {QString()};
    QList<QStringList> rows_;
    QStringList fixedTexts_;   // column 0 of each row; empty for a result's rows
    QList<int> widths_ = {kOwnWidth};
    QList<bool> merge_ = {false};
    int mergeCells_ = 0;
};

// A stored value as the grid writes it in a cell of the given form.
QString GridCellText(const QVariant& value, CellForm form);

}  // namespace orv::legacy
