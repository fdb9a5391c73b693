#include "FeeLines.h"

namespace orv::FeeLines {

Money AmountOf(const QString& box) {
    auto isBlank = [](QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    QString number;
    qsizetype i = 0;
    const qsizetype n = box.size();
    while (i < n && isBlank(box.at(i))) ++i;
    if (i < n && (box.at(i) == '-' || box.at(i) == '+')) number += box.at(i++);
    bool dot = false;
    for (; i < n; ++i) {
        const QChar c = box.at(i);
        if (isBlank(c)) continue;
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == '.' && !dot) {
            number += c;
            dot = true;
        } else {
            break;
        }
    }
    return Money::parse(number).value_or(Money());
}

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
