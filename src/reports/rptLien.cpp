/*
 * Lays out the lien report and fills it one party row at a time. The constructor places every
 * control; reportStart gives the detail band its three embedded reports (grantor list, grantee
 * list, relates list), and reportEnd takes them back. For each detail row, format asks
 * CheckLienRow whether the document is listed: it shows and fills the band only if so, but always
 * points the embedded reports at that document's rows. Two pieces of state carry across calls:
 * currentLetter_ links one band to the next for letter page breaks, and pageLetter_ carries the
 * letter from pageStart to the page footer.
 */
#include "rptLien.h"

#include "IndexRelations.h"
#include "JournalHeading.h"
#include "LienSearch.h"
#include "PartyNameReports.h"
#include "RelationReports.h"
#include "core/Format.h"
#include "platform/Database.h"

namespace orv {

using report::Section;

namespace {

// The print width. Landscape letter is 15840 wide; less the 720 margin on each side, that leaves
// 14400, the length of every full-width line.
constexpr int kWidth = 14400;

// All text in the report goes through JournalFont; with no arguments this gives 8 point regular.
QFont font(double points = 8, bool bold = false) { return JournalFont(points, bold); }

// Unlike field, labels default to bold.
void label(Section& s, const char* name, QRect r, const char* caption, bool bold = true) {
    s.label(QString::fromLatin1(name), r, QString::fromLatin1(caption)).font = font(8, bold);
}

// Returns the field so callers can set canGrow or text on it.
report::Field& field(Section& s, const char* name, QRect r) {
    report::Field& f = s.field(QString::fromLatin1(name), r);
    f.font = font();
    return f;
}

// An empty name gives an empty letter, so all empty names fall in one letter group.
QString nameInitial(const QString& name) { return name.left(1).toUpper(); }

}  // namespace

// Only options 2, 5 and 7 swap the columns; any other value, even one out of range, keeps the
// grantors on the left.
bool rptLien::granteesLeft(int indexOption) { return indexOption == 2 || indexOption == 5 || indexOption == 7; }

rptLien::rptLien(Database& db, LienReportParams p) : Report(QStringLiteral("rptLien")), db_(db), p_(std::move(p)) {
    report::PageSetup& ps = pageSetup();
    ps.paper = QPageSize(QPageSize::Letter);
    ps.orientation = QPageLayout::Landscape;
    ps.margins = QMargins(720, 540, 720, 540);
    ps.printWidth = kWidth;

    reportHeader().height = 0;

    Section& h = pageHeader();
    h.height = 1515;
    // An empty department prints nothing rather than a bare " Dept".
    h.label(QStringLiteral("lblCounty"), {180, 270, 2700, 270}, p_.county).font = font(9, true);
    h.label(QStringLiteral("lblDept"), {2970, 270, 1710, 270},
            p_.department.isEmpty() ? QString() : p_.department + QStringLiteral(" Dept"))
        .font = font(9, true);
    h.label(QStringLiteral("Label1"), {4995, 270, 4410, 360}, QStringLiteral("LIEN REPORT")).font = font(14, true);
    h.label(QStringLiteral("lblNM"), {9630, 270, 3330, 180}, p_.name).font = font(8, true);
    h.label(QStringLiteral("lblDate"), {180, 540, 2700, 270}, QStringLiteral("Date ") + ShortDate(p_.now.date()))
        .font = font();
    h.label(QStringLiteral("lblTime"), {2970, 540, 1710, 270},
            QStringLiteral("Time ") + Format(QVariant(p_.now.time()), QStringLiteral("hh:mm AM/PM")))
        .font = font();
    h.label(QStringLiteral("lblRg1"), {9630, 540, 1530, 180}, p_.startDate).font = font();
    h.label(QStringLiteral("Label18"), {11250, 540, 180, 180}, QStringLiteral("-")).font = font();
    h.label(QStringLiteral("lblRg2"), {11520, 540, 1440, 180}, p_.endDate).font = font();
    label(h, "Label2", {13140, 540, 600, 270}, "Page");
    h.pageNumber(QStringLiteral("txtPageCount"), {13770, 540, 450, 270}).font = font();
    const struct {
        const char* name;
        int left;
        const char* caption;
    } heads[] = {{"Label3", 0, "Doc #"},      {"Label11", 1260, "Book"},   {"Label12", 2430, "Page"},
                 {"Label8", 3150, "RecDate"}, {"Label15", 4320, "RecTime"}, {"Label10", 5490, "DocDate"},
                 {"Label5", 7020, "Type"},    {"Label20", 10710, "Return Address"}};
    // Every heading is 1100 wide except Return Address. That one is 3420 wide, so it ends at
    // 14130, inside kWidth.
    for (const auto& c : heads) label(h, c.name, {c.left, 900, c.left == 10710 ? 3420 : 1100, 270}, c.caption);
    // These headings must follow the same test format uses to pick the tables, or the captions
    // would sit over the wrong parties.
    const bool swapped = granteesLeft(p_.indexOption);
    label(h, "Label6", {0, 1170, 1100, 270}, swapped ? "Grantee" : "Grantor");
    label(h, "Label7", {5490, 1170, 1100, 270}, swapped ? "Grantor" : "Grantee");
    h.line(QStringLiteral("Line3"), {0, 180}, {kWidth, 180});
    h.line(QStringLiteral("Line1"), {0, 900}, {kWidth, 900});
    h.line(QStringLiteral("Line2"), {0, 1440}, {kWidth, 1440});

    Section& d = detail();
    d.height = 2025;
    field(d, "Field3", {0, 90, 1080, 270});
    field(d, "txtRBook", {1260, 90, 1080, 270});
    field(d, "txtRPage", {2430, 90, 630, 270});
    field(d, "txtRecDATE", {3150, 90, 1080, 270});
    field(d, "txtTime", {4320, 90, 1080, 270});
    field(d, "txtDATE", {5490, 90, 1080, 270});
    field(d, "txtTYPE", {7020, 90, 3150, 270});
    field(d, "txtReturnto", {10710, 90, 3420, 270});
    field(d, "txtAdd1", {10710, 360, 3420, 270});
    field(d, "txtAdd2", {10710, 630, 3420, 270});
    field(d, "txtAdd3", {10710, 900, 3420, 270});
    // SubReport4 is the left party column and SubReport2 the right; their reports are only
    // attached in reportStart.
    d.subReport(QStringLiteral("SubReport4"), {0, 450, 5310, 270});
    d.subReport(QStringLiteral("SubReport2"), {5490, 450, 5040, 270});
    label(d, "Label27", {900, 990, 900, 270}, "Relate to:");
    label(d, "Label30", {1890, 990, 900, 270}, "Number");
    label(d, "Label28", {2880, 990, 800, 270}, "Book");
    label(d, "Label29", {3780, 990, 800, 270}, "Page");
    d.subReport(QStringLiteral("SubReport3"), {1800, 1260, 2790, 270});
    label(d, "Label24", {0, 1620, 700, 270}, "FileNo:");
    field(d, "txtFileNo", {720, 1620, 1440, 270});
    label(d, "Label25", {2400, 1620, 880, 270}, "Consider:");
    field(d, "txtConsider", {3300, 1620, 1560, 270});
    label(d, "Label26", {4950, 1620, 620, 270}, "Desc:");
    // Description and notes may grow the band past its 2025 height.
    field(d, "txtUCCDesc", {5580, 1620, 2070, 270}).canGrow = true;
    label(d, "Label31", {7980, 1620, 640, 270}, "Notes:");
    field(d, "fldNotes", {8640, 1620, 5460, 270}).canGrow = true;
    d.line(QStringLiteral("Line5"), {0, 1980}, {kWidth, 1980});

    // The footer letter needs room of its own to print.
    Section& pf = pageFooter();
    pf.height = 300;
    label(pf, "lblLetter", {13800, 0, 600, 300}, "");

    Section& rf = reportFooter();
    rf.height = 75;
    // The footer text is fixed when the report is built; canGrow lets it outgrow the 75-high
    // section.
    report::Field& footer = field(rf, "fldFooter", {0, 0, 14220, 120});
    footer.canGrow = true;
    footer.text = p_.footer;
    report::Label& none = rf.label(QStringLiteral("lblNoDocsFound"), {0, 120, 1860, 300},
                                   QStringLiteral("No documents found."));
    none.font = font(8, true);
    // Stays hidden unless ShowNoDocsFound is called.
    none.visible = false;
}

// Moves the footer text to 600, below the label at 120 to 420. The height rises to 800 so both
// fit.
void rptLien::ShowNoDocsFound() {
    Section& rf = reportFooter();
    rf.height = 800;
    report::Control& footer = rf.control(QStringLiteral("fldFooter"));
    footer.rect.moveTop(600);
    rf.control(QStringLiteral("lblNoDocsFound")).visible = true;
}

// Fresh embedded reports are made for each run. Clearing the letter means the first printed band
// with a non-empty initial counts as a change of letter.
void rptLien::reportStart() {
    Section& d = detail();
    d.get<report::SubReport>(QStringLiteral("SubReport2")).setReport(std::make_unique<rptGrantee>());
    d.get<report::SubReport>(QStringLiteral("SubReport3")).setReport(NewRelatesList());
    d.get<report::SubReport>(QStringLiteral("SubReport4")).setReport(std::make_unique<rptGrantor>());
    currentLetter_.clear();
}

// The letter comes from the name of the row the page starts with.
void rptLien::pageStart(int, const report::Row& first) {
    pageLetter_ = p_.chkLetter ? nameInitial(first.text(QStringLiteral("name"))) : QString();
}

void rptLien::format(Section& s, const report::Row& row) {
    if (&s == &pageFooter()) {
        s.get<report::Label>(QStringLiteral("lblLetter")).caption = pageLetter_;
        return;
    }
    if (&s != &detail()) return;
    const QString number = row.text(QStringLiteral("rnumber"));
    // The section is reused for every row, so visibility and page break are reset here; otherwise
    // the last band's settings would carry over.
    s.visible = false;
    s.newPage = report::NewPage::None;
    // CheckLienRow gets the document number, type, kind and the chosen types. It returns whether
    // the row is listed, and the document record used to fill the band.
    const LienCheck check = CheckLienRow(db_, number, row.text(QStringLiteral("type")),
                                         row.text(QStringLiteral("kind")), p_.types);
    if (check.listed) {
        s.visible = true;
        fillBand(s, check.document);
        // A new first letter starts a page; only printed bands count, so the
        // first band printed under a letter is the one that opens its page.
        if (p_.chkLetter) {
            const QString letter = nameInitial(row.text(QStringLiteral("name")));
            if (letter != currentLetter_) {
                s.newPage = report::NewPage::Before;
                currentLetter_ = letter;
            }
        }
    }
    // The sources below are set for every row, listed or not, and use the same swap test as the
    // headings.
    const bool swapped = granteesLeft(p_.indexOption);
    const QString left = swapped ? QStringLiteral("grantee") : QStringLiteral("grantor");
    const QString right = swapped ? QStringLiteral("grantor") : QStringLiteral("grantee");
    // The table name is one of two fixed literals. Rows with Sort 0 are left out, and the rest go
    // in rowid order.
    s.get<report::SubReport>(QStringLiteral("SubReport4"))
        .setSource(report::RowSource::query(
            QStringLiteral("SELECT * FROM %1 WHERE RNumber = ? AND Sort <> 0 ORDER BY rowid").arg(left), {number}));
    // The grantees of the right column stand in their order; grantors there
    // as stored.
    s.get<report::SubReport>(QStringLiteral("SubReport2"))
        .setSource(swapped ? report::RowSource::query(QStringLiteral("SELECT * FROM grantor WHERE RNumber = ? ORDER BY rowid"),
                                                      {number})
                           : DocumentNames(QStringLiteral("grantee"), number));
    s.get<report::SubReport>(QStringLiteral("SubReport3")).setSource(RelatesTo(number));
}

// Every field is rewritten for each listed band, so nothing from an earlier document stays.
void rptLien::fillBand(Section& d, const QSqlRecord& doc) {
    auto put = [&](const char* name, const QString& value) {
        d.get<report::Field>(QString::fromLatin1(name)).text = value;
    };
    put("Field3", text(doc, QStringLiteral("RNumber")));
    put("txtRBook", text(doc, QStringLiteral("RBook")));
    put("txtRPage", text(doc, QStringLiteral("RPage")));
    put("txtTime", Format(doc.value(QStringLiteral("Time")), QStringLiteral("h:mm AM/PM")));
    put("txtTYPE", text(doc, QStringLiteral("Type")));
    put("txtDATE", Format(doc.value(QStringLiteral("Date"))));
    put("txtRecDATE", Format(doc.value(QStringLiteral("RecDate"))));
    put("txtReturnto", text(doc, QStringLiteral("ReturnTo")));
    put("txtAdd1", text(doc, QStringLiteral("Add1")));
    put("txtAdd2", text(doc, QStringLiteral("Add2")));
    put("txtAdd3", text(doc, QStringLiteral("Add3")));
    put("txtFileNo", text(doc, QStringLiteral("FileNo")));
    // A Null consideration prints blank rather than $0.00.
    const QVariant consider = doc.value(QStringLiteral("Consider"));
    put("txtConsider", consider.isNull() ? QString()
                                         : Format(Money::fromColumn(consider), QStringLiteral("$#,##0.00")));
    put("txtUCCDesc", text(doc, QStringLiteral("UCCDesc")));
    put("fldNotes", text(doc, QStringLiteral("Notes")));
}

// Detaches the three embedded reports made in reportStart.
void rptLien::reportEnd() {
    Section& d = detail();
    for (const char* name : {"SubReport2", "SubReport3", "SubReport4"})
        d.get<report::SubReport>(QString::fromLatin1(name)).setReport(nullptr);
}

// Each call makes a new relates list, as reportStart needs per run.
std::unique_ptr<report::Report> NewRelatesList() { return std::make_unique<subRelate>(); }

}  // namespace orv
