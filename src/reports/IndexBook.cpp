/*
 * Builds the grantor/grantee index book. IndexBookSelection turns the parameters and period into
 * one SQL query with a row per party name joined to its document, ordered by the index option.
 * BuildIndexBook feeds that query to a new rptIndex3 or rptIndex14. The IndexBook constructor lays
 * out the heading, detail and footer from a Layout table of twip positions. reportStart attaches
 * the name and relation sub-reports once per run, fetchData keeps the row's keys and decides
 * letter page breaks, and format points each sub-report at that row's names and relations. The two
 * subclasses differ in paper, break rule, rule placement and name-list reports.
 */
#include "IndexBook.h"

#include "EditList.h"
#include "IndexRelations.h"
#include "PartyNameReports.h"
#include "RelationReports.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "platform/Database.h"

namespace orv {

using report::Field;
using report::Label;
using report::Line;
using report::RowSource;
using report::Section;
using report::SubReport;

namespace {
const QString kIndexConsider = QStringLiteral("$#,##0.00;; \\");
}

// Where the columns stand on each paper (twips).
struct IndexBook::Layout {
    QPageSize::PageSizeId paper;
    // width is the print width and the heading's full span; detailHeight is the detail band's
    // height.
    int width, detailHeight;
    // Each pair is a column's left edge and its width (the W member), in twips; rel has no width
    // because the R mark is always 180 twips wide.
    int name, nameW, others, othersW;
    int type, typeW, number, numberW, book, bookW, page, pageW, docDate, docDateW, relsd, relsdW, rel;
    int desc, descW, file, fileW, consider, considerW, recDate, recDateW, time, timeW, relates, relatesW;
    // A null rectangle (the letter table) means the constructor creates no notes field at all.
    QRect notes;
};

namespace {

// Letter: 14400 twips across.
const IndexBook::Layout kIndexLetter{
    QPageSize::Letter, 14400, 945,
    0, 2700, 2790, 2700,
    5580, 1170, 6750, 990, 7740, 810, 8550, 720, 9360, 1080, 11880, 990, 12870,
    5580, 2070, 7740, 1080, 8820, 1260, 10080, 990, 11070, 810, 11880, 2520,
    QRect()};

// 8.5 x 14: 18450 twips across.
const IndexBook::Layout kIndexLegal{
    QPageSize::Legal, 18450, 960,
    0, 4320, 4410, 3420,
    7920, 1440, 9360, 1170, 10530, 990, 11520, 900, 12420, 1350, 15390, 1170, 16560,
    7920, 2520, 10530, 1260, 11790, 1530, 13320, 1170, 14490, 900, 15390, 3060,
    QRect(7920, 630, 7650, 270)};

// Upper-cased so that breaks and the footer letter ignore case; an empty string when the row's
// NAME text is empty, which happens for a document with no party on the listed side.
QString firstLetter(const report::Row& row) {
    const QString name = row.text(QStringLiteral("NAME"));
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

}  // namespace

// Every other value, unknown ones included, lists the grantors.
bool ListsGrantees(int option) { return option == 2 || option == 5 || option == 7; }

JournalQuery IndexBookSelection(const ReportParams& p, const JournalPeriod& period) {
    // The side's table name is pasted into the SQL, while filter values travel as parameters in
    // c.params, in the same order as their ? marks.
    const QString side = ListsGrantees(p.indexOption) ? QStringLiteral("grantee") : QStringLiteral("grantor");
    // Date, group and other filters go against the document alias d; a number range goes against
    // n.RNumber.
    const IndexConditions c = IndexFilters(p, period, QStringLiteral("d"), QStringLiteral("n.RNumber"));
    JournalQuery q;
    q.sql = QStringLiteral(
                "SELECT n.Name AS NAME, n.Sort AS Sort, n.rowid AS PartyRow, d.RNumber AS RNumber, d.RecDate AS RecDATE, "
                "d.Type AS TYPE, d.\"Group\" AS \"Group\", d.Time AS Time, d.Date AS DATE, d.RBook AS RBook, "
                "d.RPage AS RPage, d.Consider AS Consider, d.FileNo AS FileNo, d.UCCDesc AS UCCDesc, "
                "d.Notes AS Notes, d.ReleasedBy AS ReleasedBy FROM document d LEFT JOIN %1 n ON n.RNumber = d.RNumber "
                "WHERE ")
                .arg(side) +
            c.sql();
    // Options 4 and 5 order by recording date first; 6 and 7 by the name's first letter, then
    // date; all others alphabetically by name. Each order ends with n.rowid so names on one
    // document keep the order they were written in.
    switch (p.indexOption) {
    case 4:
    case 5: q.sql += QStringLiteral(" ORDER BY d.RecDate, n.Name, d.RNumber, n.rowid"); break;
    case 6:
    case 7:
        q.sql += QStringLiteral(" ORDER BY substr(n.Name, 1, 1) COLLATE NOCASE, d.RecDate, d.RNumber, n.rowid");
        break;
    default: q.sql += QStringLiteral(" ORDER BY n.Name, d.RNumber, n.rowid"); break;
    }
    q.params = c.params;
    return q;
}

// Example: a TextType of "  Deeds " gives "INDEX TO Deeds"; a blank or spaces-only box gives
// "INDEX TO ALL TYPES".
QString IndexTitle(const ReportParams& p) {
    const QString group = p.TextType.trimmed();
    return group.isEmpty() ? QStringLiteral("INDEX TO ALL TYPES") : QStringLiteral("INDEX TO ") + group;
}

// Builds every section once from the layout, in twips; the 1455-twip page header holds the two
// heading lines and the two caption lines.
IndexBook::IndexBook(const QString& title, const JournalHeading& h, IndexBookOptions options, const Layout& L)
    : Report(title), options_(options), layout_(L) {
    report::PageSetup& ps = pageSetup();
    ps.paper = QPageSize(L.paper);
    ps.orientation = QPageLayout::Landscape;
    ps.margins = QMargins(400, 1000, 300, 200);
    ps.printWidth = L.width;

    const int w = L.width;
    const double k = w / 14400.0;   // the heading's first line spreads with the paper
    // x() scales heading positions drawn for letter width. On legal paper (18450), k is 1.28125,
    // so x(3600) gives 4612.
    auto x = [&](int twips) { return int(twips * k); };
    Section& ph = pageHeader();
    ph.height = 1455;
    // Heading labels default to bold 8 point and are returned so that callers can set alignment.
    auto label = [&](const char* name, QRect r, const QString& text, double points = 8, bool bold = true) -> Label& {
        Label& l = ph.label(QString::fromLatin1(name), r, text);
        l.font = JournalFont(points, bold);
        return l;
    };
    ph.line(QStringLiteral("Line3"), {0, 90}, {w, 90});
    label("lblCounty", {0, 180, x(3600), 270}, h.county, 10);
    label("lblDept", {x(3600), 180, x(2340), 270}, QString(), 10);
    label("Label1", {x(5940), 150, x(4500), 330}, h.title, 12).align = Qt::AlignHCenter;
    // The criteria field spans from the scaled x(10440) to the right edge on either paper.
    Field& criteria = ph.field(QStringLiteral("fldCriteria"), {x(10440), 180, w - x(10440), 270});
    criteria.font = JournalFont(8);
    criteria.align = Qt::AlignRight;
    label("lblDate", {0, 495, x(2340), 270}, h.date, 8, false);
    label("lblTime", {x(2340), 495, x(2160), 270}, h.time, 8, false);
    label("lblRg1", {x(5940), 495, x(1800), 270}, h.rangeFrom, 8, false).align = Qt::AlignRight;
    label("Label18", {x(7830), 495, x(180), 270}, QStringLiteral("-"), 8, false);
    label("lblRg2", {x(8100), 495, x(1800), 270}, h.rangeTo, 8, false);
    // Page caption and number are placed back from the right edge by fixed widths, not scaled, so
    // they stay flush right on both papers.
    label("Label2", {w - 1620, 495, 630, 270}, QStringLiteral("Page"), 8, false);
    ph.pageNumber(QStringLiteral("txtPageCount"), {w - 990, 495, 990, 270}).font = JournalFont(8);
    ph.line(QStringLiteral("Line1"), {0, 810}, {w, 810});
    // Line 3 heads the detail's first line, line 4 its second.
    label("Label5", {L.type, 870, L.typeW, 270}, QStringLiteral("Type"));
    label("Label3", {L.number, 870, L.numberW, 270}, QStringLiteral("Doc #"));
    label("Label11", {L.book, 870, L.bookW, 270}, QStringLiteral("Book"));
    label("Label12", {L.page, 870, L.pageW, 270}, QStringLiteral("Page"));
    // Legal paper has room for the spaced captions.
    label("Label10", {L.docDate, 870, L.docDateW, 270},
          L.paper == QPageSize::Legal ? QStringLiteral("Doc Date") : QStringLiteral("DocDate"));
    label("Label20", {L.relsd, 870, L.relsdW, 270}, QStringLiteral("RelsdBy"));
    // The name column is headed by the listed side, the neighbouring column by the other side.
    const QString first = options_.grantees ? QStringLiteral("Grantee") : QStringLiteral("Grantor");
    const QString second = options_.grantees ? QStringLiteral("Grantor") : QStringLiteral("Grantee");
    label("Label6", {L.name, 1140, L.nameW, 270}, first);
    label("Label7", {L.others, 1140, L.othersW, 270}, second);
    label("Label14", {L.desc, 1140, L.descW, 270}, QStringLiteral("Desc"));
    label("Label13", {L.file, 1140, L.fileW, 270}, QStringLiteral("FileNo"));
    label("Label9", {L.consider, 1140, L.considerW, 270}, QStringLiteral("Consider"));
    label("Label8", {L.recDate, 1140, L.recDateW, 270},
          L.paper == QPageSize::Legal ? QStringLiteral("Rec Date") : QStringLiteral("RecDate"));
    label("Label15", {L.time, 1140, L.timeW, 270}, QStringLiteral("RecTime"));
    // The three relates captions sit at fixed offsets from L.relates that match subRelate's
    // columns: Number at 0, Book at 900, Page at 1980.
    label("Label23", {L.relates, 1140, 900, 270}, QStringLiteral("Relates"));
    label("Label21", {L.relates + 900, 1140, 540, 270}, QStringLiteral("Book"));
    label("Label22", {L.relates + 1980, 1140, 630, 270}, QStringLiteral("Page"));
    ph.line(QStringLiteral("Line2"), {0, 1425}, {w, 1425});
    criteria.text = h.criteria;
    // Without a department, lblDept keeps its empty caption.
    if (!options_.department.isEmpty())
        ph.get<Label>(QStringLiteral("lblDept")).caption = options_.department + QStringLiteral(" Dept");

    Section& d = detail();
    d.height = L.detailHeight;
    // Binds a detail control to a query column by the aliases IndexBookSelection gives them.
    auto field = [&](const char* name, QRect r, const char* column, const QString& format = {}) -> Field& {
        Field& f = d.field(QString::fromLatin1(name), r, QString::fromLatin1(column), format);
        f.font = JournalFont();
        return f;
    };
    // First line: the name in bold, the other side's names beside it, then the document's data;
    // the R mark shows only when ReleasedBy is filled (see fetchData).
    field("txtNAME", {L.name, 0, L.nameW, 270}, "NAME").font = JournalFont(8, true);
    d.subReport(QStringLiteral("SubReport2"), {L.others, 0, L.othersW, 270});
    field("txtTYPE", {L.type, 0, L.typeW, 270}, "TYPE");
    field("Field3", {L.number, 0, L.numberW, 270}, "RNumber");
    field("txtRBook", {L.book, 0, L.bookW, 270}, "RBook");
    field("txtRPage", {L.page, 0, L.pageW, 270}, "RPage");
    field("txtDATE", {L.docDate, 0, L.docDateW, 270}, "DATE");
    field("txtReleasedBy", {L.relsd, 0, L.relsdW, 270}, "ReleasedBy");
    d.label(QStringLiteral("lblRel"), {L.rel, 0, 180, 270}, QStringLiteral("R")).font = JournalFont(8, true);
    // The listed side's other names go beneath the bold name, at y 270 and indented 180 twips.
    d.subReport(QStringLiteral("SubReport4"), {L.name + 180, 270, L.nameW - 180, 270});
    field("txtUCCDesc", {L.desc, 360, L.descW, 270}, "UCCDesc");
    field("txtFileNo", {L.file, 360, L.fileW, 270}, "FileNo");
    // Second line, at y 360: description, file number, consideration, recording date and time, and
    // the relates-to list.
    Field& consider = field("txtConsider", {L.consider, 360, L.considerW, 270}, "Consider", kIndexConsider);
    consider.money = true;
    consider.align = Qt::AlignRight;
    field("txtRecDATE", {L.recDate + 90, 360, L.recDateW - 90, 270}, "RecDATE");
    field("txtTime", {L.time, 360, L.timeW, 270}, "Time", QStringLiteral("h:mm AM/PM"));
    d.subReport(QStringLiteral("SubReport3"), {L.relates, 360, L.relatesW, 270});
    // Only the legal layout gets the notes field. It exists but is hidden when Notes is unchecked,
    // and it can grow for long text.
    if (!L.notes.isNull()) {
        Field& notes = field("Notes", L.notes, "Notes");
        notes.visible = options_.notes;
        notes.canGrow = true;
    }
    // The relates-from list sits at y 630; format sets its height to zero when nothing relates to
    // the document.
    d.subReport(QStringLiteral("subRelateFrom"), {L.relates, 630, L.relatesW, 270});
    // The row's closing rule starts at y 900; rptIndex3 moves it row by row in placeRule.
    d.line(QStringLiteral("Line5"), {0, 900}, {w, 900});

    Section& pf = pageFooter();
    pf.height = 270;
    // The centred letter is filled in by format only when letter breaks are on.
    pf.label(QStringLiteral("lblLetter"), {0, 0, w, 270}).font = JournalFont(10, true);
    pf.get<Label>(QStringLiteral("lblLetter")).align = Qt::AlignHCenter;
}

void IndexBook::reportStart() {
    // New sub-reports for every run; the same ones print every row.
    Section& d = detail();
    auto attach = [&](const char* name, std::unique_ptr<report::Report> r) {
        d.get<SubReport>(QString::fromLatin1(name)).setReport(std::move(r));
    };
    // Name lists pass through AttachNameList, which narrows their fields to the frame. The other
    // side's list goes beside the name, the own side's beneath it.
    AttachNameList(d.get<SubReport>(QStringLiteral("SubReport2")), nameList(false));
    AttachNameList(d.get<SubReport>(QStringLiteral("SubReport4")), nameList(true));
    attach("SubReport3", std::make_unique<subRelate>(QStringLiteral("Index")));
    attach("subRelateFrom", std::make_unique<subRelateFrom>());
    // Clearing the remembered letter makes the first named row of each run compare against an
    // empty string; the newPage reset drops any break a previous run left set.
    letter_.clear();
    d.newPage = report::NewPage::None;
}

void IndexBook::fetchData(const report::Row& row) {
    number_ = row.text(QStringLiteral("RNumber"));
    // PartyRow is null for a document with no party on the listed side; toLongLong then gives 0.
    partyRow_ = row.value(QStringLiteral("PartyRow")).toLongLong();
    Section& d = detail();
    d.get<Label>(QStringLiteral("lblRel")).visible = !row.text(QStringLiteral("ReleasedBy")).trimmed().isEmpty();
    // The file number's visibility is decided per row by ShowsFileNumber.
    d.get<Field>(QStringLiteral("txtFileNo")).visible = ShowsFileNumber(row.value(QStringLiteral("FileNo")));
    // Without letter breaks, newPage stays at None, as reportStart left it.
    if (!options_.letterBreaks) return;
    // Reset on every row, so a break applies only to the row that starts a new letter.
    d.newPage = report::NewPage::None;
    const QString letter = firstLetter(row);
    // A row without a name neither breaks a page nor changes the remembered letter.
    if (letter.isEmpty()) return;
    // Example: rows Adams, Baker, adams. rptIndex3 breaks at A (after the empty start), at B, and
    // at A again. rptIndex14 breaks at A and B but not back at A, because A < B is false.
    if (breaksAt(letter_, letter)) {
        d.newPage = report::NewPage::Before;   // not before the report's first row
        letter_ = letter;
    }
}

// The base rule stays where the constructor put it, at y 900.
void IndexBook::placeRule(Section&, bool) {}

void IndexBook::format(Section& s, const report::Row& row) {
    // The footer letter comes from the row the page header is formatted with; headers and other
    // sections take no sub-report work.
    if (&s == &pageHeader()) {
        if (options_.letterBreaks) pageFooter().get<Label>(QStringLiteral("lblLetter")).caption = firstLetter(row);
        return;
    }
    if (&s != &detail()) return;
    // own and other name the party tables; number_ and partyRow_ carry the current row's keys from
    // fetchData into these queries.
    const QString own = options_.grantees ? QStringLiteral("grantee") : QStringLiteral("grantor");
    const QString other = options_.grantees ? QStringLiteral("grantor") : QStringLiteral("grantee");
    // Both name lists in the order the names were written.
    s.get<SubReport>(QStringLiteral("SubReport2"))
        .setSource(RowSource::query(QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? ORDER BY rowid").arg(other),
                                    {number_}));
    // The own-side list leaves out the row's own party by rowid, so the bold name is not repeated
    // beneath itself.
    s.get<SubReport>(QStringLiteral("SubReport4"))
        .setSource(RowSource::query(
            QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? AND rowid <> ? ORDER BY rowid").arg(own),
            {number_, partyRow_}));
    // Relates-to rows stay a lazy source, but relates-from rows are loaded now because their count
    // decides the frame's height and where the rule goes.
    s.get<SubReport>(QStringLiteral("SubReport3")).setSource(RelatesTo(number_));
    const QList<report::Row> from = RelatesFromRows(number_);
    SubReport& f = s.get<SubReport>(QStringLiteral("subRelateFrom"));
    f.setSource(RowSource::rows(from));
    // A zero height removes the relates-from line for a document that nothing relates to.
    f.rect.setHeight(from.isEmpty() ? 0 : 270);
    placeRule(s, !from.isEmpty());
}

rptIndex3::rptIndex3(const JournalHeading& h, IndexBookOptions options)
    : IndexBook(QStringLiteral("rptIndex3"), h, options, kIndexLetter) {}

// Any change of letter breaks, including a return to an earlier letter and the first named row
// after the empty start.
bool rptIndex3::breaksAt(const QString& remembered, const QString& letter) const { return letter != remembered; }

// The rule goes at y 900, below the relates-from line, when something relates to the document;
// otherwise it goes at 630, just under the relates-to line. Both points and the rectangle move
// together so the drawing and its bounds agree.
void rptIndex3::placeRule(Section& d, bool relatedFrom) {
    Line& l = d.get<Line>(QStringLiteral("Line5"));
    const int y = relatedFrom ? 900 : 630;
    l.p1.setY(y);
    l.p2.setY(y);
    l.rect.moveTop(y);
}

// Beneath the name goes rptGrantor, beside it rptGrantee.
std::unique_ptr<report::Report> rptIndex3::nameList(bool ownSide) const {
    if (ownSide) return std::make_unique<rptGrantor>();
    return std::make_unique<rptGrantee>();
}

rptIndex14::rptIndex14(const JournalHeading& h, IndexBookOptions options)
    : IndexBook(QStringLiteral("rptIndex14"), h, options, kIndexLegal) {}

bool rptIndex14::breaksAt(const QString& remembered, const QString& letter) const {
    return remembered < letter;   // by character code; an earlier letter neither breaks nor is remembered
}

namespace {
// The expanded book's name lists: the same one-name design in 300-twip lines.
class IndexNameList : public report::Report {
public:
    IndexNameList(const QString& title, int width) : Report(title) {
        pageHeader().height = 0;
        pageFooter().height = 0;
        // No header or footer: each detail line is a single name.
        detail().height = 300;
        detail().field(QStringLiteral("Field1"), {0, 0, width, 300}, QStringLiteral("Name")).font = JournalFont();
    }
};
}  // namespace

std::unique_ptr<report::Report> rptGrantorIndex() {
    return std::make_unique<IndexNameList>(QStringLiteral("rptGrantorIndex"), 7380);
}

std::unique_ptr<report::Report> rptGranteeIndex() {
    return std::make_unique<IndexNameList>(QStringLiteral("rptGranteeIndex"), 7650);
}

// Both widths exceed their legal frames, so AttachNameList cuts the own-side list from 7380 to
// 4140 and the other list from 7650 to 3420.
std::unique_ptr<report::Report> rptIndex14::nameList(bool ownSide) const {
    return ownSide ? rptGrantorIndex() : rptGranteeIndex();
}

IndexPages BuildIndexBook(const ReportParams& p) {
    // BuildIndexPages checks the period first and calls this builder only for an accepted one; it
    // also catches run and database errors thrown by run.
    return BuildIndexPages(p, [&](const JournalPeriod& period) {
        IndexBookOptions o;
        o.grantees = ListsGrantees(p.indexOption);
        o.letterBreaks = p.chkLetter;
        o.notes = p.chkIndexNotes;
        o.department = p.Department.trimmed();
        const JournalHeading h = IndexHeading(p, IndexTitle(p));
        std::unique_ptr<IndexBook> book;
        // Expanded Format picks the legal-paper book.
        if (p.chkExpand) book = std::make_unique<rptIndex14>(h, o);
        else book = std::make_unique<rptIndex3>(h, o);
        const JournalQuery q = IndexBookSelection(p, period);
        book->setSource(RowSource::query(q.sql, q.params));
        return book->run(ReportServices());
    });
}

PeriodRefusal pdfIndex3(const ReportParams& p, QWidget* owner) {
    // RunIndexReport shows refusals and errors and chooses between print and preview; the book is
    // built inside it through the lambda.
    return RunIndexReport(p, owner, [&] { return BuildIndexBook(p); }, kIndexBookPreviewKey, kIndexBookTitle);
}

}  // namespace orv
