/*
 * Turns what a clerk types into a date, time, zero-padded number or section box into the text the
 * window keeps. ReadDateEntry gives digit-only short forms their slashes and year before
 * NormalizeDate reads them. ReadTimeEntry tries a twelve-hour form first, then a 24-hour afternoon
 * form, and otherwise chooses AM or PM from the hour alone.
 */
#include "EntryFields.h"

#include <QRegularExpression>

#include "core/Helpers.h"
#include "platform/Text.h"

namespace orv {

namespace {

// Only ASCII digits count, so digits of other scripts are refused; an empty text is not digits.
bool digitsOnly(const QString& s) {
    for (QChar c : s)
        if (!(c.isDigit() && c.unicode() < 128)) return false;
    return !s.isEmpty();
}

// "h:mm AM", "hh:mm pm", "7 PM", "7:30p.m." into "hh:mm AM"; nullopt for
// anything else, an hour outside 1 to 12 or minutes outside 0 to 59.
std::optional<QString> twelveHourTime(const QString& s) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})(?::(\\d{2}))?\\s*([AaPp])\\.?\\s*[Mm]\\.?\\s*$"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return std::nullopt;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    if (hour < 1 || hour > 12 || minute > 59) return std::nullopt;
    const bool pm = m.captured(3).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(pm ? QStringLiteral("PM") : QStringLiteral("AM"));
}

// "14:30" or "14" on the 24-hour clock (hours 13 to 23) into "02:30 PM".
std::optional<QString> afternoonTime(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^(\\d{2})(?::(\\d{2}))?$"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return std::nullopt;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    if (hour < 13 || hour > 23 || minute > 59) return std::nullopt;
    return QStringLiteral("%1:%2 PM").arg(hour - 12, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

}  // namespace

DateEntry ReadDateEntry(const QString& typed, int currentYear) {
    DateEntry e;
    e.text = typed;
    if (typed.isEmpty()) return e;
    if (digitsOnly(typed)) {
        switch (typed.size()) {
        // "1201" becomes "12/01/" followed by currentYear; six digits keep a two-digit year for
        // NormalizeDate to read; any other digit count stays as typed and, having no slash, reads
        // as no date.
        case 4: e.text = typed.left(2) + '/' + typed.mid(2, 2) + '/' + QString::number(currentYear); break;
        case 6: e.text = typed.left(2) + '/' + typed.mid(2, 2) + '/' + typed.mid(4, 2); break;
        case 8: e.text = typed.left(2) + '/' + typed.mid(2, 2) + '/' + typed.mid(4, 4); break;
        default: break;
        }
    }
    // The text as it now stands is read as a date (a text without a slash
    // that is no short form reads as none).
    const QString date = e.text.contains('/') ? NormalizeDate(e.text, currentYear) : QString();
    if (!date.isEmpty()) {
        e.text = date;
        e.valid = true;
    }
    return e;
}

std::optional<QString> ReadTimeEntry(const QString& typed) {
    QString s = typed.trimmed();
    if (s.isEmpty()) return std::nullopt;
    if (s.contains(QLatin1String("am"), Qt::CaseInsensitive) || s.contains(QLatin1String("pm"), Qt::CaseInsensitive))
        if (auto t = twelveHourTime(s)) return t;
    // With the colons gone, "730" becomes "07:30" and "1430" becomes "14:30", which afternoonTime
    // turns into "02:30 PM".
    s.remove(':');
    if (s.size() == 3) s = QStringLiteral("0") + s.left(1) + ':' + s.mid(1, 2);
    else if (s.size() == 4) s = s.left(2) + ':' + s.mid(2, 2);
    if (auto t = afternoonTime(s)) return t;
    // An hour below 7, or 12, is taken as afternoon: "0530" gives "05:30 PM", "12" gives "12:00
    // PM", "0930" gives "09:30 AM"; an hour of 0 or above 12 still fails in twelveHourTime.
    const int hour = int(Val(s.left(2)));
    s += (hour < 7 || hour == 12) ? QStringLiteral(" PM") : QStringLiteral(" AM");
    return twelveHourTime(s);
}

// An empty text, or one already at least `width` long, is returned untouched; otherwise it is
// trimmed and padded with zeros on the left, so "7" at width 3 gives "007".
QString ZeroPad(const QString& text, int width) {
    if (text.isEmpty() || text.size() >= width) return text;
    return (QString(width, QLatin1Char('0')) + Trim(text)).right(width);
}

QString SectionText(const QString& text) {
    // Two blanks stay as they are; otherwise "5" becomes "05", "a" becomes "0A", and "5 " keeps
    // its length, so it is not padded and its trailing blank is trimmed, leaving "5".
    if (text.isEmpty() || text == QLatin1String("  ")) return text;
    return RTrim(ZeroPad(text, 2).toUpper());
}

}  // namespace orv
