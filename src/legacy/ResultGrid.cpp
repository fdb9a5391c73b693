/*
 * Holds a query result as grid text. Grid row 0 is the caption row, and column 0 is a fixed column
 * whose texts are kept apart in fixedTexts_. Grid row r and column c read rows_[r-1][c-1].
 * captions_, widths_ and merge_ each hold one entry per grid column, and fill, clear and setCols
 * keep their sizes equal.
 */
#include "legacy/ResultGrid.h"

#include <QSqlQuery>

#include "core/Format.h"

namespace orv::legacy {

QString GridCellText(const QVariant& value, CellForm form) {
    if (value.isNull()) return {};
    switch (form) {
    case CellForm::Date:
    case CellForm::Time: {
        const QDateTime dt = ReadDateTime(value);
        // A date or time that cannot be read is shown as its plain text.
        if (!dt.isValid()) return value.toString();
        return form == CellForm::Date ? ShortDate(dt.date()) : TimeText(dt.time());
    }
    case CellForm::Money: return Format(Money::fromColumn(value), QString());
    case CellForm::Text: break;
    }
    return value.toString();
}

QString ResultGrid::value(qsizetype row, const QString& field) const {
    if (row < 0 || row >= rows_.size()) return {};
    for (qsizetype c = 0; c < fields_.size(); ++c)
        if (fields_[c].compare(field, Qt::CaseInsensitive) == 0) return rows_[row].value(c);
    return {};
}

QString ResultGrid::text(int row, int col) const {
    if (col < 0 || col >= cols()) return {};
    if (row == 0) return captions_[col];
    if (row < 1 || row > rows_.size()) return {};
    if (col == 0) return fixedTexts_.value(row - 1);
    // For example text(2, 3) reads rows_[1][2]; a row shorter than the grid gives empty text.
    return rows_[row - 1].value(col - 1);
}

bool ResultGrid::setCaption(int col, const QString& caption) {
    if (col < 0 || col >= cols()) return false;
    captions_[col] = caption;
    return true;
}

bool ResultGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols()) return false;
    widths_[col] = twips;
    return true;
}

void ResultGrid::setColWidths(const QList<int>& twips) {
    // Widths beyond the grid's columns are ignored.
    for (int c = 0; c < twips.size(); ++c) setColWidth(c, twips[c]);
}

bool ResultGrid::setMergeCol(int col, bool on) {
    if (col < 0 || col >= cols()) return false;
    merge_[col] = on;
    return true;
}

void ResultGrid::setMergeCols(int first, int last) {
    // When first is greater than last, nothing changes.
    for (int c = first; c <= last; ++c) setMergeCol(c, true);
}

void ResultGrid::fill(Database& db, const QString& sql, const Params& params, const CellForms& forms) {
    QStringList fields;
    QList<CellForm> cellForms;
    QList<QStringList> rows;
    db.scan(
        sql, params,
        [&](const QSqlQuery& q) {
            // Cell forms are resolved once, at the first row. When several keys match a field
            // apart from case, the one met last in hash order wins.
            if (cellForms.isEmpty())
                for (const QString& f : fields) {
                    CellForm form = CellForm::Text;
                    for (auto it = forms.cbegin(); it != forms.cend(); ++it)
                        if (it.key().compare(f, Qt::CaseInsensitive) == 0) form = it.value();
                    cellForms << form;
                }
            QStringList cells;
            for (int c = 0; c < fields.size(); ++c) cells << GridCellText(q.value(c), cellForms[c]);
            rows << cells;
        },
        &fields);
    // Members are replaced only after scan returns, so a throwing query leaves the old content.
    fields_ = fields;
    rows_ = rows;
    fixedTexts_ = QStringList();
    fixedTexts_.resize(rows_.size());
    captions_ = QStringList{QString()} + fields;
    widths_ = QList<int>(captions_.size(), kOwnWidth);
    merge_ = QList<bool>(captions_.size(), false);
}

void ResultGrid::clear() {
    fields_.clear();
    rows_.clear();
    fixedTexts_.clear();
    captions_ = {QString()};
    widths_ = {kOwnWidth};
    merge_ = {false};
}

void ResultGrid::setRows(int rows) {
    // One grid row is the caption row, so setRows(5) keeps 4 data rows and anything below 2 keeps
    // none.
    const qsizetype keep = std::max(rows - 1, 0);
    if (keep < rows_.size()) {
        rows_.resize(keep);
        fixedTexts_.resize(keep);
        return;
    }
    while (rows_.size() < keep) {
        rows_ << QStringList();
        // New rows get one cell per non-fixed column so they line up with existing rows.
        rows_.last().resize(cols() - 1);
        fixedTexts_ << QString();
    }
}

void ResultGrid::setCols(int cols) {
    const int n = std::max(cols, 1);
    captions_.resize(n);
    widths_.resize(n, kOwnWidth);
    merge_.resize(n, false);
    for (QStringList& row : rows_) row.resize(n - 1);
}

void ResultGrid::addItem(const QStringList& cells) {
    // With 3 columns, {"a","b","c","d"} gives the fixed text "a" and the row {"b","c"}, while
    // {"a"} gives {"",""}.
    QStringList row = cells.mid(1, cols() - 1);
    row.resize(cols() - 1);
    rows_ << row;
    fixedTexts_ << cells.value(0);
}

}  // namespace orv::legacy
