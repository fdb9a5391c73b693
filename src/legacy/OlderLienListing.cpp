/*
 * Prints the older lien listing by drawing text and lines straight onto a DirectPrinter.
 * RunOlderLienListing validates the dates and types, gathers candidate party rows, picks the
 * device and paper, then calls PrintOlderLienListing. That function walks the candidates once per
 * copy and prints a documentBlock for each row that CheckLienRow lists. Every page starts with
 * heading(), and pageCheck() starts a new page whenever the cursor passes kPageDepth. A DbError
 * during drawing kills the job rather than ending it.
 */
#include "legacy/OlderLienListing.h"

#include "core/Format.h"
#include "core/Settings.h"
#include "platform/report/TwipMetrics.h"
#include "reports/CreditBureau.h"
#include "reports/LienSearch.h"
#include "reports/UccAbstract.h"

namespace orv::legacy {

using print::DirectPrinter;
using print::End;
using print::Tab;

namespace {

// The cursor's y position past which pageCheck starts a new page. kLeft and kRight are the x ends
// of every horizontal rule.
constexpr double kPageDepth = 18720;
constexpr double kLeft = 200, kRight = 11500;

// End::Stay keeps the cursor on the same line, so several fields placed by x share one printed
// line.
void at(DirectPrinter& p, double x, const QString& text) {
    p.setCurrentX(x);
    p.print({text}, End::Stay);
}

void down(DirectPrinter& p, double twips) { p.setCurrentY(p.currentY() + twips); }

// Draws a full-width rule at y with the given pen width.
void rule(DirectPrinter& p, double y, int width) {
    p.setDrawWidth(width);
    p.line(kLeft, y, kRight, y);
}

bool present(const QSqlRecord& r, const QString& column) { return !text(r, column).isEmpty(); }

// Strips trailing spaces only; leading spaces stay.
QString trimmedRight(QString s) {
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
    return s;
}

// Draws the page heading: county, name, page number, title, run time, date range and column
// captions. It leaves the cursor at x 0 and y 1400, where the first block starts.
void heading(DirectPrinter& p, const OlderLienInput& in) {
    rule(p, 100, 5);
    p.setCurrentY(150);
    at(p, 1000, in.county);
    at(p, 7000, trimmedRight(in.name));
    at(p, 10500, QStringLiteral("Page"));
    at(p, 11000, QString::number(p.page()));
    p.setCurrentY(250);
    p.setFontSize(12);
    at(p, 5000, QStringLiteral("LIEN REPORT"));
    p.setFontSize(8);
    p.setCurrentY(400);
    at(p, 300, QStringLiteral("DATE:"));
    at(p, 1200, ShortDate(in.now.date()));
    at(p, 2500, TimeText(in.now.time()));
    at(p, 7000, QStringLiteral("From ") + in.startText + QStringLiteral(" - ") + in.endText);
    rule(p, 700, 2);
    p.setCurrentY(800);
    const std::pair<int, const char*> heads[] = {{400, "Doc #"},   {1400, "Book"},    {2100, "Page"},
                                                 {3000, "RecDate"}, {4000, "RecTime"}, {5000, "DocDate"},
                                                 {6000, "Type"},    {8000, "Return Address"}};
    for (const auto& [x, caption] : heads) at(p, x, QString::fromLatin1(caption));
    p.setCurrentY(950);
    at(p, 400, QStringLiteral("GRANTOR"));
    at(p, 5000, QStringLiteral("GRANTEE"));
    rule(p, 1200, 5);
    p.setCurrentX(0);
    p.setCurrentY(1400);
}

// Starts a page only when the cursor is past kPageDepth, and repeats the heading on it.
void pageCheck(DirectPrinter& p, const OlderLienInput& in) {
    if (p.currentY() > kPageDepth) {
        p.newPage();
        heading(p, in);
    }
}

// One document's block: its fields on one line, then return-address lines, notes, grantor and
// grantee names side by side, related documents, file number, consideration and description. A
// dashed rule closes it. Most lines move the cursor down 200.
void documentBlock(DirectPrinter& p, Database& db, const QSqlRecord& d, const OlderLienInput& in) {
    const QString number = text(d, QStringLiteral("RNumber"));
    at(p, 400, number);
    at(p, 1500, text(d, QStringLiteral("RBook")));
    at(p, 2100, text(d, QStringLiteral("RPage")));
    at(p, 3000, Format(d.value(QStringLiteral("RecDate"))));
    at(p, 4000, Format(d.value(QStringLiteral("Time")), QStringLiteral("hh:mm AM/PM")));
    at(p, 5000, Format(d.value(QStringLiteral("Date"))));
    at(p, 6000, text(d, QStringLiteral("Type")));
    at(p, 8000, text(d, QStringLiteral("ReturnTo")));
    down(p, 200);
    if (present(d, QStringLiteral("Add1"))) {
        at(p, 8000, text(d, QStringLiteral("Add1")));
        down(p, 200);
    }
    for (const char* line : {"Add2", "Add3"})
        if (present(d, QString::fromLatin1(line))) {
            p.setCurrentX(8000);
            p.print({text(d, QString::fromLatin1(line))});
            down(p, 200);
        }
    if (present(d, QStringLiteral("Notes"))) {
        // Each wrapped piece of the notes prints at tab 5, followed by a blank line.
        for (const QString& piece : WrapNotes(text(d, QStringLiteral("Notes")))) p.print({Tab{5}, piece});
        p.print();
    }
    const QStringList g = PartyNames(db, QStringLiteral("grantor"), number),
                      e = PartyNames(db, QStringLiteral("grantee"), number);
    // Grantors and grantees are paired by index in two columns, running to the longer list. With 3
    // grantors and 1 grantee there are 3 lines, and the grantee appears only on the first.
    for (qsizetype k = 0; k < std::max(g.size(), e.size()); ++k) {
        // Only on laser paper can a page break fall inside the name list; on dot matrix the check
        // waits until after it.
        if (in.laser) pageCheck(p, in);
        if (k < g.size()) at(p, 400, g[k]);
        if (k < e.size()) at(p, 5000, e[k]);
        down(p, 200);
    }
    pageCheck(p, in);
    p.print();
    const Rows relates = db.select(
        QStringLiteral("SELECT * FROM relateto WHERE RNumber = ? ORDER BY RelateToBook, RelateToPage, rowid"), {number});
    if (!relates.isEmpty()) {
        at(p, 400, QStringLiteral("Relate to:"));
        at(p, 1500, QStringLiteral("Book"));
        at(p, 2000, QStringLiteral("Page"));
        at(p, 2500, QStringLiteral("Number"));
        down(p, 200);
        for (const QSqlRecord& r : relates) {
            at(p, 1500, text(r, QStringLiteral("RelateToBook")));
            at(p, 2000, text(r, QStringLiteral("RelateToPage")));
            at(p, 2500, text(r, QStringLiteral("RelateToNumber")));
            down(p, 200);
        }
    }
    if (present(d, QStringLiteral("FileNo"))) {
        down(p, 200);
        at(p, 400, QStringLiteral("Fileno:"));
        at(p, 1000, text(d, QStringLiteral("FileNo")));
    }
    // The consideration prints whenever the column is not NULL, zero included.
    if (!d.isNull(QStringLiteral("Consider"))) {
        at(p, 2500, QStringLiteral("Consider:"));
        at(p, 3200, Format(Money::fromColumn(d.value(QStringLiteral("Consider"))), QString()));
    }
    if (present(d, QStringLiteral("UCCDesc"))) {
        at(p, 4000, QStringLiteral("Desc:"));
        at(p, 4500, text(d, QStringLiteral("UCCDesc")));
    }
    down(p, 200);
    // The separator is a thin dashed rule 300 below the last line, with 200 of space after it.
    p.setDashed(true);
    p.setDrawWidth(1);
    down(p, 300);
    p.line(kLeft, p.currentY(), kRight, p.currentY());
    down(p, 200);
    p.setDashed(false);
    p.setCurrentX(0);
    pageCheck(p, in);
}

}  // namespace

// The same select runs on grantor and on grantee, so the parameters are passed twice. UNION drops
// rows that are equal in every column. The end bound is DayAfter(endIso) with "<", so records on
// the end day itself are included.
Rows OlderLienCandidates(Database& db, const QString& name, const QString& startIso, const QString& endIso) {
    const QString side = QStringLiteral(
        "SELECT RNumber AS rnumber, Name AS name, RecDate AS recdate, Type AS type, Kind AS kind FROM %1 "
        "WHERE Name >= ? AND Name <= ? AND RecDate >= ? AND RecDate < ?");
    // The name range runs from the typed name up to NameRangeEnd of it.
    const QVariantList params{name, NameRangeEnd(name), startIso, DayAfter(endIso)};
    return db.select(side.arg(QStringLiteral("grantor")) + QStringLiteral(" UNION ") + side.arg(QStringLiteral("grantee")) +
                         QStringLiteral(" ORDER BY rnumber, kind, name"),
                     params + params);
}

report::Result PrintOlderLienListing(DirectPrinter& p, Database& db, const Rows& candidates, const OlderLienInput& in,
                                     int copies) {
    try {
        // A copy count below 1 still prints one copy. Each later copy starts on a new page.
        for (int copy = 0; copy < std::max(1, copies); ++copy) {
            if (copy > 0) p.newPage();
            p.setFontName(QStringLiteral("Franklin Gothic Medium"));
            p.setFontSize(8);
            heading(p, in);
            for (const QSqlRecord& c : candidates) {
                // CheckLienRow decides, from the number, type, kind and selected types, whether a
                // candidate prints and which document row to use.
                const LienCheck check = CheckLienRow(db, text(c, QStringLiteral("rnumber")), text(c, QStringLiteral("type")),
                                                     text(c, QStringLiteral("kind")), in.types);
                if (check.listed) documentBlock(p, db, check.document, in);
            }
            pageCheck(p, in);
        }
    } catch (const DbError& e) {
        p.killDoc();
        return report::Result::failure(e.description());
    }
    return p.endDoc();
}

namespace {
// Hands the finished page list to the services' send with the chosen device. It holds the services
// by reference, so it must not outlive them.
class LienDeviceSink : public print::JobSink {
public:
    LienDeviceSink(const OlderLienServices& s, QString device) : s_(s), device_(std::move(device)) {}
    report::Result send(const report::PageList& job) override { return s_.send(job, device_); }

private:
    const OlderLienServices& s_;
    QString device_;
};
}  // namespace

OlderLienRun RunOlderLienListing(Database& db, const OlderLienInput& in, const OlderLienServices& s) {
    using O = OlderLienRun::Outcome;
    // Dates are checked first, then the types, then the database is read. Each check returns
    // before any printing starts.
    const std::optional<QString> from = IsoDate(in.startText, s.currentYear), to = IsoDate(in.endText, s.currentYear);
    if (!from || !to) return {O::BadDates, QStringLiteral("Please Enter a Valid Date Range"), {}};
    if (in.types.isEmpty()) return {O::NoTypes, QStringLiteral("Please Select an Instrument Type"), {}};
    Rows candidates;
    QString device = s.currentPrinter;
    int copies = 1;
    try {
        candidates = OlderLienCandidates(db, in.name, *from, *to);
        // An empty search ends before the print dialog appears.
        if (candidates.isEmpty()) return {O::NoRecords, QStringLiteral("Whoops! No Records found for this Search."), {}};
        if (in.showPrintDialog) {
            // The dialog sets `copies` and gives the device; giving nothing means Cancel.
            const std::optional<QString> chosen = s.dialog(&copies);
            if (!chosen) return {O::Cancelled, {}, {}};
            device = *chosen;
        } else {
            // When a PRINTERLIEN option row exists, its printer must be installed. Otherwise the
            // current printer is used.
            const QSqlRecord option = OptionRow(db, QStringLiteral("PRINTERLIEN"));
            if (!option.isEmpty()) {
                const QString name = text(option, QStringLiteral("OptVal"));
                if (!s.installedPrinters.contains(name)) return {O::PrinterMissing, report::printerNotFoundText(name), {}};
                device = name;
            }
        }
    } catch (const DbError& e) {
        return {O::Failed, e.description(), {}};
    }
    report::TwipMetrics metrics;
    LienDeviceSink sink(s, device);
    DirectPrinter p(sink, metrics);
    // Laser paper uses Letter size; anything else uses fan-fold paper.
    if (in.laser) {
        p.setPaper(12240, 20160);
        p.setPaperSize(QPageSize::Letter);
    } else {
        p.setPaper(20160, 15840);
        p.setPaperSize(QPageSize::FanFoldUS);
    }
    p.setOrientation(QPageLayout::Portrait);
    const report::Result r = PrintOlderLienListing(p, db, candidates, in, copies);
    // A failed print still reports the device it was sent to.
    if (!r) return {O::Failed, r.error, device};
    return {O::Printed, {}, device};
}

}  // namespace orv::legacy
