/*
 * Lays out the shared portrait page of the Summary and Statement charge reports and fills the
 * Statement's footer. The layout's constructor builds the heading, a one-customer group, the
 * detail and the footer. For each detail row, format fills the names and the fee total, keeps a
 * running total of all lines in txtGT, and passes the line to the subclass's formatLine. On the
 * customer footer, format calls the subclass's formatFooter. Controls in the page header and
 * footer hold the shared figures as text; label() and field() find them by name, and amountIn
 * reads that text back as money.
 */
#include "rptCustomerStatement.h"

#include "ChargeFormats.h"
#include "core/Format.h"
#include "rptCharge.h"
#include "reports/JournalHeading.h"

namespace orv {

using report::Control;
using report::Field;
using report::Label;
using report::PageSetup;
using report::RunError;
using report::Section;

namespace {
// Print width of the statement; the heading's and footer's rules span it.
constexpr int kStatementWidth = 10620;
}  // namespace

ChargeStatementLayout::ChargeStatementLayout(const QString& name, const QString& criteria, const QDateTime& now,
                                             Database& db, int reportType)
    : Report(name), db_(db), reportType_(reportType), criteria_(criteria) {
    PageSetup& ps = pageSetup();
    ps.paper = QPageSize(QPageSize::Letter);
    ps.orientation = QPageLayout::Portrait;
    ps.margins = QMargins(720, 720, 900, 720);
    ps.printWidth = kStatementWidth;

    // Sets the journal font, 8-point regular unless told otherwise, and returns the control so
    // that alignment or visibility can be chained onto it.
    auto font = [](Control& c, double pt = 8, bool bold = false) -> Control& {
        c.font = JournalFont(pt, bold);
        return c;
    };
    Section& ph = pageHeader();
    ph.height = 2490;
    ph.line(QStringLiteral("Line3"), {0, 180}, {kStatementWidth, 180});
    // The county and the office name: a second line when they need it, above the office's address.
    font(ph.label(QStringLiteral("lblCounty"), {180, 270, 3480, 540}), 10, true);
    Label& title = ph.label(QStringLiteral("Label1"), {3420, 270, 4410, 360});
    font(title, 12, true).align = Qt::AlignHCenter;
    font(ph.label(QStringLiteral("Label2"), {9720, 270, 450, 270}, QStringLiteral("Page")));
    font(ph.pageNumber(QStringLiteral("txtPageCount"), {10170, 270, 450, 270}));
    // Written by the run, never printed.
    font(ph.label(QStringLiteral("lblOfficeNameHeader"), {180, 540, 3480, 270}, QStringLiteral("Label2"))).visible = false;
    // reportStart fills this with the run's criteria text.
    Field& crit = ph.field(QStringLiteral("fldCriteria"), {7800, 540, 2820, 270});
    font(crit).align = Qt::AlignRight;
    for (int i = 1; i <= 3; ++i) font(ph.field(QStringLiteral("txtCoAdd%1").arg(i), {180, 540 + 270 * i, 2700, 270}));
    // Date and time come from `now` when the layout is built, so every page shows the same moment.
    font(ph.label(QStringLiteral("lblDate"), {4320, 810, 2700, 270},
                  QStringLiteral("Date: ") + ShortDate(now.date())));
    font(ph.label(QStringLiteral("lblTime"), {4320, 1080, 2700, 270},
                  QStringLiteral("Time: ") + Format(QVariant(now.time()), QStringLiteral("hh:mm AM/PM"))));
    font(ph.label(QStringLiteral("lblRange"), {4320, 1440, 2700, 270}));
    font(ph.field(QStringLiteral("txtCust"), {7500, 900, 3120, 270}), 9, true);
    for (int i = 1; i <= 3; ++i) font(ph.field(QStringLiteral("txtCustAdd%1").arg(i), {7500, 900 + 270 * i, 3120, 270}));
    ph.line(QStringLiteral("Line1"), {0, 1980}, {kStatementWidth, 1980});
    const struct { const char* name; int left, width; const char* text; } heads[] = {
        {"Label3", 90, 630, "Doc #"},     {"Label4", 810, 900, "Rec Date"}, {"Label5", 1980, 630, "Type"},
        {"Label6", 3510, 900, "Grantor"}, {"Label7", 6750, 900, "Grantee"}, {"Label20", 9900, 720, "Amount"}};
    for (const auto& h : heads)
        font(ph.label(QString::fromLatin1(h.name), {h.left, 2070, h.width, 270}, QString::fromLatin1(h.text)), 8, true);
    ph.line(QStringLiteral("Line2"), {0, 2430}, {kStatementWidth, 2430});

    addGroup(QString()).height = 0;   // the customer: one per run, so no key (its footer prints without rows)
    Section& d = detail();
    d.height = 315;
    font(d.field(QStringLiteral("Field3"), {0, 0, 810, 270}, QStringLiteral("RNumber")));
    font(d.field(QStringLiteral("txtRecDATE"), {810, 0, 1080, 270}, QStringLiteral("RecDATE")));
    font(d.field(QStringLiteral("txtTYPE"), {1980, 0, 1440, 270}, QStringLiteral("TYPE")));
    // Unbound; format fills these for each row.
    font(d.field(QStringLiteral("grantor"), {3510, 0, 3150, 270}));
    font(d.field(QStringLiteral("grantee"), {6750, 0, 3060, 270}));
    font(d.field(QStringLiteral("txtTotal1"), {9900, 0, 720, 270})).align = Qt::AlignRight;

    Section& f = customerFooter();
    f.height = 2880;
    f.line(QStringLiteral("Line5"), {0, 0}, {kStatementWidth, 0});
    // Placement for the payments and adjustments sub-report.
    f.subReport(QStringLiteral("subPOA"), {0, 1560, 7980, 180});
}

// Searches the page header, then the customer footer, and returns the first control with the name;
// that control must be a Label. An unknown name throws a RunError that names the report.
Label& ChargeStatementLayout::label(const QString& name) {
    for (Section* s : {&pageHeader(), &customerFooter()})
        for (auto& c : s->controls())
            if (c->name == name) return s->get<Label>(name);
    throw RunError(QStringLiteral("Control %1 of %2 is unknown").arg(name, title()));
}

// Same search as label(), for a Field.
Field& ChargeStatementLayout::field(const QString& name) {
    for (Section* s : {&pageHeader(), &customerFooter()})
        for (auto& c : s->controls())
            if (c->name == name) return s->get<Field>(name);
    throw RunError(QStringLiteral("Control %1 of %2 is unknown").arg(name, title()));
}

Money ChargeStatementLayout::amountIn(const QString& name) { return Money::parse(field(name).text).value_or(Money()); }

void ChargeStatementLayout::reportStart() {
    // With no day group in this layout, "Total by Day" prints like "Total Only".
    if (reportType_ == 2 || reportType_ == 3) {   // both print the totals alone
        detail().height = 0;
        detail().visible = false;
    }
    // Written at start so the criteria appear on every page header.
    field(QStringLiteral("fldCriteria")).text = criteria_;
}

// The number used by format's party look-ups; fetchData must run before format for the same row.
void ChargeStatementLayout::fetchData(const report::Row& row) { number_ = row.text(QStringLiteral("RNumber")); }

// Runs for every row, also while the lines are hidden: the totals come from here.
void ChargeStatementLayout::format(Section& s, const report::Row& row) {
    // The base writes nothing in the footer itself; the subclass computes it from the fields the
    // rows have filled.
    if (&s == &customerFooter()) {
        formatFooter(s);
        return;
    }
    // Any other section, such as the page header, is left as built.
    if (&s != &detail()) return;
    s.get<Field>(QStringLiteral("grantor")).text = FirstPartyName(db_, QStringLiteral("grantor"), number_);
    s.get<Field>(QStringLiteral("grantee")).text = FirstPartyName(db_, QStringLiteral("grantee"), number_);
    Money line;
    // Example: charges 10.00 and 2.50 with the rest empty or 0 give a line of 12.50.
    for (int n = 1; n <= 10; ++n) line += Money::fromColumn(row.value(QStringLiteral("Charge%1").arg(n)));
    s.get<Field>(QStringLiteral("txtTotal1")).text = Format(line, kChargeAmount);
    // txtGT is rewritten on every row, so when the footer prints it holds the sum of all lines;
    // with no rows it is never written here.
    allLines_ += line;
    field(QStringLiteral("txtGT")).text = Format(allLines_, kChargeAmount);
    formatLine(row, line);
}

// Five balance rows whose value fields sit at left 9720. txtGT and fldUnposted are kept hidden so
// that formatFooter can read their amounts.
rptCustomerStatement::rptCustomerStatement(const QString& criteria, const QDateTime& now, Database& db, int reportType)
    : ChargeStatementLayout(QStringLiteral("rptCustomerStatement"), criteria, now, db, reportType) {
    Section& f = customerFooter();
    const struct { const char *caption, *captionName, *field; QRect at; int top; } rows[] = {
        {"Beginning Balance:", "Label24", "fldBeginningBalance", {7800, 120, 1620, 240}, 120},
        {"Total Doc Fees:", "Label25", "fldTotalFees", {8100, 360, 1320, 270}, 360},
        {"Deposits:", "Label27", "fldDeposits", {8100, 630, 1320, 270}, 630},
        {"Adjustments:", "Label34", "fldAdjustments", {7980, 900, 1440, 270}, 900},
        {"Ending Balance:", "lblAmountDue", "fldEndingBalance", {8040, 1170, 1380, 270}, 1170}};
    for (const auto& r : rows) {
        Label& l = f.label(QString::fromLatin1(r.captionName), r.at, QString::fromLatin1(r.caption));
        l.font = JournalFont(8, true);
        l.align = Qt::AlignRight;
        Field& v = f.field(QString::fromLatin1(r.field), {9720, r.top, 900, 240});
        v.font = JournalFont();
        v.align = Qt::AlignRight;
    }
    Field& gt = f.field(QStringLiteral("txtGT"), {7320, 1980, 720, 240});
    gt.visible = false;
    Field& unposted = f.field(QStringLiteral("fldUnposted"), {9240, 1980, 720, 300});
    unposted.visible = false;
}

void rptCustomerStatement::formatFooter(Section&) {
    const StatementTotals& t = totals;
    // Example: unposted 50, chargesTotal 200, poaTotal 300 and adjTotal 10 give a beginning
    // balance of −60.00. When the totals are 0, the beginning equals the unposted amount.
    const Money beginning = amountIn(QStringLiteral("fldUnposted")) + t.chargesTotal - (t.poaTotal + t.adjTotal);
    field(QStringLiteral("fldBeginningBalance")).text = Format(beginning, kChargeAmount);
    // The fees are the printed lines' total, which is independent of t.chargesRange.
    field(QStringLiteral("fldTotalFees")).text = Format(amountIn(QStringLiteral("txtGT")), kChargeAmount);
    field(QStringLiteral("fldDeposits")).text = Format(t.poaRange, kChargeAmount);
    field(QStringLiteral("fldAdjustments")).text = Format(t.adjRange, kChargeAmount);
    // Reads the beginning balance back from its formatted text. Continuing the example: −60.00 +
    // (100 + 0) − 30 gives an ending balance of 10.00.
    const Money ending = amountIn(QStringLiteral("fldBeginningBalance")) + (t.poaRange + t.adjRange) - t.chargesRange;
    field(QStringLiteral("fldEndingBalance")).text = Format(ending, kChargeAmount);
}

}  // namespace orv
