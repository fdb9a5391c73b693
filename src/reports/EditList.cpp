/*
 * Builds the fee and reception edit list as a landscape report, with every position taken from a
 * Layout; the two Layout constants set it up for letter and 8.5 x 14 paper. The constructor places
 * the page-header captions, one detail entry per document and a rule after each document. On each
 * run, reportStart gives the five sub-reports new designers. On each row, fetchData keeps the
 * document number and sets the captions' visibility. format then points the sub-reports at that
 * number, applies the subclass's include boxes and prints the charge total. format reads number_,
 * so it depends on fetchData having run for the same row.
 */
#include "EditList.h"

#include "PartyNameReports.h"
#include "RelationReports.h"
#include "core/Format.h"
#include "core/Settings.h"
#include "platform/Database.h"
#include "rptLegalEdit.h"

namespace orv {

using report::Field;
using report::Label;
using report::Section;
using report::SubReport;

namespace {
const QString kAmount = QStringLiteral("###0.00;; \\");
const QString kConsider = QStringLiteral("$###,##0.00;; \\");
}  // namespace

// Where the entry's columns stand on each paper.
struct EditList::Layout {
    QPageSize::PageSizeId paper;
    QMargins margins;
    int printWidth, fullWidth, detailHeight;
    int number, numberW, docDate, docDateW, recDate, recDateW, time, timeW, type, typeW, book, bookW, page, pageW;
    FeeColumns cols;
    int crg;
    QRect grantors, grantees;
    int ret, retW, fileLbl, fileLblW, file, fileW, considerLbl, considerLblW, consider, considerW, desc, descW;
    QRect relTo, relFrom, notes, legal;
};

// Any letter case matches, so "yes" and "Yes" both keep entries together; a missing or other value
// leaves them free to split.
bool KeepEditEntriesTogether() { return GetPref(QStringLiteral("KeepTogether_FREdit")).toUpper() == QLatin1String("YES"); }

// Examples: null, "" or "   " give false. "0.00" gives false when Money::parse reads it as zero
// units. "0042" gives true. Text that Money::parse cannot read, such as "A12", gives true.
bool ShowsFileNumber(const QVariant& fileNo) {
    if (fileNo.isNull()) return false;
    const QString t = fileNo.toString().trimmed();
    if (t.isEmpty()) return false;
    if (const auto n = Money::parse(t)) return n->units() != 0;
    return true;   // letters in it: not a number, shown
}

// expanded_ is true only for legal-size paper, and the legal sub-report is told this in
// reportStart. Captions given in the options are used as they are; the database is read for them
// only when the list is empty.
EditList::EditList(const QString& title, const JournalHeading& h, Database& db, EditListOptions options, const Layout& L)
    : Report(title), options_(std::move(options)), db_(db), expanded_(L.paper == QPageSize::Legal) {
    if (options_.extraLegalCaptions.isEmpty()) options_.extraLegalCaptions = ExtraLegalCaptions(db_);
    report::PageSetup& ps = pageSetup();
    ps.paper = QPageSize(L.paper);
    ps.orientation = QPageLayout::Landscape;
    ps.margins = L.margins;
    ps.printWidth = L.printWidth;

    Section& ph = pageHeader();
    // The header is 1575 high: BuildJournalHeader fills it down to 990, the column captions stand
    // at 990, and the party and return-to captions sit one caption height below them.
    ph.height = 1575;
    BuildJournalHeader(ph, h, L.cols, L.fullWidth, 990);
    auto head = [&](const char* name, QRect r, const char* caption) {
        ph.label(QString::fromLatin1(name), r, QString::fromLatin1(caption)).font = JournalFont(8, true);
    };
    head("Label3", {L.number, 990, L.numberW, 270}, "Doc #");
    head("lblPin", {L.docDate, 990, L.docDateW, 270}, "Doc Date");
    head("Label4", {L.recDate, 990, L.recDateW + L.timeW, 270}, "Rec Date / Time");
    head("Label5", {L.type, 990, L.typeW, 270}, "Type");
    head("Label22", {L.book, 990, L.bookW, 270}, "Book");
    head("Label23", {L.page, 990, L.pageW, 270}, "Page");
    const int second = 990 + kCaptionHeight;   // under the two-line fee captions
    head("Label6", {L.grantors.left(), second, 900, 210}, "Grantor");
    head("Label7", {L.grantees.left(), second, 900, 210}, "Grantee");
    head("Label14", {L.ret, second, 1350, 210}, "ReturnedTo");

    // Grouping on RNumber gives each document a footer of its own, which draws the rule under the
    // document's entry.
    addGroup(QStringLiteral("RNumber")).height = 15;
    Section& d = detail();
    d.height = L.detailHeight;
    // The entry's keepTogether comes from the options, which BuildEditList fills from the
    // KeepTogether_FREdit preference.
    d.keepTogether = options_.keepTogether;
    auto field = [&](const char* name, QRect r, const char* column, const QString& fmt = {}) -> Field& {
        Field& f = d.field(QString::fromLatin1(name), r, column ? QString::fromLatin1(column) : QString(), fmt);
        f.font = JournalFont();
        return f;
    };
    field("Field3", {L.number, 0, L.numberW, 270}, "RNumber");
    field("txtDATE", {L.docDate, 0, L.docDateW, 270}, "DATE");
    field("txtRecDATE", {L.recDate, 0, L.recDateW, 270}, "RecDATE");
    field("txtTime", {L.time, 0, L.timeW, 270}, "Time", QStringLiteral("h:mm AM/PM"));
    field("txtTYPE", {L.type, 0, L.typeW, 270}, "TYPE");
    field("txtRBook", {L.book, 0, L.bookW, 270}, "RBook");
    field("txtRPage", {L.page, 0, L.pageW, 270}, "RPage");
    // The ten charge columns take their left edges from FeeColumns::left(n) and all share one
    // width; the amounts are right-aligned under the fee captions.
    for (int n = 1; n <= 10; ++n) {
        Field& f = d.field(QStringLiteral("txtCharge%1").arg(n), {L.cols.left(n), 0, L.cols.width, 270},
                           QStringLiteral("Charge%1").arg(n), kAmount);
        f.font = JournalFont();
        f.money = true;
        f.align = Qt::AlignRight;
    }
    // The total is bound to no column; format writes its text for each document.
    field("txtTotal1", {L.cols.totalLeft, 0, L.cols.totalWidth, 270}, nullptr).align = Qt::AlignRight;
    // The label starts with no caption; format sets it to "C" only for a charged document.
    d.label(QStringLiteral("lblCrg"), {L.crg, 0, 180, 270}).font = JournalFont(8, true);
    d.subReport(QStringLiteral("SubReport1"), L.grantors);
    d.subReport(QStringLiteral("SubReport2"), L.grantees);
    field("txtReturnTo", {L.ret, 270, L.retW, 270}, "ReturnTo");
    d.label(QStringLiteral("lblFileNo"), {L.fileLbl, 270, L.fileLblW, 270}, QStringLiteral("FileNo:")).font =
        JournalFont(8, true);
    field("txtFileNo", {L.file, 270, L.fileW, 270}, "FileNo");
    field("txtAdd1", {L.ret, 540, L.retW, 270}, "Add1");
    d.label(QStringLiteral("lblConsider"), {L.considerLbl, 540, L.considerLblW, 270}, QStringLiteral("Consider:")).font =
        JournalFont(8, true);
    field("txtConsider", {L.consider, 540, L.considerW, 270}, "Consider", kConsider).money = true;
    field("txtAdd2", {L.ret, 810, L.retW, 270}, "Add2");
    field("Field4", {L.desc, 810, L.descW, 270}, "UCCDesc");
    field("txtAdd3", {L.ret, 1080, L.retW, 270}, "Add3");
    d.subReport(QStringLiteral("subRelateTo"), L.relTo);
    d.subReport(QStringLiteral("subRelateFrom"), L.relFrom);
    // canGrow lets a long note push the controls below it down instead of being cut off at the
    // box's 90 height.
    field("txtNotes", L.notes, "Notes").canGrow = true;
    d.subReport(QStringLiteral("subLegal"), L.legal);

    Section& f = groupFooter(0);
    f.height = 60;
    f.line(QStringLiteral("Line5"), {0, 0}, {L.fullWidth, 0});
}

void EditList::reportStart() {
    // New sub-reports for every run; the same ones print every document.
    Section& d = detail();
    d.get<SubReport>(QStringLiteral("SubReport1")).setReport(std::make_unique<rptGrantor>());
    d.get<SubReport>(QStringLiteral("SubReport2")).setReport(std::make_unique<rptGrantee>());
    d.get<SubReport>(QStringLiteral("subLegal"))
        .setReport(std::make_unique<rptLegalEdit>(db_, expanded_,
                                                  options_.extraLegalCaptions));
    d.get<SubReport>(QStringLiteral("subRelateTo")).setReport(std::make_unique<subRelateHd>());
    d.get<SubReport>(QStringLiteral("subRelateFrom")).setReport(std::make_unique<subRelateFromHd>());
}

void EditList::fetchData(const report::Row& row) {
    number_ = row.text(QStringLiteral("RNumber"));
    Section& d = detail();
    Label& file = d.get<Label>(QStringLiteral("lblFileNo"));
    Label& consider = d.get<Label>(QStringLiteral("lblConsider"));
    // Both labels are re-evaluated on every row, because the same detail controls print every
    // document.
    file.visible = ShowsFileNumber(row.value(QStringLiteral("FileNo")));
    // The caption shows only when the consideration is not zero units, so an entry with no
    // consideration prints neither the caption nor the amount.
    consider.visible = Money::fromColumn(row.value(QStringLiteral("Consider"))).units() != 0;
}

void EditList::format(Section& s, const report::Row& row) {
    // Headers and footers pass through untouched; only the detail entry is filled per document.
    if (&s != &detail()) return;
    s.get<SubReport>(QStringLiteral("SubReport1")).setSource(DocumentNames(QStringLiteral("grantor"), number_));
    s.get<SubReport>(QStringLiteral("SubReport2")).setSource(DocumentNames(QStringLiteral("grantee"), number_));
    s.get<SubReport>(QStringLiteral("subLegal")).setSource(DocumentLegals(number_));
    s.get<SubReport>(QStringLiteral("subRelateTo")).setSource(RelatesTo(number_));
    s.get<SubReport>(QStringLiteral("subRelateFrom")).setSource(RelatesFrom(number_));
    Label& crg = s.get<Label>(QStringLiteral("lblCrg"));
    // The caption is cleared before each document, because the label is shared: a "C" from a
    // charged document would otherwise stay on the documents that follow it.
    crg.caption.clear();
    // The subclass hides or moves parts of the entry here, before the charge total is filled in.
    applyIncludeBoxes(s);
    const QVariant charged = row.value(QStringLiteral("Charged"));
    // A null Charged column counts as not charged.
    if (!charged.isNull() && charged.toBool()) crg.caption = QStringLiteral("C");
    Money total;
    // Each charge goes through Money::fromColumn and adds into total. For example, charges of
    // 12.00 and 3.50 with the rest empty give a total of 15.50, printed with the kAmount format.
    for (int n = 1; n <= 10; ++n) total += Money::fromColumn(row.value(QStringLiteral("Charge%1").arg(n)));
    s.get<Field>(QStringLiteral("txtTotal1")).text = Format(total, kAmount);
}

namespace {
// The control loses its height as well as its visibility, so it keeps no height in the entry.
void hide(Section& s, const char* name) {
    report::Control& c = s.control(QString::fromLatin1(name));
    c.rect.setHeight(0);
    c.visible = false;
}

// The values follow the order of the Layout fields: paper, margins, widths and detail height, the
// document columns as left and width pairs, the fee columns, then the rectangles and the pairs of
// the return, file, consideration and description columns.
const EditList::Layout kLetter{
    QPageSize::Letter, QMargins(400, 1000, 860, 200), 14580, 14400, 1995,
    0, 810, 810, 1080, 1890, 990, 2880, 810, 3690, 1260, 4950, 720, 5670, 540,
    FeeColumns{6300, 720, 13500, 720}, 14220,
    QRect(270, 270, 3420, 810), QRect(3690, 270, 3330, 810),
    7290, 3690, 11340, 630, 12060, 1080, 11160, 810, 12060, 2340, 11280, 3120,
    QRect(4140, 1440, 4440, 90), QRect(9360, 1440, 4440, 90), QRect(300, 1530, 14100, 90), QRect(300, 1620, 14100, 90)};

const EditList::Layout kLegal{
    QPageSize::Legal, QMargins(400, 800, 860, 200), 18750, 18450, 1710,
    0, 1035, 1035, 1380, 2415, 1290, 3705, 1035, 4740, 1620, 6360, 900, 7260, 720,
    FeeColumns{8070, 900, 17070, 990}, 18090,
    QRect(270, 270, 5500, 1080), QRect(5850, 270, 5500, 1080),
    11430, 4000, 15600, 720, 16380, 1700, 15500, 860, 16380, 2000, 15500, 2900,
    QRect(5850, 1350, 4410, 90), QRect(11430, 1350, 4410, 90), QRect(300, 1440, 18090, 90), QRect(300, 1620, 18090, 90)};
}  // namespace

rptEdit::rptEdit(const JournalHeading& h, Database& db, EditListOptions options)
    : EditList(QStringLiteral("rptEdit"), h, db, std::move(options), kLetter) {}

// Runs for every document. The legal move is measured from kLetter's constant position, not from
// the control's current place, so running it again gives the same result. With Notes off, the
// legal box moves from 1620 to 1350, which is where the notes stood.
void rptEdit::applyIncludeBoxes(Section& d) {
    if (!options_.relate) {
        hide(d, "subRelateTo");
        hide(d, "subRelateFrom");
    }
    if (!options_.notes) {
        hide(d, "txtNotes");
        d.control(QStringLiteral("subLegal")).rect.moveTop(kLetter.legal.top() - 270);
    }
    if (!options_.legal) hide(d, "subLegal");
}

rptEdit14::rptEdit14(const JournalHeading& h, Database& db, EditListOptions options)
    : EditList(QStringLiteral("rptEdit14"), h, db, std::move(options), kLegal) {}

// The moves are measured from kLegal's constants, so each document gets the same result. With
// Relate off, the notes move from 1440 to 1170 and the legal box from 1620 to 1350.
void rptEdit14::applyIncludeBoxes(Section& d) {
    // The Notes and Legal boxes do not change this layout.
    if (options_.relate) return;
    hide(d, "subRelateTo");
    hide(d, "subRelateFrom");
    d.control(QStringLiteral("txtNotes")).rect.moveTop(kLegal.notes.top() - 270);
    d.control(QStringLiteral("subLegal")).rect.moveTop(kLegal.legal.top() - 270);
    // The notes then start above the party lists' stored bottom: the lists
    // end where the notes start, so a fourth name pushes the notes down
    // instead of printing over them.
    for (const char* party : {"SubReport1", "SubReport2"})
        d.control(QString::fromLatin1(party)).rect.setBottom(kLegal.notes.top() - 270 - 1);
}

}  // namespace orv
