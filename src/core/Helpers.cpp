/*
 * Reading and formatting helpers shared by the program. LeadingNumberText and Val read typed
 * numbers, and the township and range formatters use them to pad the number part. The default
 * direction letters come from the first TRS row, and the UseTRPrefix preference can drop both
 * prefix and direction. NormalizeDate turns typed date shorthand into MM/dd/yyyy, taking a missing
 * year from the run's clock. The remaining helpers stand alone: marking a document row changed,
 * reading text lines, trimming and quoting values, creating folder chains, JSON arrays for bind
 * values, and small dialog and button helpers.
 */
#include "Helpers.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>

#include "RunContext.h"
#include "platform/Text.h"
#include "Settings.h"

namespace orv {

namespace {
// Only these four count as blanks; any other Unicode space ends a number.
bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

QString LeadingNumberText(const QString& text, qsizetype* end) {
    QString s;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text.at(i))) ++i;
    // One sign is allowed, and only before the first digit; the loop skips blanks after it, so "-
    // 5" reads as "-5".
    if (i < n && (text.at(i) == '-' || text.at(i) == '+')) s += text.at(i++);
    bool digits = false, dot = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (isBlank(c)) continue;
        // Only ASCII digits count; a digit from another script ends the number.
        if (c.isDigit() && c.unicode() < 128) {
            s += c;
            digits = true;
        } else if (c == '.' && !dot) {
            s += c;
            dot = true;
        } else
            break;
    }
    // end is the first character that could not continue the number, past any blanks inside it: "
    // -1 2.5x" gives "-12.5" with end at "x".
    if (end) *end = i;
    // A sign or point with no digit is no number, so "-." gives "".
    return digits ? s : QString();
}

