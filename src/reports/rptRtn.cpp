/*
 * Lays out the two Return Label Report layouts on the report framework, with positions and sizes
 * in twips. Each constructor first sets the page, then passes its own header places and column
 * captions to buildHeader, then adds its detail fields and footers. rptRtn1 groups the detail rows
 * under a ReturnTo group header and closes each group with a document count. rptRtn2 prints the
 * return-to name on every detail line. BuildReturnReport takes either layout through its base
 * class, binds it to the selection's SQL and runs it.
 */
#include "rptRtn.h"

#include <cmath>

#include "core/Format.h"
#include "platform/report/TwipMetrics.h"

namespace orv {

using namespace report;

namespace {

// Fill colour of the two grey header bands, one behind the titles and one behind the column
// captions.
const QColor kBand(224, 224, 224);

QFont arial(double points, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Where the two layouts differ in their page header.
struct HeaderPlaces {
    int bandWidth;
    // Left edges of the "Page" word and the page number, plus the number's width; these are the
    // only header positions that differ between the two layouts.
    int pageWordLeft, pageNumberLeft, pageNumberWidth;
};

// In the page header the caption is the printed text. In the detail it names the bound column. The
// top and the height are fixed by whichever helper places it.
struct Column {
    const char* name;
    const char* caption;
    int left, width;
};

void pageSetupOf(Report& r) {
    PageSetup& ps = r.pageSetup();
    ps.paper = QPageSize(QPageSize::Letter);
    ps.orientation = QPageLayout::Portrait;
    // At 1440 twips per inch this gives 0.75 inch at the left and right and 0.5 inch at the top
    // and bottom.
    ps.margins = QMargins(1080, 720, 1080, 720);
}

// The grey bands beneath the texts, the county, the long date and time, the
// report's heading and the page number.
void buildHeader(Section& ph, const ReturnReportHeading& h, const HeaderPlaces& at, const QList<Column>& columns) {
    // 1005 is where the column band ends (720 + 285), so the section stops at the foot of its
    // second band.
    ph.height = 1005;
    ph.box(QStringLiteral("BandTop"), {0, 0, at.bandWidth, 570}, kBand);
    ph.box(QStringLiteral("BandColumns"), {0, 720, at.bandWidth, 285}, kBand);
    // The long date, the time and the heading each on one line: a date
    // wider than its place moves the time, and the time the heading, to the
    // right rather than over each other.
    TwipMetrics m;
    // Measures the text in bold Arial, adds 30 twips of slack and widens the box if the text needs
    // more than the given width. It returns the box's right edge. Example: left 288, width 2025,
    // text measuring 2100 gives needed 2130, a box 2130 wide, and a return of 2418.
    auto oneLine = [&](const char* name, int left, int top, int width, int height, const QString& text, double points) {
        const QFont f = arial(points, true);
        const int needed = int(std::ceil(m.width(text, f))) + 30;
        Label& l = ph.label(QString::fromLatin1(name), {left, top, std::max(width, needed), height}, text);
        l.font = f;
        return left + std::max(width, needed);
    };
    // The county sits on the top row, apart from the date and time row, so its right edge is not
    // used.
    oneLine("Label14", 432, 0, 1440, 240, h.county, 8.25);
    const int dateEnd = oneLine("Label10", 288, 288, 2025, 240, Format(h.now, QStringLiteral("dddd, mmmm d, yyyy")), 9.75);
    // The time keeps its place at 2592 unless the date ends past 2472. With the 2418 example it
    // stays at 2592. A date ending at 2618 would push it to 2738.
    const int timeEnd =
        oneLine("Label8", std::max(2592, dateEnd + 120), 288, 1440, 240, Format(h.now, QStringLiteral("h:mm:ss AM/PM")), 9.75);
    // The heading is larger, so it starts higher (144) in a taller box. It moves right only when
    // the time's box reaches past 4200.
    oneLine("Label12", std::max(4320, timeEnd + 120), 144, 2880, 285, QStringLiteral("Return Label Report"), 14.25);
    // The page word and number are not measured; they take the per-layout places.
    ph.label(QStringLiteral("Label11"), {at.pageWordLeft, 0, 570, 285}, QStringLiteral("Page")).font = arial(9.75, true);
    ph.pageNumber(QStringLiteral("Label9"), {at.pageNumberLeft, 0, at.pageNumberWidth, 285}).font = arial(9.75, true);
    for (const Column& c : columns)
        ph.label(QString::fromLatin1(c.name), {c.left, 720, c.width, 240}, QString::fromLatin1(c.caption)).font =
            arial(9.75, true);
}

// Lays out one row of 8.25-point regular fields 240 high, each bound to the column named in its
// caption slot.
void detailFields(Section& d, const QList<Column>& fields) {
    for (const Column& c : fields)
        d.field(QString::fromLatin1(c.name), {c.left, 0, c.width, 240}, QString::fromLatin1(c.caption)).font = arial(8.25);
}

}  // namespace

rptRtn1::rptRtn1(const ReturnReportHeading& h) : Report(h.county) {
    pageSetupOf(*this);
    buildHeader(pageHeader(), h, {9939, 8496, 9216, 570},
                {{"Label5", "Return To", 288, 1065},
                 {"Label4", "Number", 1440, 855},
                 {"Label2", "Rec Date", 3168, 1065},
                 {"Label1", "Doc Type", 5472, 1065},
                 {"Label3", "Book", 7056, 720},
                 {"Label6", "Page", 8064, 720},
                 {"Label13", "Returned", 8928, 1008}});
    // Detail rows are gathered under their ReturnTo value; this group's footer is groupFooter(0)
    // below.
    Section& group = addGroup(QStringLiteral("ReturnTo"));
    group.height = 390;
    group.field(QStringLiteral("Text1"), {288, 144, 6921, 240}, QStringLiteral("ReturnTo")).font = arial(8.25, true);
    detail().height = 240;
    // Detail fields: the caption slot names the bound column.
    detailFields(detail(), {{"txtRNumber", "RNumber", 1584, 1305},
                            {"txtRecDate", "RecDate", 3024, 1155},
                            {"txtType", "Type", 5616, 1437},
                            {"txtRBook", "RBook", 7056, 1020},
                            {"txtRPage", "RPage", 8064, 1005},
                            {"Text2", "Returned", 9072, 861}});
    Section& footer = groupFooter(0);
    footer.height = 240;
    // Bound to no column and scoped to the group, this counts the group's detail rows and starts
    // again for each group; "Documents" is printed beside it.
    footer.summary(QStringLiteral("Function2"), {1008, 0, 435, 240}, QString(), Summary::Count, Scope::Group,
                   QStringLiteral("0"))
        .font = arial(8.25, true);
    footer.label(QStringLiteral("Label7"), {1584, 0, 1440, 240}, QStringLiteral("Documents")).font = arial(8.25, true);
    // The page and report footers get height but no controls, so they only reserve blank space.
    pageFooter().height = 351;
    reportFooter().height = 390;
}

rptRtn2::rptRtn2(const ReturnReportHeading& h) : Report(h.county) {
    pageSetupOf(*this);
    buildHeader(pageHeader(), h, {10080, 8064, 8784, 435},
                {{"Label5", "Return To", 144, 1065},
                 {"Label6", "Number", 3168, 855},
                 {"Label7", "Rec Date", 4176, 1005},
                 {"Label1", "Doc Type", 5472, 1065},
                 {"Label3", "Book", 7488, 720},
                 {"Label2", "Page", 8496, 585},
                 {"Label4", "Returned", 9072, 1008}});
    detail().height = 291;
    // The return-to name is the first detail column here, since this layout has no group to print
    // it.
    detailFields(detail(), {{"txtReturnTo", "ReturnTo", 144, 2880},
                            {"txtRNumber", "RNumber", 3168, 855},
                            {"txtRecDate", "RecDate", 4176, 1005},
                            {"txtType", "Type", 5328, 2151},
                            {"txtRBook", "RBook", 7488, 870},
                            {"txtRPage", "RPage", 8496, 570},
                            {"Text1", "Returned", 9072, 870}});
    reportFooter().height = 360;
}

// The report's current source is replaced by the query, so the same report object can be run again
// over another selection.
PageList BuildReturnReport(Report& r, const ReturnQuery& q, const Services& services) {
    r.setSource(RowSource::query(q.sql, q.params));
    return r.run(services);
}

}  // namespace orv
