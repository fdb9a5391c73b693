/*
 * Builds the journals' totals page and the receipts list it embeds. rptEditSum prints no detail:
 * fetchData is called for each document row and accumulates the ten fee lines into charged or cash
 * slots, along with document and page counts. Alongside that, report-scope summaries add the
 * Charge columns. When the single all-rows footer formats, format writes these accumulations into
 * the footer's fields and adds each column as printed in cents. It shows the subReceipt list only
 * when receipts were given. subReceipt lists receipts with a subtotal on each change of cash code
 * and a grand total.
 */
#include "rptEditSum.h"

#include <cmath>

#include "core/Format.h"
#include "core/Helpers.h"

namespace orv {

using report::Field;
using report::RowSource;
using report::Scope;
using report::Section;
using report::SubReport;
using report::Summary;

namespace {
// kMoney formats single amounts and the cash total; kRowTotal formats the three totals in the
// total column.
const QString kMoney = QStringLiteral("###,##0.00;; \\");
const QString kRowTotal = QStringLiteral("##,##0.00;; \\");
// The same geometry rptFeeDay passes, so the sums here sit under the same fee captions; left(n)
// places the nth fee cell and totalLeft the total column.
constexpr FeeColumns kSumCols{3420, 990, 13320, 990};

// A right-aligned field with no column; format sets its text.
Field& rightField(Section& s, const QString& name, QRect r) {
    Field& f = s.field(name, r);
    f.font = JournalFont();
    f.align = Qt::AlignRight;
    return f;
}
// A cell as printed (rounded to cents), back as money.
Money printed(Money m) { return Money::fromCents(std::llround(double(m.units()) / 100.0)); }
}  // namespace

// Two groups: the empty-key group spans all receipts and prints the captions once, and the
// CashCode group breaks on each change of code.
subReceipt::subReceipt() : Report(QStringLiteral("subReceipt")) {
    auto label = [](Section& s, const char* name, QRect r, const char* caption, bool bold = false) {
        s.label(QString::fromLatin1(name), r, QString::fromLatin1(caption)).font = JournalFont(8, bold);
    };
    Section& all = addGroup(QString());
    all.height = 540;
    label(all, "Label7", {0, 0, 1710, 270}, "Cash Receipts:", true);
    label(all, "Label2", {0, 270, 990, 270}, "Date", true);
    label(all, "Label3", {1260, 270, 900, 270}, "ReceiptNo", true);
    label(all, "Label5", {2250, 270, 990, 270}, "WhoTo", true);
    label(all, "Label4", {5400, 270, 990, 270}, "WhatFor", true);
    label(all, "Label6", {8730, 270, 990, 270}, "Amount", true);
    // Zero height: the CashCode group exists only for its footer's subtotal.
    addGroup(QStringLiteral("CashCode")).height = 0;
    Section& d = detail();
    d.height = 270;
    auto field = [&](const char* name, QRect r, const char* column) -> Field& {
        Field& f = d.field(QString::fromLatin1(name), r, QString::fromLatin1(column));
        f.font = JournalFont();
        return f;
    };
    // The date alone: with its time of day it would not fit the column.
    field("txtReceiptDate", {0, 0, 1170, 270}, "ReceiptDate").format = QStringLiteral("mm/dd/yyyy");
    field("txtReceiptNo", {1260, 0, 990, 270}, "ReceiptNo");
    field("txtWhoTo", {2160, 0, 3150, 270}, "WhoTo");
    field("txtWhatFor", {5400, 0, 3150, 270}, "WhatFor");
    Field& amount = field("txtAmount", {8280, 0, 1440, 270}, "Amount");
    amount.format = kMoney;
    amount.money = true;
    amount.align = Qt::AlignRight;
    // Footer 1 belongs to the CashCode group (groups are numbered in the order added), so its sum
    // has group scope.
    Section& code = groupFooter(1);
    code.height = 270;
    code.field(QStringLiteral("Field3"), {720, 0, 2160, 270}, QStringLiteral("CashCode")).font = JournalFont();
    label(code, "Label8", {2970, 0, 810, 270}, "SubTotal");
    Field& sub = code.summary(QStringLiteral("Field4"), {3870, 0, 900, 270}, QStringLiteral("Amount"), Summary::Sum,
                              Scope::Group, kMoney);
    sub.money = true;
    sub.font = JournalFont();
    sub.align = Qt::AlignRight;
    // Footer 0 closes the whole list, and its sum covers every receipt.
    Section& end = groupFooter(0);
    end.height = 450;
    label(end, "Label1", {2970, 180, 810, 270}, "Total", true);
    Field& total = end.summary(QStringLiteral("Field1"), {3870, 180, 900, 270}, QStringLiteral("Amount"), Summary::Sum,
                               Scope::Report, kMoney);
    total.money = true;
    total.font = JournalFont(8, true);
    total.align = Qt::AlignRight;
}

rptEditSum::rptEditSum(const JournalHeading& h, QList<QVariantMap> receipts, Money receiptsTotal)
    : Report(QStringLiteral("rptEditSum")), receipts_(std::move(receipts)), receiptsTotal_(receiptsTotal) {
    SetJournalPage(pageSetup());
    Section& ph = pageHeader();
    ph.height = 1575;
    BuildJournalHeader(ph, h, kSumCols, kJournalWidth, 1170);

    // The header and detail have zero height, so only this footer prints. Rows still pass through
    // fetchData to feed the totals.
    Section& all = addGroup(QString());
    all.height = 0;
    detail().height = 0;
    Section& f = groupFooter(0);
    f.height = 4395;
    auto caption = [&](const char* name, QRect r, const char* text, bool bold = true) {
        f.label(QString::fromLatin1(name), r, QString::fromLatin1(text)).font = JournalFont(8, bold);
    };
    caption("Label24", {1530, 180, 1350, 270}, "Totals for Report");
    caption("Label25", {1530, 540, 1350, 270}, "Amount Charged");
    caption("Label26", {1530, 900, 1350, 270}, "Amount Cash");
    // For each fee line n, three rows are built: the report-wide summary at 180, the charged field
    // at 540 and the cash field at 900. The last two are filled from charged_ and cash_ in format.
    for (int n = 1; n <= 10; ++n) {
        Field& s = f.summary(QStringLiteral("txtCharge%1").arg(n), {kSumCols.left(n), 180, kSumCols.width, 270},
                             QStringLiteral("Charge%1").arg(n), Summary::Sum, Scope::Report, kMoney);
        s.money = true;
        s.font = JournalFont();
        s.align = Qt::AlignRight;
        rightField(f, QStringLiteral("txtDocCrg%1").arg(n), {kSumCols.left(n), 540, kSumCols.width, 270});
        rightField(f, QStringLiteral("txtDocPaid%1").arg(n), {kSumCols.left(n), 900, kSumCols.width, 270});
    }
    // Placeholder only; format always replaces it.
    rightField(f, QStringLiteral("txtTotal1"), {kSumCols.totalLeft, 180, kSumCols.totalWidth, 270}).text = QStringLiteral("0.00");
    rightField(f, QStringLiteral("txtTotalCrg"), {kSumCols.totalLeft, 540, kSumCols.totalWidth, 270});
    rightField(f, QStringLiteral("txtTotalPaid"), {kSumCols.totalLeft, 900, kSumCols.totalWidth, 270});
    const char* counts[][2] = {{"txtDocCnt", "Total Documents on Report"},
                               {"txtDocRec", "Recorded Documents"},
                               {"txtDocOth", "Other Documents"},
                               {"txtRecPages", "Total Recorded Pages"},
                               {"txtPagesTotal", "Total Pages"}};
    // The counts stack from 1620 in steps of 270: 1620, 1890, 2160, 2430, 2700.
    for (int i = 0; i < 5; ++i) {
        const int top = 1620 + 270 * i;
        rightField(f, QString::fromLatin1(counts[i][0]), {4230, top, 810, 270});
        f.label(QStringLiteral("lblCount%1").arg(i + 1), {5490, top, 2160, 270}, QString::fromLatin1(counts[i][1])).font =
            JournalFont();
    }
    // Kept hidden until format knows whether there are receipts.
    SubReport& sub = f.subReport(QStringLiteral("SubReport1"), {180, 3150, 12600, 540});
    sub.setReport(std::make_unique<subReceipt>());
    sub.visible = false;
    caption("Label30", {12180, 3780, 1080, 270}, "Cash Total");
    rightField(f, QStringLiteral("txtCashTotal"), {13320, 3780, 1020, 270}).font = JournalFont(8, true);
}

void rptEditSum::fetchData(const report::Row& row) {
    // A Null Charged counts the document as cash.
    const bool charged = !row.isNull(QStringLiteral("Charged")) && row.value(QStringLiteral("Charged")).toBool();
    for (int n = 0; n < 10; ++n) {
        const Money m = Money::fromColumn(row.value(QStringLiteral("Charge%1").arg(n + 1)));
        (charged ? charged_[n] : cash_[n]) += m;
    }
    ++docs_;
    // Pages is read as text, converted by Val and rounded to whole pages.
    const qint64 pages = std::llround(Val(row.text(QStringLiteral("Pages"))));
    // A document counts as recorded only when its first fee line is above zero. Its pages always
    // add to pages_, whichever counter it goes to.
    if (Money::fromColumn(row.value(QStringLiteral("Charge1"))).units() > 0) {
        ++recordedDocs_;
        recordedPages_ += pages;
    } else {
        ++otherDocs_;
    }
    pages_ += pages;
}

void rptEditSum::format(Section& s, const report::Row&) {
    // Only the all-rows footer is filled; other sections pass through unchanged.
    if (&s != &groupFooter(0)) return;
    Money total, totalCharged, totalCash;
    for (int n = 1; n <= 10; ++n) {
        s.get<Field>(QStringLiteral("txtDocCrg%1").arg(n)).text = Format(charged_[n - 1], kMoney);
        s.get<Field>(QStringLiteral("txtDocPaid%1").arg(n)).text = Format(cash_[n - 1], kMoney);
        // Each column is rounded to cents before it is added, so the total matches the printed
        // cells. For example, two cells of 10050 units (100.5 cents) print as 1.01 each, and the
        // total is 2.02 rather than the 2.01 an unrounded sum would show.
        total += printed(s.get<Field>(QStringLiteral("txtCharge%1").arg(n)).summaryMoney());
        totalCharged += printed(charged_[n - 1]);
        totalCash += printed(cash_[n - 1]);
    }
    s.get<Field>(QStringLiteral("txtDocCnt")).text = QString::number(docs_);
    s.get<Field>(QStringLiteral("txtDocRec")).text = QString::number(recordedDocs_);
    s.get<Field>(QStringLiteral("txtDocOth")).text = QString::number(otherDocs_);
    s.get<Field>(QStringLiteral("txtRecPages")).text = QString::number(recordedPages_);
    s.get<Field>(QStringLiteral("txtPagesTotal")).text = QString::number(pages_);
    QString t = Format(total, kRowTotal);
    // When the total formats to blank, "0" is written so the cell is not empty.
    if (t.trimmed().isEmpty()) t = QStringLiteral("0");
    s.get<Field>(QStringLiteral("txtTotal1")).text = t;
    s.get<Field>(QStringLiteral("txtTotalCrg")).text = Format(totalCharged, kRowTotal);
    s.get<Field>(QStringLiteral("txtTotalPaid")).text = Format(totalCash, kRowTotal);
    SubReport& sub = s.get<SubReport>(QStringLiteral("SubReport1"));
    // With no receipts, the list stays hidden and receives no source.
    sub.visible = !receipts_.isEmpty();
    if (sub.visible) sub.setSource(RowSource::rows(receipts_));
    // The cash total is the cash fee lines plus the receipts total, each rounded to cents first.
    s.get<Field>(QStringLiteral("txtCashTotal")).text = Format(totalCash + printed(receiptsTotal_), kMoney);
}

}  // namespace orv
