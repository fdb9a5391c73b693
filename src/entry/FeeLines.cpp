#include "FeeLines.h"

#include "core/Helpers.h"

namespace orv::FeeLines {

Money AmountOf(const QString& box) { return Money::parse(LeadingNumberText(box)).value_or(Money()); }

Money Sum(const Texts& boxes) {
    Money sum;
    for (const QString& b : boxes) sum += AmountOf(b);
    return sum;
}

QString TotalText(Money m) { return m.toString2(); }

QString PaidText(Money m) {
    QString s = m.toString2();
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

}  // namespace orv::FeeLines
