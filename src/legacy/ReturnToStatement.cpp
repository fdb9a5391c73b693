#include "legacy/ReturnToStatement.h"

#include <array>

#include "core/Format.h"
#include "core/RunContext.h"
#include "core/Startup.h"
#include "legacy/BoxDates.h"

namespace orv::legacy {

using print::DirectPrinter;
using print::Item;
using print::Tab;

namespace {

const QString kCourier = QStringLiteral("Courier New");
// Amount masks: positive; negative (empty: the positive form with a minus);
// zero (blanks).
const QString kAmountMask = QStringLiteral("###,###0.00;; \\ ");
const QString kPaymentMask = QStringLiteral("(###,###0.00);; \\ ");
const QString kColumnTotalMask = QStringLiteral("#,###0.00;; \\ ");
const QString kSumMask = QStringLiteral("###,##0.00;; \\ ");
const QString kCountMask = QStringLiteral("###,##0");
constexpr int kAmountWidth = 10;
constexpr int kCountWidth = 7;
constexpr int kFees = 10;
const QString kRule(201, QLatin1Char('_'));

// A money column's value; nothing for Null.
using Amount = std::optional<Money>;
Amount amount(const Row& r, const QString& column) {
    const QVariant v = r.value(column);
    if (v.isNull()) return std::nullopt;
    return Money::fromColumn(v);
}

// A fixed-width field: the amount through its mask, right-aligned in the
// field's width; a wider text stays whole; no amount leaves it blank.
QString field(const Amount& v, const QString& mask, int width = kAmountWidth) {
    return (v ? Format(*v, mask) : QString()).rightJustified(width);
}

QString countField(qint64 n) { return Format(double(n), kCountMask).rightJustified(kCountWidth); }

double asNumber(Money m) { return double(m.units()) / 10000.0; }

class Statement {
public:
    Statement(DirectPrinter& p, Database& db, const ReturnToStatementInput& in, const BoxDateRange& dates)
        : p_(p), db_(db), in_(in), dates_(dates) {}

    void printCopy() {
        p_.print();
        p_.setFontSize(8);
        p_.setFontName(kCourier);
        p_.setFontSize(8);
        startCopy();
        heading(false);
        const Rows documents = selection();
        balanceAndPayments();
        for (const Row& d : documents) document(d);
        totals();
    }

private:
    void startCopy() {
        column_ = charged_ = cash_ = {};
        docCount_ = recorded_ = other_ = 0;
        runningSum_ = Money();
        running_ = false;
    }

    // The heading; by its new-page entry on a page of its own.
    void heading(bool newPage) {
        if (newPage) p_.newPage();
        // The fee schedule's first ten long descriptions; captions it has no
        // row (or no text) for keep what they held.
        const Rows fees = db_.select(QStringLiteral("SELECT DescLong FROM charges ORDER BY rowid LIMIT 10"));
        for (int k = 0; k < int(fees.size()) && k < kFees; ++k)
            if (!fees[k].isNull(0)) captions_[k] = fees[k].value(0).toString();
        QString range;
        if (!in_.startText.isEmpty()) range = in_.startText + QStringLiteral(" - ") + in_.endText;
        if (!in_.numberStart.isEmpty()) range = in_.numberStart + QStringLiteral(" - ") + in_.numberEnd;

        p_.print({Tab{90}, QStringLiteral("     ") + in_.county});
        p_.print({Tab{5}, QStringLiteral("DATE:"), Tab{15}, ShortDate(in_.now.date()), Tab{25}, TimeText(in_.now.time()),
                  Tab{50}, range, Tab{90}, QStringLiteral("FEE AND RECEPTION REPORT"), Tab{190}, QStringLiteral("Page: "),
                  Tab{196}, Format(double(p_.page()), QStringLiteral("###"))});
        p_.print({Tab{5}, kRule});
        p_.print();
        printCaptions({{5, QStringLiteral("DOC #")},
                       {15, QStringLiteral("DocDATE")},
                       {30, QStringLiteral("RecDATE")},
                       {40, QStringLiteral("RecHOUR")},
                       {55, QStringLiteral("DocType")},
                       {70, QStringLiteral("BOOK")},
                       {80, QStringLiteral("PAGE")}});
        p_.print({Tab{7}, QStringLiteral("GRANTOR"), Tab{50}, QStringLiteral("GRANTEE")});
        p_.print({Tab{5}, kRule});
        p_.print();
    }

