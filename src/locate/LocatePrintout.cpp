/*
 * Builds the Locate result-list printout from the result grid's text. LocateRows turns each grid
 * line after the headings into a row map through CopyGridLine, then adds the legal column and the
 * document's Notes with one database look-up per line. MakeHeading gathers the heading values.
 * rptLocatePrint then lays a page heading, column captions, a footer rule per document and
 * two-line detail fields over those rows. The font, date, time and heading-top helpers serve both
 * layouts.
 */
#include "locate/LocatePrintout.h"

#include <QLocale>

#include "platform/Database.h"

namespace orv::locate {

namespace {
// Foreground of the record-count label in the heading.
const QColor kCount(64, 64, 64);
// Background of each detail row's second line, the fields with a nonzero top.
const QColor kSecondLine(224, 224, 224);
}  // namespace

// Every printout text uses this one face; only size and weight vary.
QFont PrintoutFont(double points, bool bold) {
    QFont f(QStringLiteral("Franklin Gothic Medium"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString HeadingDate(const QDateTime& now) {
    // Month and day without leading zeros, four-digit year.
    return QStringLiteral("Date ") + now.date().toString(QStringLiteral("M/d/yyyy"));
}

QString HeadingTime(const QDateTime& now) {
    // A fixed US English locale, so AP prints as AM or PM whatever the system locale is.
    return QStringLiteral("Time ") +
           QLocale(QLocale::English, QLocale::UnitedStates).toString(now.time(), QStringLiteral("hh:mm AP"));
}

bool GridHasLines(const GridText& grid) {
    // Fewer than two rows means headings only, or nothing.
    if (grid.size() < 2) return false;
    // A single line whose column 1 is empty or missing counts as no line, since value(1) then
    // yields an empty string.
    return !(grid.size() == 2 && grid[1].value(1).isEmpty());
}

int HeadedColumn(const GridText& grid, const QString& heading) {
    if (grid.isEmpty()) return -1;
    // Starts at column 1, so the narrow empty column 0 is never matched.
    for (int c = 1; c < grid[0].size(); ++c)
        if (grid[0][c] == heading) return c;
    return -1;
}

PrintoutHeading MakeHeading(const ReportParams& params, const QString& searchType, const QString& county,
                            const QDateTime& now, const GridText& grid) {
    PrintoutHeading h;
    h.county = county;
    h.now = now;
    h.rangeStart = params.Text1;
    h.rangeEnd = params.Text2;
    h.granteeFirst = searchType == QLatin1String("Grantee");
    // A starting number replaces the date range in the heading, even when NumberEnd is empty.
    if (!params.NumberStart.isEmpty()) {
        h.rangeStart = params.NumberStart;
        h.rangeEnd = params.NumberEnd;
    }
    // Subtracts the headings row: an empty grid and a headings-only grid both count 0.
    h.recordsFound = grid.isEmpty() ? 0 : int(grid.size()) - 1;
    return h;
}

QVariantMap CopyGridLine(const QStringList& line, int subdivisionWidth) {
    // Keys for grid columns 1 to 14 in order; kColumns[c - 1] names column c.
    static const char* const kColumns[] = {"RNumber", "grantor", "grantee", "RecDate", "RBook", "RPage", "Type",
                                           "city",    "subdivision", "BLK", "lot",    "twp",   "rge",   "sec"};
    QVariantMap row;
    // Missing columns come out empty through value(), so a short line still gives all 14 keys.
    for (int c = 1; c <= 14; ++c) {
        QString v = line.value(c);
        if (c == 2 || c == 3) v = v.left(30);
        // Column 9 is the subdivision; a width of 0 keeps it whole.
        if (c == 9 && subdivisionWidth) v = v.left(subdivisionWidth);
        row.insert(QLatin1String(kColumns[c - 1]), v);
    }
    return row;
}

report::Label& AddHeadingLabel(report::Section& head, const char* name, QRect r, const QString& text,
                               Qt::Alignment a) {
    // Defaults to 8.5-point bold; a caller wanting another font or colour assigns it on the
    // returned label.
    report::Label& l = head.label(QLatin1String(name), r, text);
    l.font = PrintoutFont(8.5, true);
    l.align = a;
    return l;
}

void AddPageHeading(report::Section& head, const PrintoutHeading& h, const QString& title, int width, int pageLeft) {
    head.height = 1590;
    head.line(QStringLiteral("Line3"), {0, 180}, {width, 180});
    // The chained assignments override the default font or colour for this label only.
    AddHeadingLabel(head, "lblCounty", {180, 270, 2700, 270}, h.county, Qt::AlignHCenter).font = PrintoutFont(10, true);
    AddHeadingLabel(head, "Label1", {4995, 270, 4410, 360}, title, Qt::AlignHCenter).font = PrintoutFont(14.5, true);
    AddHeadingLabel(head, "rcnt", {9540, 360, 810, 270}, QString::number(h.recordsFound), Qt::AlignRight).fore =
        kCount;
    AddHeadingLabel(head, "Label32", {10440, 360, 1530, 270}, QStringLiteral("Records Found"));
    AddHeadingLabel(head, "lblDate", {180, 540, 2700, 270}, HeadingDate(h.now), Qt::AlignHCenter);
    AddHeadingLabel(head, "lblTime", {2970, 540, 1890, 270}, HeadingTime(h.now));
    AddHeadingLabel(head, "Label2", {pageLeft, 540, 450, 270}, QStringLiteral("Page"));
    head.pageNumber(QStringLiteral("txtPageCount"), {pageLeft + 450, 540, 450, 270}).font = PrintoutFont(8.5, true);
    AddHeadingLabel(head, "lblRg1", {9630, 630, 1440, 180}, h.rangeStart, Qt::AlignRight);
    // The dash between the range ends is laid out but hidden.
    AddHeadingLabel(head, "Label18", {11160, 630, 270, 180}, QStringLiteral("-")).visible = false;
    AddHeadingLabel(head, "lblRg2", {11520, 630, 1530, 180}, h.rangeEnd);
    head.line(QStringLiteral("Line1"), {0, 900}, {width, 900});
}

QList<QVariantMap> LocateRows(const Database& db, const GridText& grid) {
    // -1 without a LEGAL heading; since column 0 is never matched, legal > 0 means found.
    const int legal = HeadedColumn(grid, QStringLiteral("LEGAL"));
    QList<QVariantMap> rows;
    for (int r = 1; r < grid.size(); ++r) {
        const QStringList& line = grid[r];
        QVariantMap row = CopyGridLine(line, 27);
        row.insert(QStringLiteral("legal"), legal > 0 ? line.value(legal) : QString());
        // One query per grid line: the first document row by rowid for that number.
        const Row document = db.first(
            QStringLiteral("SELECT Notes FROM document WHERE RNumber = ? ORDER BY rowid LIMIT 1"), {line.value(1)});
        // Three outcomes: no document row gives an empty string, a Null Notes a null value,
        // otherwise the first 50 characters.
        row.insert(QStringLiteral("legallong"),
                   document.isEmpty() ? QVariant(QString()) : document.value(0).isNull()
                                                                ? QVariant()
                                                                : QVariant(document.value(0).toString().left(50)));
        rows << row;
    }
    return rows;
}

rptLocatePrint::rptLocatePrint(const PrintoutHeading& h, QList<QVariantMap> rows)
    : report::Report(QStringLiteral("Locate")) {
    pageSetup().paper = QPageSize(QPageSize::Letter);
    pageSetup().orientation = QPageLayout::Landscape;
    pageSetup().margins = QMargins(720, 720, 720, 720);
    pageSetup().printWidth = 14400;
    const QFont plain = PrintoutFont(8.5, false);

    report::Section& head = pageHeader();
    // The page number sits at 13320, near the right end of the 14400 width.
    AddPageHeading(head, h, QStringLiteral("Locate"), 14400, 13320);
    auto label = [&](const char* name, QRect r, const QString& text) { AddHeadingLabel(head, name, r, text); };
    // Only the captions swap for a Grantee search; the fields below stay grantor at 810 and
    // grantee at 4230.
    const QString first = h.granteeFirst ? QStringLiteral("Grantee") : QStringLiteral("Grantor");
    const QString second = h.granteeFirst ? QStringLiteral("Grantor") : QStringLiteral("Grantee");
    label("Label3", {0, 900, 630, 270}, QStringLiteral("Doc #"));
    label("Label6", {810, 900, 900, 270}, first);
    label("Label7", {4230, 900, 900, 270}, second);
    label("Label4", {7560, 900, 810, 270}, QStringLiteral("Rec Date "));
    label("Label22", {8730, 900, 540, 270}, QStringLiteral("Book"));
    label("Label23", {9450, 900, 450, 270}, QStringLiteral("Page"));
    label("Label5", {9990, 900, 720, 270}, QStringLiteral("Type"));
    label("Label31", {11700, 900, 630, 270}, QStringLiteral("Notes"));
    label("Label14", {2790, 1260, 630, 270}, QStringLiteral("City"));
    label("Label24", {4410, 1260, 810, 270}, QStringLiteral("SubDiv"));
    label("Label25", {7290, 1260, 540, 270}, QStringLiteral("BLK"));
    label("Label26", {7830, 1260, 450, 270}, QStringLiteral("LOT"));
    label("Label27", {8280, 1260, 540, 270}, QStringLiteral("TWP"));
    label("Label28", {9000, 1260, 540, 270}, QStringLiteral("RGE"));
    label("Label29", {9630, 1260, 450, 270}, QStringLiteral("SEC"));
    label("Label30", {10170, 1260, 630, 270}, QStringLiteral("Legal"));
    head.line(QStringLiteral("Line2"), {0, 1530}, {14400, 1530});

    // Grouping on RNumber puts a footer rule after each document's rows.
    report::Section& group = addGroup(QStringLiteral("RNumber"));
    group.height = 15;
    report::Section& footer = groupFooter(0);
    footer.height = 75;
    footer.line(QStringLiteral("Line5"), {0, 0}, {14400, 0});

    report::Section& line = detail();
    line.height = 555;
    // Fields at top 0 form a row's first line and those at 270 its second; both are 270 high,
    // filling the 555-high detail with 15 to spare.
    const struct {
        const char* name;
        const char* column;
        int left, top, width;
    } fields[] = {
        {"Field3", "RNumber", 0, 0, 810},          {"name1", "grantor", 810, 0, 3420},
        {"name2", "grantee", 4230, 0, 3330},       {"txtRecDATE", "RecDate", 7560, 0, 1170},
        {"txtRBook", "RBook", 8730, 0, 720},       {"txtRPage", "RPage", 9450, 0, 540},
        {"txtTYPE", "Type", 9990, 0, 1710},        {"txtNotes", "legallong", 11700, 0, 2610},
        {"city", "city", 2790, 270, 1530},         {"subdivision", "subdivision", 4410, 270, 2790},
        {"block", "BLK", 7290, 270, 450},          {"lot", "lot", 7830, 270, 360},
        {"twp", "twp", 8280, 270, 630},            {"rge", "rge", 9000, 270, 630},
        {"sec", "sec", 9720, 270, 360},            {"legal", "legal", 10170, 270, 4140},
    };
    for (const auto& f : fields) {
        report::Field& field =
            line.field(QLatin1String(f.name), {f.left, f.top, f.width, 270}, QLatin1String(f.column));
        field.font = plain;
        // Only second-line fields get the shaded background.
        if (f.top) field.back = kSecondLine;
    }
    // No page footer.
    pageFooter().height = 0;
    // The rows are moved into the report's source.
    setSource(report::RowSource::rows(std::move(rows)));
}

}  // namespace orv::locate
