/*
 * Builds the landscape charge report's layout in code and fills its computed text while rows are
 * formatted. The constructor places the page header, a keyless customer group with a nested day
 * group, the detail band and both footers; reportStart then shows or hides the detail and the day
 * footer by the report type. For each row fetchData keeps the document number before format runs,
 * and formatDetail adds the row's ten charges to counters held in the object, rewriting the
 * customer footer's counts and amounts row by row rather than at the footer. formatCustomerFooter
 * then totals the footer's per-fee sums and sets the balance against the unposted amount.
 */
#include "rptCharge.h"

#include "ChargeFormats.h"
#include "core/Format.h"
#include "platform/Database.h"

namespace orv {

using report::Field;
using report::Label;
using report::Scope;
using report::Section;
using report::Summary;

namespace {
// Format of the footer's ten per-fee grand-total summaries (txtGT1..txtGT10).
const QString kSum = QStringLiteral("#####0.00;; \\");
// Format of the balance; formatCustomerFooter also uses it to round the difference to the text
// that prints.
const QString kBalance = QStringLiteral("##,##0.00");
// Print width of this layout; the customer footer's rule spans it.
constexpr int kWidth = 14400;
// Column geometry shared by the header, detail and footers: every per-fee cell takes its left from
// kCols.left(n) and its width from kCols.width, and every total cell uses totalLeft and
// totalWidth, so the ten fee columns line up across all bands.
constexpr FeeColumns kCols{6120, 720, 13320, 810};

// An unbound field in the journal font; code writes its text during the run.
Field& textField(Section& s, const QString& name, QRect r, Qt::Alignment align = Qt::AlignLeft) {
    Field& f = s.field(name, r);
    f.font = JournalFont();
    f.align = align;
    return f;
}
// A caption in the 8-point journal font, bold unless told otherwise.
Label& caption(Section& s, const QString& name, QRect r, const QString& text, bool bold = true) {
    Label& l = s.label(name, r, text);
    l.font = JournalFont(8, bold);
    return l;
}
}  // namespace

// Only `number` is a bound parameter; `table` goes into the statement text, so callers pass the
// fixed names "grantor" and "grantee". ORDER BY rowid LIMIT 1 takes the earliest stored party when
// several have Sort 1. A DbError gives "", while any other exception passes to the caller.
QString FirstPartyName(Database& db, const QString& table, const QString& number) {
    try {
        const Rows rows = db.select(
            QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? AND Sort = 1 ORDER BY rowid LIMIT 1").arg(table), {number});
        return rows.isEmpty() ? QString() : text(rows.first(), QStringLiteral("Name"));
    } catch (const DbError&) {
        return {};
    }
}

rptCharge::rptCharge(const JournalHeading& given, Database& db, int reportType)
    : Report(QStringLiteral("rptCharge")), db_(db), reportType_(reportType) {
    SetJournalPage(pageSetup());

    // A copy, so the caller's heading stays unchanged.
    JournalHeading h = given;
    h.time.replace(QStringLiteral("Time "), QStringLiteral("Time"));   // this layout joins the word and the time
    Section& ph = pageHeader();
    ph.height = 1575;
    // The lines below resize this header's lblCounty and lblChrg1..lblChrg10 labels by name, so
    // they must run after it builds them.
    BuildJournalHeader(ph, h, kCols, kWidth, 945);
    // The heading holds the county and the office name: it takes the room up
    // to the title. A fee caption of two words takes two lines.
    ph.get<Label>(QStringLiteral("lblCounty")).rect.setWidth(4770);
    // 540 is two 270-high rows, room for the two-line fee captions.
    for (int n = 1; n <= 10; ++n) ph.get<Label>(QStringLiteral("lblChrg%1").arg(n)).rect.setHeight(540);
    Label& cust = ph.label(QStringLiteral("lblCust"), {4995, 540, 4410, 270}, QStringLiteral("Label27"));
    cust.font = JournalFont(10, true);
    cust.align = Qt::AlignHCenter;
    // Each caption has the same left and width as the detail field beneath it, for example Doc #
    // at 0/810 over Field3 and Rec Date at 810/855 over txtRecDATE.
    const struct { const char* name; int left, width; const char* text; } heads[] = {
        {"Label3", 0, 810, "Doc #"},     {"Label4", 810, 855, "Rec Date"}, {"lblPin", 1665, 855, "date"},
        {"Label21", 2520, 720, "Time"},  {"Label5", 3240, 1320, "Type"},   {"Label22", 4560, 870, "Book"},
        {"Label23", 5430, 690, "Page"}};
    for (const auto& c : heads) caption(ph, QString::fromLatin1(c.name), {c.left, 945, c.width, 270}, QString::fromLatin1(c.text));
    // The second caption row, 270 below the first, sits over the detail's grantor and grantee row
    // at 285.
    caption(ph, QStringLiteral("Label6"), {0, 1215, 3420, 270}, QStringLiteral("Grantor"));
    caption(ph, QStringLiteral("Label7"), {3420, 1215, 3420, 270}, QStringLiteral("Grantee"));

    // The customer's group: one run holds one customer, so the group is kept
    // without a key and its footer prints also for a customer without rows.
    Section& gh1 = addGroup(QString());
    gh1.height = 0;   // its "UnPosted Amt" line lies below the band and prints nothing
    caption(gh1, QStringLiteral("Label26"), {0, 0, 1440, 270}, QStringLiteral("UnPosted Amt"));
    // Its text is read back by formatCustomerFooter through customerHeader() as the money on
    // account.
    textField(gh1, QStringLiteral("unposted"), {1500, 0, 1080, 270}, Qt::AlignRight);
    addGroup(QString()).height = 0;   // the day group, keyed on RecDate in "Total by Day"

    Section& d = detail();
    d.height = 555;
    // A detail field bound to a row column, with an optional display format, in the journal font.
    auto bound = [&](const char* name, QRect r, const char* column, const QString& fmt = {}) -> Field& {
        Field& f = d.field(QString::fromLatin1(name), r, QString::fromLatin1(column), fmt);
        f.font = JournalFont();
        return f;
    };
    bound("Field3", {0, 30, 810, 240}, "RNumber");
    bound("txtRecDATE", {810, 30, 855, 240}, "RecDATE");
    bound("txtDATE", {1665, 30, 855, 240}, "DATE");
    // Shows the stored time as hours, minutes and AM/PM.
    bound("txtTime", {2520, 30, 720, 240}, "Time", QStringLiteral("h:mm AM/PM"));
    bound("txtTYPE", {3240, 30, 1320, 240}, "TYPE");
    bound("txtRBook", {4560, 30, 870, 240}, "RBook");
    bound("txtRPage", {5430, 30, 690, 240}, "RPage");
    // Ten money fields bound to Charge1..Charge10, each placed in its fee column.
    for (int n = 1; n <= 10; ++n) {
        Field& f = d.field(QStringLiteral("txtCharge%1").arg(n), {kCols.left(n), 30, kCols.width, 240},
                           QStringLiteral("Charge%1").arg(n), kChargeAmount);
        f.font = JournalFont();
        f.money = true;
        f.align = Qt::AlignRight;
    }
    // Unbound; formatDetail writes the sum of the row's ten charges here.
    textField(d, QStringLiteral("txtTotal1"), {kCols.totalLeft, 30, kCols.totalWidth, 240}, Qt::AlignRight);
    caption(d, QStringLiteral("lblCrg"), {kCols.totalLeft + kCols.totalWidth + 30, 30, 180, 240}, QString());
    // The grantor and grantee fields make up the detail's second row and are filled by
    // formatDetail with each row's first party names.
    textField(d, QStringLiteral("grantor"), {0, 285, 3420, 240});
    textField(d, QStringLiteral("grantee"), {3420, 285, 3420, 240});
    caption(d, QStringLiteral("Label14"), {12510, 285, 720, 240}, QStringLiteral("Paid"), false).align = Qt::AlignRight;
    // Bound to Paid and placed under the total column, below txtTotal1.
    Field& paid = bound("txtPaid", {kCols.totalLeft, 285, kCols.totalWidth, 240}, "Paid", QStringLiteral("###,##0.00"));
    paid.money = true;
    paid.align = Qt::AlignRight;

    // Zero height and hidden until reportStart shows it for "Total by Day".
    Section& day = groupFooter(1);
    day.height = 0;
    day.visible = false;
    // Bound to RecDATE, so each day line shows its date.
    Field& dayDate = day.field(QStringLiteral("Field7"), {810, 0, 855, 270}, QStringLiteral("RecDATE"));
    dayDate.font = JournalFont();
    for (int n = 1; n <= 10; ++n) {
        // Group-scope sums, restarted for each day; format() adds the ten of them to get
        // txtGrpTotal.
        Field& f = day.summary(QStringLiteral("txtGrpCharge%1").arg(n), {kCols.left(n), 0, kCols.width, 270},
                               QStringLiteral("Charge%1").arg(n), Summary::Sum, Scope::Group, kChargeAmount);
        f.money = true;
        f.font = JournalFont();
        f.align = Qt::AlignRight;
    }
    textField(day, QStringLiteral("txtGrpTotal"), {kCols.totalLeft, 0, kCols.totalWidth, 270}, Qt::AlignRight);

    Section& f = groupFooter(0);
    f.height = 2250;
    f.line(QStringLiteral("Line5"), {0, 30}, {kWidth, 30});
    struct FooterLine { int top; const char *count, *countCaption, *rowCaptionName, *rowCaption, *cell, *total; };
    const FooterLine lines[] = {
        {90, "txtDocCnt", "Label28", "Label24", "Totals for Report", "txtGT", "txtGT"},
        {360, "txtDocRec", "Label29", "Label25", "Amount Charged", "txtDocCrg", "txtTotalCrg"},
        {630, "txtDocOth", "Label30", "Label27", "Amount Cash", "txtDocPaid", "txtTotalPaid"}};
    const char* countCaptions[] = {"Total Documents on Report", "Recorded Documents", "Other Documents"};
    for (int i = 0; i < 3; ++i) {
        const FooterLine& l = lines[i];
        textField(f, QString::fromLatin1(l.count), {0, l.top, 600, 240}, Qt::AlignRight);
        caption(f, QString::fromLatin1(l.countCaption), {660, l.top, 2700, 240}, QString::fromLatin1(countCaptions[i]));
        caption(f, QString::fromLatin1(l.rowCaptionName), {4500, l.top, 1500, 240}, QString::fromLatin1(l.rowCaption));
        for (int n = 1; n <= 10; ++n) {
            const QRect cell{kCols.left(n), l.top, kCols.width, 240};
            // Only the first line sums through the engine; for it `cell` is never used.
            if (i == 0) {
                Field& s = f.summary(QStringLiteral("txtGT%1").arg(n), cell, QStringLiteral("Charge%1").arg(n), Summary::Sum,
                                     Scope::Group, kSum);
                s.money = true;
                s.font = JournalFont();
                s.align = Qt::AlignRight;
            } else {
                textField(f, QString::fromLatin1(l.cell) + QString::number(n), cell, Qt::AlignRight);
            }
        }
        textField(f, QString::fromLatin1(l.total), {kCols.totalLeft, l.top, kCols.totalWidth, 240}, Qt::AlignRight);
    }
    caption(f, QStringLiteral("Label31"), {660, 900, 2700, 240}, QStringLiteral("Total Pages"));
    caption(f, QStringLiteral("Label32"), {12330, 960, 900, 240}, QStringLiteral("Balance")).align = Qt::AlignRight;
    // formatCustomerFooter writes txtBal and sets or clears the "cr" mark beside it.
    textField(f, QStringLiteral("txtBal"), {kCols.totalLeft, 960, kCols.totalWidth, 240}, Qt::AlignRight);
    caption(f, QStringLiteral("lblBalCrg"), {14400, 960, 180, 240}, QStringLiteral("cr"));
    // Placement for the payments and adjustments sub-report.
    f.subReport(QStringLiteral("subPOA"), {660, 1290, 7920, 300});
}

// reportType_ is fixed by the constructor. Any value other than 2 or 3 prints like Detail: the
// detail is shown and the day footer stays hidden as the constructor left it.
void rptCharge::reportStart() {
    Section& day = dayFooter();
    if (reportType_ == 1) {
        day.height = 0;
        day.visible = false;
    }
    if (reportType_ == 3) {
        // "Total Only" hides the rows, but format still receives them, which is how the footer
        // gets its figures.
        detail().height = 0;
        detail().visible = false;
        day.height = 0;
        day.visible = false;
    }
    if (reportType_ == 2) {
        // Keys the day group on RecDate, so a day footer prints each time the date changes from
        // one row to the next.
        groupHeader(1).groupBy = QStringLiteral("RecDate");
        day.height = 270;
        day.visible = true;
        detail().height = 0;
        detail().visible = false;
    }
}

// The document number for FirstPartyName; this relies on fetchData running before format for the
// same row.
void rptCharge::fetchData(const report::Row& row) { number_ = row.text(QStringLiteral("RNumber")); }

// Chooses the work by which section object is being formatted; other sections are left as built.
void rptCharge::format(Section& s, const report::Row& row) {
    if (&s == &detail()) {
        formatDetail(s, row);
    } else if (&s == &dayFooter()) {
        // Money sum of the ten day summaries, printed with the fee format.
        Money total;
        for (int n = 1; n <= 10; ++n) total += s.get<Field>(QStringLiteral("txtGrpCharge%1").arg(n)).summaryMoney();
        s.get<Field>(QStringLiteral("txtGrpTotal")).text = Format(total, kChargeAmount);
    } else if (&s == &customerFooter()) {
        formatCustomerFooter(s);
    }
}

// Runs for every row, also while the detail is hidden: the footer's counts
// and amounts come from here.
void rptCharge::formatDetail(Section& d, const report::Row& row) {
    // Two look-ups for each row, one per party table; a failed look-up leaves the name blank.
    d.get<Field>(QStringLiteral("grantor")).text = FirstPartyName(db_, QStringLiteral("grantor"), number_);
    d.get<Field>(QStringLiteral("grantee")).text = FirstPartyName(db_, QStringLiteral("grantee"), number_);
    Money charges[10], rowTotal;
    for (int n = 0; n < 10; ++n) {
        charges[n] = Money::fromColumn(row.value(QStringLiteral("Charge%1").arg(n + 1)));
        rowTotal += charges[n];
    }
    Section& f = customerFooter();
    auto write = [&](const QString& name, const QString& text) { f.get<Field>(name).text = text; };
    // Each count is rewritten on every row, so the footer shows the final figure once the last row
    // is formatted.
    write(QStringLiteral("txtDocCnt"), QString::number(++docCount_));
    // The recorded or other split looks only at the first fee line. For example, Charge1 0 with
    // Charge2 5.00 counts as other, and so does a negative Charge1.
    if (charges[0] > Money())
        write(QStringLiteral("txtDocRec"), QString::number(++recorded_));
    else
        write(QStringLiteral("txtDocOth"), QString::number(++other_));
    // A charged document not yet paid has Paid 0; any other Paid, none
    // included, is cash.
    const QVariant paid = row.value(QStringLiteral("Paid"));
    // Examples: Paid 0.00 gives charged; Paid null or Paid 12.50 gives cash.
    const bool charged = !paid.isNull() && Money::fromColumn(paid) == Money();
    // Picks the accumulators that this row adds to, so one loop serves both rows of the footer.
    Money* cells = charged ? charged_ : cash_;
    Money& total = charged ? totalCharged_ : totalCash_;
    const QString cell = charged ? QStringLiteral("txtDocCrg") : QStringLiteral("txtDocPaid");
    for (int n = 0; n < 10; ++n) {
        cells[n] += charges[n];
        write(cell + QString::number(n + 1), Format(cells[n], kChargeAmount));
        total += charges[n];
    }
    write(charged ? QStringLiteral("txtTotalCrg") : QStringLiteral("txtTotalPaid"), Format(total, kChargeAmount));
    d.get<Field>(QStringLiteral("txtTotal1")).text = Format(rowTotal, kChargeAmount);
}

void rptCharge::formatCustomerFooter(Section& f) {
    Money all;
    for (int n = 1; n <= 10; ++n) all += f.get<Field>(QStringLiteral("txtGT%1").arg(n)).summaryMoney();
    f.get<Field>(QStringLiteral("txtGT")).text = Format(all, kChargeAmount);
    // A negative charged total counts as 0 in the balance.
    const Money charged = totalCharged_ > Money() ? totalCharged_ : Money();
    Field& bal = f.get<Field>(QStringLiteral("txtBal"));
    Label& mark = f.get<Label>(QStringLiteral("lblBalCrg"));
    // The header field's text is parsed. If it holds no amount, the footer shows a 0.00 balance
    // and no mark.
    const auto unposted = Money::parse(customerHeader().get<Field>(QStringLiteral("unposted")).text);
    if (!unposted) {   // no balance to compare with
        bal.text = QStringLiteral("0.00");
        mark.caption.clear();
        return;
    }
    // The difference as it prints (two decimals) decides the mark.
    const Money shown = Money::parse(Format(*unposted - charged, kBalance)).value_or(Money());
    bal.text = Format(shown < Money() ? Money() - shown : shown, kBalance);
    mark.caption = shown > Money() ? QStringLiteral("cr") : QString();
}

}  // namespace orv
