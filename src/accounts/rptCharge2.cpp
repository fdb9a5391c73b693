/*
 * Adds the Summary footer to the shared statement layout and fills it. For each detail row, the
 * base class's format calls formatLine with that row's fee total. formatLine adds the total to a
 * paid or a charged running sum and writes that sum into the footer at once. When the footer is
 * formatted, formatFooter subtracts the unposted field from the charged total. A negative result
 * switches the caption to a credit.
 */
#include "rptCharge2.h"

#include "ChargeFormats.h"
#include "core/Format.h"
#include "core/Helpers.h"
#include "reports/JournalHeading.h"

namespace orv {

using report::Field;
using report::Label;
using report::Section;

namespace {
// Format of the amount due, before it is switched to a plain number for a credit.
const QString kDue = QStringLiteral("#,##0.00");
}  // namespace

// Five captioned footer rows, with each value field at left 9900 level with its caption's top.
rptCharge2::rptCharge2(const QString& criteria, const QDateTime& now, Database& db, int reportType)
    : ChargeStatementLayout(QStringLiteral("rptCharge2"), criteria, now, db, reportType) {
    Section& f = customerFooter();
    const struct { const char *caption, *captionName, *field; QRect at; } rows[] = {
        {"Total Doc Fees", "Label24", "txtGT", {8100, 90, 1320, 270}},
        {"Amount Paid", "Label25", "txtTotalPaid", {8100, 360, 1320, 270}},
        {"Amount Charged", "Label27", "txtTotalCrg", {8100, 630, 1320, 270}},
        {"Unposted Amount", "Label34", "fldUnposted", {7980, 900, 1440, 270}},
        {"Amount Due", "lblAmountDue", "fldAmountDue", {8040, 1170, 1380, 270}}};
    for (const auto& r : rows) {
        Label& l = f.label(QString::fromLatin1(r.captionName), r.at, QString::fromLatin1(r.caption));
        l.font = JournalFont(8, true);
        l.align = Qt::AlignRight;
        Field& v = f.field(QString::fromLatin1(r.field), {9900, r.at.top(), 720, 270});
        v.font = JournalFont();
        v.align = Qt::AlignRight;
    }
    // Two signature rules, each with its caption beneath it.
    f.line(QStringLiteral("Line6"), {7500, 1890}, {10620, 1890});
    f.label(QStringLiteral("lblOfficeName"), {7500, 1890, 3120, 270}, QStringLiteral("County Clerk and Recorder")).font =
        JournalFont();
    f.line(QStringLiteral("Line7"), {7500, 2610}, {10620, 2610});
    f.label(QStringLiteral("Label33"), {7500, 2610, 3120, 270}, QStringLiteral("Deputy")).font = JournalFont();
}

// A document not yet paid (Paid 0) is charged; any other Paid, none
// included, counts as paid.
void rptCharge2::formatLine(const report::Row& row, Money line) {
    const QVariant paid = row.value(QStringLiteral("Paid"));
    // The same test as the Detail layout's: Paid present and equal to 0.
    if (!paid.isNull() && Money::fromColumn(paid) == Money()) {
        charged_ += line;
        field(QStringLiteral("txtTotalCrg")).text = Format(charged_, kChargeAmount);
    } else {
        paid_ += line;
        field(QStringLiteral("txtTotalPaid")).text = Format(paid_, kChargeAmount);
    }
}

void rptCharge2::formatFooter(Section&) {
    // Example: charged 120.00 and unposted 200.00 give due −80.00, which prints under "Account
    // Credit" as 80. With a blank unposted field, due equals the charged total.
    const Money due = amountIn(QStringLiteral("txtTotalCrg")) - amountIn(QStringLiteral("fldUnposted"));
    Field& amount = field(QStringLiteral("fldAmountDue"));
    amount.text = Format(due, kDue);
    if (due < Money()) {
        // The credit as a plain number: "1234.5", "50".
        const Money credit = Money() - Money::parse(amount.text).value_or(Money());
        label(QStringLiteral("lblAmountDue")).caption = QStringLiteral("Account Credit");
        // Divides the units by 10000 to get the amount as a number for NumberText.
        amount.text = NumberText(double(credit.units()) / 10000.0);
    } else {
        label(QStringLiteral("lblAmountDue")).caption = QStringLiteral("Amount Due");
    }
}

}  // namespace orv
