/*
 * Parses text into whole ten-thousandths and formats those units back as an amount with two
 * decimals.
 */
#include "Money.h"

#include <QRegularExpression>

namespace orv {

std::optional<Money> Money::parse(const QString& input) {
    QString t = input.trimmed();
    t.remove(',');
    t.remove('$');
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = re.match(t);
    // A lone sign or dot, such as "-" or ".", is rejected because both digit groups are empty.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return std::nullopt;
    const int64_t whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong();
    QString frac = m.captured(3);
    int64_t fracUnits = 0;
    if (!frac.isEmpty()) {
        // Only the fifth fraction digit rounds: "1.23456" keeps 2345, sees the 5 and gives 2346,
        // so 12346 units; digits after it are ignored.
        const bool roundUp = frac.size() > 4 && frac.at(4) >= '5';
        frac = frac.left(4).leftJustified(4, '0');
        fracUnits = frac.toLongLong() + (roundUp ? 1 : 0);
    }
    int64_t v = whole * 10000 + fracUnits;
    if (m.captured(1) == QLatin1String("-")) v = -v;
    return Money(v);
}

QString Money::toString2() const {
    const int64_t a = v_ < 0 ? -v_ : v_;
    // Rounds the magnitude to cents, half up: 12345 units give (12345+50)/100 = 124 cents, "1.24".
    // The sign returns only when cents are not zero, so -40 units print "0.00".
    const int64_t cents = (a + 50) / 100;
    return QStringLiteral("%1%2.%3")
        .arg(v_ < 0 && cents != 0 ? QStringLiteral("-") : QString())
        .arg(cents / 100)
        .arg(cents % 100, 2, 10, QChar('0'));
}

}  // namespace orv
