#pragma once
// The Locate window's two printouts of its result grid: the result list
// (rptLocatePrint) and the tract index (rptTract14, TractIndexPrintout.h).
// Each copies the grid into rows of its own (the work rows of one printout,
// never shared with another workstation or run), then lays the rows out.
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "core/ReportParams.h"
#include "platform/report/Report.h"

namespace orv {
class Database;
}

namespace orv::locate {

// The result grid as text: row 0 the headings, then the result lines;
// column 0 is the narrow empty column, column 1 the document number.
using GridText = QList<QStringList>;

// False when the grid holds no result line to print: only its headings,
// or the headings and one line without a document number.
bool GridHasLines(const GridText& grid);

// The heading values of both printouts.
struct PrintoutHeading {
    QString county;
    QDateTime now;
    QString rangeStart, rangeEnd;   // the Print Reports dialog's dates, or its numbers
    bool granteeFirst = false;      // a "Grantee" search: the name columns swap headings
    int recordsFound = 0;           // the grid's lines below the headings
};
PrintoutHeading MakeHeading(const ReportParams& params, const QString& searchType, const QString& county,
                            const QDateTime& now, const GridText& grid);

// The column of the grid headed exactly `heading` (case counts), -1 if none.
int HeadedColumn(const GridText& grid, const QString& heading);

// The result list's rows: one per grid line, names cut to 30 characters,
// the subdivision to 27, the notes the first 50 characters of the
// document's Notes. A look-up the database refuses throws DbError.
QList<QVariantMap> LocateRows(const Database& db, const GridText& grid);

// Letter landscape, two lines per row, grouped by document.
class rptLocatePrint : public report::Report {
public:
    rptLocatePrint(const PrintoutHeading& heading, QList<QVariantMap> rows);
};

// Shared by both layouts.
QFont PrintoutFont(double points, bool bold);
QString HeadingDate(const QDateTime& now);
QString HeadingTime(const QDateTime& now);
// A grid line's columns 1 to 14 as work-row columns: names cut to 30
// characters, the subdivision to `subdivisionWidth` (0: whole).
QVariantMap CopyGridLine(const QStringList& line, int subdivisionWidth);
// The top of both page headers: county, title, count, date, time, page
// number at `pageLeft`, range, and the rules at 180 and 900 across `width`.
void AddPageHeading(report::Section& head, const PrintoutHeading& h, const QString& title, int width, int pageLeft);
report::Label& AddHeadingLabel(report::Section& head, const char* name, QRect r, const QString& text,
                               Qt::Alignment a = Qt::AlignLeft);

}  // namespace orv::locate