    // Column captions, the ten fee captions five columns right of their
    // amounts and "TOTAL" after the given ones. A caption wider than its ten
    // columns would run into the next: each starts at its own column on the
    // first caption line where a blank still stands before it.
    void printCaptions(QList<std::pair<int, QString>> captions) {
        for (int k = 0; k < kFees; ++k) captions.append(std::pair(90 + 10 * k, captions_[k]));
        captions.append(std::pair(190, QStringLiteral("TOTAL")));
        QList<QList<Item>> lines;
        QList<int> ends;   // per line, the column after its last caption
        for (const auto& [column, caption] : captions) {
            if (caption.isEmpty()) continue;
            qsizetype line = 0;
            while (line < ends.size() && ends[line] >= column) ++line;
            if (line == ends.size()) {
                lines.append(QList<Item>());
                ends.append(0);
            }
            lines[line] << Tab{column} << caption;
            ends[line] = column + int(caption.size());
        }
        if (lines.isEmpty()) lines.append(QList<Item>());
        for (const QList<Item>& l : lines) p_.print(l);
    }

    void pageCheck(double depth) {
        if (p_.currentY() > depth) heading(true);
    }

    // The party's documents in the date range, by return-to party.
    Rows selection() const {
        QString where = in_.returnToParty.isEmpty() ? QStringLiteral("ReturnTo > ?") : QStringLiteral("ReturnTo = ?");
        Params params{BoxValue(in_.returnToParty)};
        dates_.addBounds(QStringLiteral("RecDate"), where, params);
        return db_.select(
            QStringLiteral("SELECT * FROM document WHERE %1 ORDER BY ReturnTo, RNumber, rowid").arg(where), params);
    }

    // The balance before the start date: the party's charges receipts less
    // its payments, each dated before that day.
    Money previousBalance() const {
        const QVariant charges = db_.scalar(
            QStringLiteral("SELECT SUM(Amount) FROM receipt WHERE ReturnTo = ? AND WhatFor = 'CHARGES' AND ReceiptDate < ?"),
            {BoxValue(in_.returnToParty), dates_.from});
        const QVariant paid =
            db_.scalar(QStringLiteral("SELECT SUM(paid) FROM ar WHERE billto = ? AND artype = 'PMT' AND date < ?"),
                       {BoxValue(in_.returnToParty), dates_.from});
        return Money::fromColumn(charges) - Money::fromColumn(paid);
    }

    void balanceAndPayments() {
        // Without a start date there is no day before it: no balance line.
        if (!dates_.from.isEmpty()) {
            const QDate dayBefore = QDate::fromString(dates_.from, Qt::ISODate).addDays(-1);
            const Money balance = previousBalance();
            p_.print({Tab{10}, QStringLiteral("Make checks payable to:"), Tab{50}, QStringLiteral("Previous Balance on:"),
                      Tab{72}, Format(QVariant(dayBefore), QStringLiteral("mmmm dd, yyyy")), Tab{95},
                      field(balance, kAmountMask)});
        }
        QString where = QStringLiteral("billto = ? AND artype = 'PMT'");
        Params params{BoxValue(in_.returnToParty)};
        dates_.addBounds(QStringLiteral("date"), where, params);
        const Rows payments = db_.select(QStringLiteral("SELECT * FROM ar WHERE %1 ORDER BY date, rowid").arg(where), params);
        if (payments.isEmpty()) return;
        p_.print({Tab{10}, QStringLiteral("Brellow"), Tab{50}, QStringLiteral("Payments and adjustments:")});
        for (const Row& r : payments)
            p_.print({Tab{50}, Format(r.value(QStringLiteral("date"))), Tab{65}, text(r, QStringLiteral("servicecode")),
                      Tab{96}, field(amount(r, QStringLiteral("paid")), kPaymentMask)});
    }

