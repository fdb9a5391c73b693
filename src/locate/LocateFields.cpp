/*
 * Reshapes criteria box text into stored forms: dates through NormalizeDate, recording and block
 * numbers by left-padding with zeros, padded fields through ZeroPad.
 */
#include "locate/LocateFields.h"

#include "core/Helpers.h"
#include "core/Settings.h"
#include "entry/EntryFields.h"

namespace orv::locate {

namespace {
bool digitsOnly(const QString& s) {
    for (QChar c : s)
        if (!(c.isDigit() && c.unicode() < 128)) return false;
    return !s.isEmpty();
}
}  // namespace

QString DateBoxText(const QString& text, int currentYear) {
    QString t = text;
    // "0315" becomes 10 characters with the year added, so the 6-character rule below never sees
    // it.
    if (t.size() == 4) t = t.mid(0, 2) + '/' + t.mid(2, 2) + '/' + QString::number(currentYear);
    if (t.size() == 6) t = t.mid(0, 2) + '/' + t.mid(2, 2) + '/' + t.mid(4, 2);
    // Digits alone are no date here: only the two short forms are cut.
    if (digitsOnly(t)) return t;
    const QString date = NormalizeDate(t, currentYear);
    return date.isEmpty() ? t : date;
}

QString RecordingNumberText(const QString& text, int length) {
    if (text.isEmpty()) return text;
    // Trimming comes after the empty test, so blanks alone give all zeros; a longer number keeps
    // its last digits: "1234567" at 6 gives "234567".
    return (QStringLiteral("0000000000") + text.trimmed()).right(length);
}

QString PaddedText(const QString& text, int width) { return ZeroPad(text, width); }

QString BlockText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() >= 3) return text;
    return (QStringLiteral("000") + trimmed).right(3);
}

}  // namespace orv::locate
