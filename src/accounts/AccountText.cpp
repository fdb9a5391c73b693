/*
 * Formats Money amounts as dollar text and reads amounts back from typed text. The three dollar
 * formatters share grouped(), which rounds the magnitude to cents and puts in the thousands
 * commas. They also share negative(), which asks for a minus only when the rounded amount is not
 * zero, so a tiny negative prints as $0.00 and not -$0.00.
 */
#include "AccountText.h"

#include <QRegularExpression>

namespace orv {

namespace {

// Whole dollars with "," between thousands, and the cents, of |m| rounded to cents.
std::pair<QString, QString> grouped(Money m) {
    const int64_t a = m.units() < 0 ? -m.units() : m.units();
    // Units are ten-thousandths, as PlainAmount's divisions by 10000 show, so adding 50 and
    // dividing by 100 rounds half up to cents: 12350 units give 124 cents, so "1" and "24".
    const int64_t cents = (a + 50) / 100;
    QString whole = QString::number(cents / 100);
    // Commas go in from the right every three digits, so "1234567" becomes "1,234,567"; the test i
    // > 0 keeps a comma off the front.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, ',');
    return {whole, QStringLiteral("%1").arg(cents % 100, 2, 10, QChar('0'))};
}

// Uses the same rounding as grouped(), so a negative amount under half a cent counts as not
// negative.
bool negative(Money m) { return (m.units() < 0) && ((-m.units() + 50) / 100 != 0); }

}  // namespace

QString DollarsWithZero(Money m) {
    const auto [whole, cents] = grouped(m);
    return (negative(m) ? QStringLiteral("-$") : QStringLiteral("$")) + whole + '.' + cents;
}

QString DollarsNoZero(Money m) {
    auto [whole, cents] = grouped(m);
    // A zero whole part is dropped, so half a dollar prints as $.50.
    if (whole == QLatin1String("0")) whole.clear();
    return (negative(m) ? QStringLiteral("-$") : QStringLiteral("$")) + whole + '.' + cents;
}

QString GroupedAmount(Money m) {
    const auto [whole, cents] = grouped(m);
    return (negative(m) ? QStringLiteral("-") : QString()) + whole + '.' + cents;
}

QString PlainAmount(const QVariant& column) {
    if (column.isNull()) return {};
    const Money m = Money::fromColumn(column);
    const int64_t a = m.units() < 0 ? -m.units() : m.units();
    QString frac = QStringLiteral("%1").arg(a % 10000, 4, 10, QChar('0'));
    while (frac.endsWith('0')) frac.chop(1);
    QString out = (m.units() < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10000);
    if (!frac.isEmpty()) out += '.' + frac;
    return out;
}

Money LeadingAmount(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?[\\d,]*(?:\\.\\d*)?)"));
    QString lead = re.match(text).captured(1);
    lead.remove(',');
    // A lead with no digits, or one that parse rejects, reads as 0.
    return Money::parse(lead).value_or(Money());
}

std::optional<Money> BoxAmount(const QString& text) {
    if (text.trimmed().isEmpty()) return Money();
    static const QRegularExpression shape(QStringLiteral("^\\s*\\$?\\s*[+-]?(\\d{1,3}(,\\d{3})*|\\d*)(\\.\\d*)?\\s*$"));
    static const QRegularExpression signFirst(QStringLiteral("^\\s*[+-]\\$\\d"));
    // The shape allows a sign after the dollar sign, as in "$-5"; signFirst also admits the form
    // with the sign before it, as in "-$5".
    if (!shape.match(text).hasMatch() && !signFirst.match(text).hasMatch()) return std::nullopt;
    return Money::parse(text);
}

}  // namespace orv
