#pragma once
// What a grid column must show whole: the widest ordinary value of each kind
// of column the program's grids hold, found by the column's name in its
// table or by the caption the grid shows. A grid column is never narrower
// than its caption and its sample.
#include <QString>

class QTableView;

namespace orv {

class Database;

// The sample of a column ("12/31/2026" for a date, a recording number of
// `numberLength` digits, ...); empty for a column whose long values may be
// cut (names, descriptions, legal text).
QString ColumnSample(const QString& nameOrCaption, int numberLength);
// Whether the column holds recording numbers (its sample needs their length).
bool HoldsRecordingNumbers(const QString& nameOrCaption);

// The department's length of a recording number (option RLENGTH, 0 to 10;
// 6 when it is not set).
int RecordingNumberLength(const Database& db);

// Widens a shown column of `view` (never narrows it) to its caption and to
// the sample of its name or caption; order and frozen columns stay.
void WidenColumnToSample(QTableView* view, int column, const QString& nameOrCaption, int numberLength);

}  // namespace orv
