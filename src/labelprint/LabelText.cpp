/*
 * Turns box texts into the numbers, counts, times, dates and page texts that the labels print.
 * Numbers are read by Val. Dates are read in four fixed formats and written with United States
 * English month names. Page texts are padded with zeros back to the width of the page text they
 * came from.
 */
#include "LabelText.h"

#include <QLocale>
#include <QTime>
#include <cmath>

#include "core/Helpers.h"

namespace orv::labels {

double BoxNumber(const QString& text) { return Val(text); }

int BoxCount(const QString& text) {
    const double v = Val(text);
    // "2.5" counts 2; anything below 1 counts 0, and counts are capped at one million.
    if (v < 1) return 0;
    return v > 1e6 ? 1000000 : static_cast<int>(std::floor(v));
}

QString NumText(double v) { return v < 0 ? NumberText(v) : QStringLiteral(" ") + NumberText(v); }

namespace {
QDate readDate(const QString& text) {
    const QString t = text.trimmed();
    // The formats are tried in order and the first valid one wins. "7/4/2003" fails "MM/dd/yyyy"
    // and matches "M/d/yyyy".
    for (const char* f : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", "MM-dd-yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return d;
    }
    return {};
}
QString english(const QDate& d, const char* pattern) {
    return d.isValid() ? QLocale(QLocale::English, QLocale::UnitedStates).toString(d, QLatin1String(pattern)) : QString();
}
QString padded(long long n, qsizetype width) {
    const QString digits = QString::number(n);
    // 12 at width 4 gives "0012". Negative numbers and numbers already as wide as the width are
    // left unpadded.
    return n >= 0 && digits.size() < width ? QString(width - digits.size(), QLatin1Char('0')) + digits : digits;
}
}  // namespace

QString MaskTime(const QString& text) {
    // Upper-casing lets "2:05 pm" match the AP formats. "14:05" comes out as "02:05 PM".
    const QString t = text.trimmed().toUpper();
    const QLocale c = QLocale::c();
    for (const char* f : {"h:mm:ss AP", "h:mm AP", "h:mm:ssAP", "h:mmAP", "H:mm:ss", "H:mm"}) {
        const QTime time = c.toTime(t, QLatin1String(f));
        if (time.isValid()) return c.toString(time, QStringLiteral("hh:mm AP"));
    }
    return {};
}

QString LongDate(const QString& text) { return english(readDate(text), "MMMM dd, yyyy"); }
QString LongDateShortDay(const QString& text) { return english(readDate(text), "MMMM d, yyyy"); }

QString LastPageText(const QString& page, const QString& pageCount) {
    const double p = Val(page), n = Val(pageCount);
    if (!(p > 0 && n > 0)) return {};
    // A page "0010" with a count "3" gives 10 + 3 - 1 = 12, padded to "0012".
    return padded(static_cast<long long>(std::llround(p + n - 1)), page.size());
}

QString CopyPageText(const QString& page, int copy) {
    if (page.isEmpty()) return {};
    return padded(static_cast<long long>(std::llround(Val(page))) + copy - 1, page.size());
}

}  // namespace orv::labels
