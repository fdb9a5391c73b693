#pragma once
// Blanks at the ends of a text, removed the way the program's texts are
// compared: only the space character counts as a blank.
#include <QString>

namespace orv {

inline QString RTrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

inline QString Trim(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// A text that holds nothing as an empty text: Qt binds a null string as
// Null, and the program writes empty text columns as empty text.
inline QString EmptyIfNull(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

}  // namespace orv