    void document(const Row& d) {
        std::array<Amount, kFees> fee;
        for (int k = 0; k < kFees; ++k) fee[k] = amount(d, QStringLiteral("Charge%1").arg(k + 1));
        // A missing fee leaves the document's total missing.
        Amount docTotal = Money();
        for (const Amount& f : fee) docTotal = docTotal && f ? std::optional(*docTotal + *f) : std::nullopt;
        const Amount paid = amount(d, QStringLiteral("Paid"));
        // Nothing paid: charged to the account; anything else (no amount too): cash.
        std::array<Money, kFees>& kind = paid && paid->units() == 0 ? charged_ : cash_;
        for (int k = 0; k < kFees; ++k)
            if (fee[k]) kind[k] += *fee[k];

        ++docCount_;
        if (fee[0] && *fee[0] > Money()) ++recorded_;
        if (fee[0] && fee[1] && *fee[0] + *fee[1] == Money()) ++other_;
        pageCheck(in_.laser ? kLaserPageDepth : kDotPageDepth);
        // The running total sums the documents' totals; a zero or missing
        // total leaves it as it was.
        if (docTotal && docTotal->units() != 0) {
            runningSum_ += *docTotal;
            running_ = true;
        }
        QList<Item> line = {Tab{5},  Format(d.value(QStringLiteral("RNumber")), QStringLiteral("######0")),
                            Tab{15}, Format(d.value(QStringLiteral("Date"))),
                            Tab{30}, Format(d.value(QStringLiteral("RecDate"))),
                            Tab{40}, Format(d.value(QStringLiteral("Time")), QStringLiteral("hh:mm AM/PM")),
                            Tab{55}, text(d, QStringLiteral("Type"))};
        for (int k = 0; k < kFees; ++k) line << Tab{85 + 10 * k} << field(fee[k], kAmountMask);
        line << Tab{185} << field(docTotal, kAmountMask) << Tab{195}
             << (paid ? print::printedNumber(asNumber(*paid)) : QString());
        p_.print(line);
        if (running_) {
            const Money shown = runningSum_ < Money() ? Money() - runningSum_ : runningSum_;
            p_.print({Tab{105}, print::printedNumber(asNumber(shown))});
        } else {
            p_.print();
        }
        for (int k = 0; k < kFees; ++k)
            if (fee[k]) column_[k] += *fee[k];
    }

    // The ten amounts of a totals line from column 85 and their sum at 185.
    static void amounts(QList<Item>& line, const std::array<Money, kFees>& v, const QString& mask) {
        Money sum;
        for (int k = 0; k < kFees; ++k) {
            line << Tab{85 + 10 * k} << field(v[k], mask);
            sum += v[k];
        }
        line << Tab{185} << field(sum, mask);
    }

    void totals() {
        pageCheck(in_.laser ? kLaserPageDepth : kDotTotalsDepth);
        p_.print({Tab{5}, kRule});
        p_.print();
        printCaptions({});
        p_.print();
        QList<Item> line = {Tab{5}, QStringLiteral("Total Number of Documents on Report :"), Tab{45},
                            countField(docCount_), Tab{65}, QStringLiteral("Totals for Report")};
        amounts(line, column_, kColumnTotalMask);
        p_.print(line);
        p_.print({Tab{20}, QStringLiteral("  Recorded Documents :"), Tab{45}, countField(recorded_)});
        line = {Tab{65}, QStringLiteral("   Amount Charged")};
        amounts(line, charged_, kSumMask);
        p_.print(line);
        line = {Tab{20}, QStringLiteral("      Other Documents :"), Tab{45}, countField(other_), Tab{65},
                QStringLiteral("      Amount Cash")};
        amounts(line, cash_, kSumMask);
        p_.print(line);
    }

    DirectPrinter& p_;
    Database& db_;
    const ReturnToStatementInput& in_;
    const BoxDateRange& dates_;
    QStringList captions_ = QStringList(kFees);
    std::array<Money, kFees> column_{}, charged_{}, cash_{};
    qint64 docCount_ = 0, recorded_ = 0, other_ = 0;
    Money runningSum_;
    bool running_ = false;
};

}  // namespace

report::Result PrintReturnToStatement(DirectPrinter& p, const ReturnToStatementInput& in, int copies) {
    const BoxDateRange dates = ReadBoxDates(in.startText, in.endText, in.today);
    if (dates.problem) return report::Result::failure(*dates.problem);
    try {
        Database db;
        db.open(joinPath(in.dataPath, kMainFile));
        Statement statement(p, db, in, dates);
        for (int copy = 0; copy < std::max(1, copies); ++copy) statement.printCopy();
    } catch (const DbError& e) {
        p.killDoc();
        return report::Result::failure(e.description());
    }
    return p.endDoc();
}

PrintoutRun RunReturnToStatement(const ReturnToStatementInput& in, const DialogPrinting& s) {
    // A date that is none is told before the printer is asked for.
    const BoxDateRange dates = ReadBoxDates(in.startText, in.endText, in.today);
    if (dates.problem) return {PrintoutRun::Outcome::Failed, *dates.problem, {}};
    const Paper paper = in.laser ? Paper{QPageSize::Legal, QPageLayout::Landscape}
                                 : Paper{QPageSize::FanFoldUS, QPageLayout::Portrait};
    return PrintThroughDialog(s, paper, [&](DirectPrinter& p, int copies) { return PrintReturnToStatement(p, in, copies); });
}

}  // namespace orv::legacy