double Val(const QString& text) {
    qsizetype i = 0;
    QString s = LeadingNumberText(text, &i);
    if (s.isEmpty()) return 0.0;
    const qsizetype n = text.size();
    // An exponent: E or D, an optional sign and digits.
    if (i < n && QStringLiteral("EeDd").contains(text.at(i))) {
        qsizetype j = i + 1;
        QString e = QStringLiteral("e");
        while (j < n && isBlank(text.at(j))) ++j;
        if (j < n && (text.at(j) == '-' || text.at(j) == '+')) e += text.at(j++);
        bool expDigits = false;
        for (; j < n; ++j) {
            const QChar c = text.at(j);
            if (isBlank(c)) continue;
            if (!(c.isDigit() && c.unicode() < 128)) break;
            e += c;
            expDigits = true;
        }
        // An exponent letter without digits is ignored, so "2E" reads as 2.
        if (expDigits) s += e;
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    // Gives 0 when the collected text still does not parse as a double.
    return ok ? v : 0.0;
}

QString NumberText(double v) {
    // Whole values below 1e15 in size print with no point or exponent, so 5.0 gives "5"; other
    // values use up to 15 significant digits, as in "12.5" or "1e+20".
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

// nearbyint follows the current rounding mode, which by default rounds to nearest even: 2.5 gives
// 2, 3.5 gives 4 and -2.5 gives -2.
long long RoundHalfEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

namespace {

// Reads the number at the start of work, pads it with zeros and keeps its last digits characters:
// "5N" with 3 gives "0005", then "005"; "123" with 2 gives "23".
QString numberPart(const QString& work, long long digits) {
    if (digits <= 0) return {};
    const QString s = QStringLiteral("000") + NumberText(Val(work));
    return s.right(static_cast<int>(std::min<long long>(digits, s.size())));
}

QString firstTrsLetter(const QString& column, const QString& allowed) {
    // Only the first TRS row by rowid is read. The letter is the last character of the trimmed,
    // upper-cased column, kept only if allowed holds it, so "12n" in Twp gives "N".
    const Row r = run().cnData.first(QStringLiteral("SELECT * FROM TRS ORDER BY rowid LIMIT 1"));
    if (r.isEmpty()) return {};
    const QString v = text(r, column).trimmed().toUpper();
    if (v.isEmpty()) return {};
    const QString last = v.right(1);
    return allowed.contains(last) ? last : QString();
}

// The prefixes are off only when UseTRPrefix is NO in any case; any other value, or none, keeps
// them.
bool prefixOff() { return GetPref(QStringLiteral("UseTRPrefix")).toUpper() == QLatin1String("NO"); }

}  // namespace

QString DefaultTwpDirection() { return firstTrsLetter(QStringLiteral("Twp"), QStringLiteral("NS")); }
QString DefaultRgeDirection() { return firstTrsLetter(QStringLiteral("Rge"), QStringLiteral("EW")); }

// Builds T, the padded number and the direction: with prefixes on, "t5s" with 3 digits gives
// "T005S". A typed N or S replaces the default even with prefixes off, because it is read after
// they are cleared.
QString FormatTwp(const QString& text, int digits) {
    if (text.trimmed().isEmpty()) return {};
    QString prefix = QStringLiteral("T");
    QString direction = DefaultTwpDirection();
    if (prefixOff()) {
        prefix.clear();
        direction.clear();
    }
    QString work = text;
    // A leading T is dropped before the number is read, so "T12" and "12" give the same result.
    if (work.left(1).toUpper() == QLatin1String("T")) work.remove(0, 1);
    const QString last = work.right(1).toUpper();
    if (last == QLatin1String("N") || last == QLatin1String("S")) direction = last;
    return prefix + numberPart(work, digits) + direction;
}

QString FormatRge(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    QString prefix = QStringLiteral("R");
    long long digits = 2;
    // RGELEN sets the number of range digits, rounded half to even; without it two digits are
    // used.
    const QString len = OptionValue(QStringLiteral("RGELEN"));
    if (!len.isEmpty()) digits = RoundHalfEven(Val(len));
    QString direction = DefaultRgeDirection();
    if (prefixOff()) {
        prefix.clear();
        direction.clear();
    }
    QString work = text;
    if (work.left(1).toUpper() == QLatin1String("R")) work.remove(0, 1);
    const QString last = work.right(1).toUpper();
    // A typed E or W is only removed, and the direction comes from the first TRS row (none with
    // prefixes off): "R7W" with a default of "E" gives "R07E".
    if (last == QLatin1String("E") || last == QLatin1String("W")) work.chop(1);
    return prefix + numberPart(work, digits) + direction;
}

namespace {
// Years typed with three or four digits stand as typed; one or two digits pivot at 30, so "05"
// gives 2005 and "75" gives 1975.
int centuryYear(int y, int digitsTyped) {
    if (digitsTyped > 2) return y;
    return y < 30 ? 2000 + y : 1900 + y;
}
bool allDigits(const QString& s) {
    for (QChar c : s)
        if (!(c.isDigit() && c.unicode() < 128)) return false;
    return !s.isEmpty();
}
}  // namespace

// The missing year comes from the run's clock.
QString NormalizeDate(const QString& text) { return NormalizeDate(text, run().clock->today().year()); }

QString NormalizeDate(const QString& text, std::optional<int> thisYear) {
    if (text.isEmpty()) return {};
    int month = 0, day = 0, year = 0;
    // A date without its year and no year to give it is no date.
    const int currentYear = thisYear.value_or(0);
    // Slashed form: month/day with an optional year of one to four digits, then an optional time
    // that is accepted but dropped.
    if (text.contains('/')) {
        static const QRegularExpression re(QStringLiteral(
            "^\\s*(\\d{1,2})/(\\d{1,2})(?:/(\\d{1,4}))?"
            "(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?(?:\\s*(?:[AaPp][Mm]))?)?\\s*$"));
        const auto m = re.match(text);
        if (!m.hasMatch()) return {};
        month = m.captured(1).toInt();
        day = m.captured(2).toInt();
        if (m.captured(3).isEmpty())
            year = currentYear;
        else
            year = centuryYear(m.captured(3).toInt(), m.captured(3).size());
        // Rejects a three-digit year below 100 such as "099", and a missing year when none was
        // given.
        if (year < 100) return {};
    } else {
        // Without slashes, only digit runs of 4 (mmdd), 6 (mmddyy) or 8 (mmddyyyy) are read, so
        // "010305" gives "01/03/2005".
        if (!allDigits(text)) return {};
        switch (text.size()) {
        case 4:
            month = text.mid(0, 2).toInt();
            day = text.mid(2, 2).toInt();
            year = currentYear;
            break;
        case 6:
            month = text.mid(0, 2).toInt();
            day = text.mid(2, 2).toInt();
            year = centuryYear(text.mid(4, 2).toInt(), 2);
            break;
        case 8:
            month = text.mid(0, 2).toInt();
            day = text.mid(2, 2).toInt();
            year = text.mid(4, 4).toInt();
            break;
        default: return {};
        }
    }
    const QDate d(year, month, day);
    // QDate rejects impossible days such as 02/30, and the year check covers every branch.
    if (!d.isValid() || year < 100) return {};
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

bool MarkDocChanged(const QString& rnumber) {
    Database& db = run().cnData;
    // Only the first document row with that number (lowest rowid) is marked; the result is false
    // when no row has it.
    const QVariant id = db.scalar(
        QStringLiteral("SELECT rowid FROM document WHERE RNumber = ? ORDER BY rowid LIMIT 1"), {rnumber});
    if (id.isNull()) return false;
    db.exec(QStringLiteral("UPDATE document SET CngSent = 'C' WHERE rowid = ?"), {id});
    return true;
}

QStringList ReadTextLines(const QString& path) {
    QStringList lines;
    QFile f(path);
    // A missing path, or a folder, gives an empty list rather than an error; a file that cannot be
    // opened throws.
    if (!QFileInfo(path).isFile()) return lines;
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Permission denied: %1").arg(path).toStdString());
    // Each byte is read as one Latin-1 character.
    const QString all = QString::fromLatin1(f.readAll());
    // A line ends at a carriage return with or without a line feed, or at a
    // line feed alone (files written on this platform).
    static const QRegularExpression eol(QStringLiteral("\r\n|\r|\n"));
    // CR LF is tried first so it counts as one break. Every empty line is dropped, blank lines in
    // the middle too.
    for (const QString& line : all.split(eol))
        if (!line.isEmpty()) lines << line;
    return lines;
}

QString StripLeading(const QVariant& value, const QString& ch) {
    if (value.isNull()) return {};
    QString s = value.toString();
    // Only a one-character ch is stripped, every leading copy of it, so "0012" with "0" gives
    // "12"; any other ch leaves the value only trimmed.
    if (ch.size() == 1) {
        int i = 0;
        while (i < s.size() && s.at(i) == ch.at(0)) ++i;
        s = s.mid(i);
    }
    return Trim(s);
}

QString FlattenText(const QVariant& value) {
    if (value.isNull()) return {};
    // Only CR LF pairs become spaces; a lone CR or LF stays.
    return Trim(value.toString()).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString SqlQuote(const QVariant& value) {
    if (value.isNull()) return {};
    // Doubles each single quote for use inside an SQL literal; the quotes around the literal are
    // not added.
    return value.toString().replace('\'', QStringLiteral("''"));
}

bool MakeFolders(const QString& input) {
    try {
        QString path = input;
        // The trailing slash lets the loop below treat the last level like every other one.
        if (!path.endsWith('/')) path += '/';
        // Only a full path below the root: not the root alone, not a network
        // path ("//server/share"), not a relative path.
        if (path.size() <= 1 || !path.startsWith('/') || path.startsWith(QLatin1String("//"))) return false;
        // Each slash after the first ends one level, and levels are made from the top down: "/a/b"
        // makes "/a/", then "/a/b/". Existing levels are skipped. A failed mkdir returns false and
        // leaves the levels made before it in place.
        for (int i = 1; i < path.size(); ++i) {
            if (path.at(i) != '/') continue;
            const QString level = path.left(i + 1);
            QFileInfo fi(level);
            if (fi.isDir()) continue;
            if (!QDir().mkdir(level)) return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

QString JsonArray(const QList<qint64>& values) {
    QJsonArray a;
    for (qint64 v : values) a.append(v);
    // Compact output with no spaces, such as "[1,2,3]" or "["a","b"]".
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

QString JsonArray(const QStringList& values) {
    QJsonArray a;
    for (const QString& v : values) a.append(v);
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

QString BrowseFolder(const QString& prompt, QWidget* owner) { return run().dialogs->browseFolder(owner, prompt); }

void NotYetImplemented() {
    MsgBox(QStringLiteral("Not yet implemented."), MsgButtons::OK, MsgIcon::Information, kAppTitle);
}

void FitCaption(QAbstractButton* button, int room) {
    QFont f = button->font();
    const QString text = button->text();
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(text) > room) f.setPointSizeF(f.pointSizeF() - 0.5);
    button->setFont(f);
}

}  // namespace orv
