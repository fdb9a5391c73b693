/*
 * Fee amounts are read from box texts into Money, summed, and written back in the window's forms.
 * Fee schedule rows are read by position and priced against a page count. ReadAmount is the parser
 * behind Sum and DisplayText: plain digits with an optional point take a fast path, while signs,
 * dollar signs, commas and parentheses go through a regular expression.
 */
#include "FeeLines.h"

#include <QLocale>
#include <QRegularExpression>

#include "core/Helpers.h"
#include "platform/Database.h"

namespace orv::FeeLines {

namespace {
constexpr int kMaxWholeDigits = 13;
}  // namespace

Money AmountOf(const QString& box) { return Money::parse(LeadingNumberText(box)).value_or(Money()); }

std::optional<Money> ReadAmount(const QString& box) {
    // Blanks, tabs and line breaks are dropped (other spaces, such as the
    // no-break space, are not).
    QString t = box;
    t.removeIf([](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); });
    if (t.isEmpty()) return Money();
    // Digits with cents or without, as the window and the store write
    // amounts, are read without the expression below.
    {
        const qsizetype dot = t.indexOf(u'.');
        bool plain = true;
        // Plain means every character is a digit except at the first point; a second point ends
        // it.
        for (qsizetype i = 0; i < t.size() && plain; ++i) plain = i == dot || (t[i] >= u'0' && t[i] <= u'9');
        if (plain) {
            const qsizetype whole = dot < 0 ? t.size() : dot;
            if (t.size() == 1 && dot == 0) return std::nullopt;   // "."
            if (whole > kMaxWholeDigits) return std::nullopt;
            int64_t units = 0;
            for (qsizetype i = 0; i < whole; ++i) units = units * 10 + (t[i].unicode() - u'0');
            // Four places kept, rounded half up on the fifth.
            int64_t fraction = 0;
            for (qsizetype i = 1; i <= 4; ++i) {
                const qsizetype at = whole + i;
                fraction = fraction * 10 + (dot >= 0 && at < t.size() ? t[at].unicode() - u'0' : 0);
            }
            // Example: "2.123456" keeps 1234, and the fifth digit 5 lifts it to 1235. A fraction
            // that reaches 10000 simply adds one whole unit.
            if (dot >= 0 && whole + 5 < t.size() && t[whole + 5] >= u'5') ++fraction;
            return Money::fromUnits(units * 10000 + fraction);
        }
    }
    bool negative = false;
    if (t.startsWith('(') && t.endsWith(')')) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    // A sign, then a dollar sign, then digits grouped by commas or not, and
    // the cents; or the dollar sign first.
    static const QRegularExpression re(
        QStringLiteral("^([+-]?)\\$?([+-]?)(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?$"));
    const auto m = re.match(t);
    // The text must match and give digits before or after the point, so "$" or "-." alone is no
    // amount.
    if (!m.hasMatch() || (m.captured(3).isEmpty() && m.captured(4).isEmpty())) return std::nullopt;
    if (!m.captured(1).isEmpty() && !m.captured(2).isEmpty()) return std::nullopt;
    if (negative && !(m.captured(1) + m.captured(2)).isEmpty()) return std::nullopt;
    QString plain = m.captured(3).remove(',');
    // Ten lines of the largest amount still add up exactly.
    if (plain.size() > kMaxWholeDigits) return std::nullopt;
    if (!m.captured(4).isEmpty()) plain += '.' + m.captured(4);
    std::optional<Money> v = Money::parse(plain);
    if (!v) return std::nullopt;
    // Example: "-$1,516.50" parses "1516.50" and takes it from zero.
    if (negative || m.captured(1) == QLatin1String("-") || m.captured(2) == QLatin1String("-")) return Money() - *v;
    return v;
}

Money Sum(const Texts& boxes) {
    Money sum;
    for (const QString& b : boxes) sum += ReadAmount(b).value_or(Money());
    return sum;
}

QString TotalText(Money m) { return m.toString2(); }

QString MoneyText(Money m) {
    QString s = m.toString2();
    // Only a lone leading zero goes: "10.50" stays as it is, and "-0.50" loses the character after
    // the minus.
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

QString DisplayText(const QString& box) {
    if (box.isEmpty()) return box;
    const std::optional<Money> m = ReadAmount(box);
    if (!m) return box;
    const QString plain = m->toString2();
    const bool negative = plain.startsWith('-');
    const QString digits = negative ? plain.mid(1) : plain;
    const qsizetype dot = digits.indexOf('.');
    QString whole = digits.left(dot);
    // Commas go in from the right every three digits. For "1516" one comma is inserted at 1,
    // giving "1,516", so "-1516.50" shows as "($1,516.50)".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, ',');
    const QString shown = '$' + whole + digits.mid(dot);
    return negative ? '(' + shown + ')' : shown;
}

namespace {

std::optional<Money> moneyColumn(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return Money::fromColumn(v);
}

}  // namespace

Rate ReadRate(Database& db, int line) {
    Rate r;
    const Row row = db.first(QStringLiteral("SELECT Charge, Formula FROM charges ORDER BY rowid LIMIT 1 OFFSET ?"),
                             {line - 1});
    if (row.isEmpty()) return r;
    r.exists = true;
    r.charge = moneyColumn(row.value(QStringLiteral("Charge")));
    r.formula = moneyColumn(row.value(QStringLiteral("Formula")));
    return r;
}

std::optional<Money> Price(const Rate& rate, const QString& pagesText) {
    const Money pages = AmountOf(pagesText);
    if (pages <= Money()) return std::nullopt;
    if (!rate.exists) return Money();
    if (!rate.charge || !rate.formula) return std::nullopt;
    // (P − 1) × F in ten-thousandths, rounded half away from zero.
    const __int128 product = __int128(pages.units() - 10000) * rate.formula->units();
    const __int128 half = product < 0 ? -5000 : 5000;
    const int64_t extra = int64_t((product + half) / 10000);
    return *rate.charge + Money::fromUnits(extra);
}

}  // namespace orv::FeeLines
