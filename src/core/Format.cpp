/*
 * Formats numbers, money and dates through masks, and reads stored date and time texts. Format
 * picks a path from the value. Numbers become ten-thousandths and go through a parsed number mask.
 * Dates and times are read into a calendar day and clock time and go through a tokenized date
 * mask. Anything else prints as its own text. Parsed masks are kept per thread in a short list of
 * recent masks, so a report that repeats a mask on every row parses it once.
 */
#include "Format.h"

#include <cmath>
#include <deque>

#include "core/Helpers.h"

namespace orv {

namespace {

// Indexed by month() minus one, and kDays by dayOfWeek() minus one, with Monday as 1; the short
// forms are the first three characters.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// A mask split into its sections at ';' outside quotes and escapes.
QStringList sections(const QString& mask) {
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        // A quote toggles quoting and stays in the section, so readNumberSection later reads the
        // quoted text as a literal.
        if (c == QLatin1Char('"')) quoted = !quoted;
        // An escape keeps both the backslash and the next character, so an escaped ';' does not
        // split the mask.
        if (!quoted && c == QLatin1Char('\\') && i + 1 < mask.size()) {
            cur += c;
            cur += mask.at(++i);
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last section is always added, so a mask without ';' gives one section and an empty mask
    // gives one empty section.
    out << cur;
    return out;
}

// One number section read: the literal text around its digit pattern and
// what the pattern asks for.
struct NumberSection {
    QString prefix, suffix;
    bool dot = false;      // the pattern has a decimal point
    bool group = false;    // thousands separated by commas
    int minInt = 0;        // whole digits always shown
    int decimals = 0;      // digits after the point
    int minFrac = 0;       // of them always shown
};

// Walks the section once. Text before the first digit pattern goes to prefix, the pattern collects
// '#', '0', '.' and ',', and everything after it goes to suffix. Example: "$#,##0.00" gives prefix
// "$", grouping, minInt 1, decimals 2 and minFrac 2.
NumberSection readNumberSection(const QString& sec) {
    // Literal pieces before and after the digit pattern.
    QString prefix, suffix, pattern;
    bool inPattern = false, after = false;
    for (qsizetype i = 0; i < sec.size(); ++i) {
        const QChar c = sec.at(i);
        const bool digit = c == QLatin1Char('#') || c == QLatin1Char('0');
        const bool punct = c == QLatin1Char('.') || c == QLatin1Char(',');
        QString lit;
        if (c == QLatin1Char('\\')) {
            if (i + 1 < sec.size()) lit = sec.at(++i);
        } else if (c == QLatin1Char('"')) {
            const qsizetype e = sec.indexOf(QLatin1Char('"'), i + 1);
            lit = sec.mid(i + 1, (e < 0 ? sec.size() : e) - i - 1);
            // An unclosed quote takes the rest of the section; otherwise i is left on the closing
            // quote and the loop's increment steps past it.
            i = e < 0 ? sec.size() : e;
        } else if (digit || (punct && (inPattern || (i + 1 < sec.size() && (sec.at(i + 1) == QLatin1Char('#') ||
                                                                              sec.at(i + 1) == QLatin1Char('0')))))) {
            // Once the pattern has ended, any later '#' or '0' is kept as suffix text, so only the
            // first run of pattern characters counts.
            if (!after) {
                inPattern = true;
                pattern += c;
                continue;
            }
            lit = c;
        } else {
            lit = c;
        }
        if (inPattern) {
            inPattern = false;
            after = true;
        }
        (after ? suffix : prefix) += lit;
    }
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    const QString intPat = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPat = dot < 0 ? QString() : pattern.mid(dot + 1);
    NumberSection out;
    out.prefix = prefix;
    out.suffix = suffix;
    out.dot = dot >= 0;
    out.group = intPat.contains(QLatin1Char(','));
    out.minInt = int(intPat.count(QLatin1Char('0')));
    out.decimals = int(fracPat.count(QLatin1Char('0')) + fracPat.count(QLatin1Char('#')));
    // minFrac counts up to the last '0' of the fraction, so "0.0#" always shows one decimal and
    // "0.#0" always shows two.
    out.minFrac = int(fracPat.lastIndexOf(QLatin1Char('0')) + 1);
    return out;
}

// A non-negative amount in ten-thousandths through one number section.
QString numberSection(const NumberSection& ns, qint64 units) {
    const bool group = ns.group;
    const int minInt = ns.minInt, decimals = ns.decimals, minFrac = ns.minFrac;
    // Round to the decimals, a half away from zero.
    qint64 scaled;
    // Units are ten-thousandths, so four decimals need no rounding and more decimals only
    // multiply. Fewer decimals divide after adding half the divisor: 12345 units with two decimals
    // gives (12345+50)/100 = 123, so whole 1 and frac 23.
    if (decimals >= 4) {
        scaled = units;
        for (int i = 4; i < decimals; ++i) scaled *= 10;
    } else {
        qint64 div = 1;
        for (int i = decimals; i < 4; ++i) div *= 10;
        scaled = (units + div / 2) / div;
    }
    qint64 pow10 = 1;
    for (int i = 0; i < decimals; ++i) pow10 *= 10;
    const qint64 whole = scaled / pow10;
    const qint64 frac = scaled % pow10;

    // A zero whole part prints no digit unless minInt asks for zeros: 0.5 under "#.00" gives
    // ".50", and under "0.00" gives "0.50".
    QString intStr = whole == 0 ? QString() : QString::number(whole);
    while (intStr.size() < minInt) intStr.prepend(QLatin1Char('0'));
    if (group)
        for (qsizetype i = intStr.size() - 3; i > 0; i -= 3) intStr.insert(i, QLatin1Char(','));
    // The fraction is left-padded to the decimals, and then trailing zeros beyond minFrac are
    // dropped: frac 50 under "0.0#" prints "5".
    QString fracStr = decimals > 0 ? QString::number(frac).rightJustified(decimals, QLatin1Char('0')) : QString();
    while (fracStr.size() > minFrac && fracStr.endsWith(QLatin1Char('0'))) fracStr.chop(1);
    QString num = intStr;
    // The point prints whenever the pattern has one, even when every fraction digit was dropped: 1
    // under "0.#" gives "1.".
    if (ns.dot) num += QLatin1Char('.') + fracStr;
    return ns.prefix + num + ns.suffix;
}

// The last masks read, each as `read` made it: a report prints its few masks
// on every row.
template <class Mask, class Read> const Mask& keptMask(const QString& mask, Read read) {
    // Each thread keeps its own list, so no lock is taken. A deque keeps references to other
    // elements through push_back and pop_front, so a returned mask stays usable until 16 newer
    // masks push it out.
    thread_local std::deque<Mask> known;
    for (const Mask& m : known)
        if (m.mask == mask) return m;
    if (known.size() >= 16) known.pop_front();
    known.push_back(read(mask));
    return known.back();
}

// A number mask read into its sections (positive, negative, zero).
struct NumberMask {
    QString mask;
    QList<NumberSection> sections;
    QList<bool> empty;   // the section's text is empty
};

const NumberMask& readNumberMask(const QString& mask) {
    return keptMask<NumberMask>(mask, [](const QString& text) {
        NumberMask m;
        m.mask = text;
        for (const QString& sec : sections(text)) {
            m.sections << readNumberSection(sec);
            m.empty << sec.isEmpty();
        }
        return m;
    });
}

// A zero uses the third section when there is one. A negative uses the second section when it is
// present and non-empty, printing the absolute value with no sign. Anything else uses the first
// section, with '-' added for a negative: -5 under "0;(0)" gives "(5)", and under "0;" gives "-5".
QString formatUnits(qint64 units, const QString& mask) {
    const NumberMask& s = readNumberMask(mask);
    const bool neg = units < 0;
    const qint64 abs = neg ? -units : units;
    if (units == 0 && s.sections.size() >= 3) return numberSection(s.sections.at(2), 0);
    if (neg && s.sections.size() >= 2 && !s.empty.at(1)) return numberSection(s.sections.at(1), abs);
    const QString t = numberSection(s.sections.at(0), abs);
    return neg ? QStringLiteral("-") + t : t;
}

bool isNumberMask(const QString& mask) {
    // Any '#' or '0' anywhere, even inside quotes, makes a number mask; Format treats every other
    // non-empty mask as a date mask.
    return mask.contains(QLatin1Char('#')) || mask.contains(QLatin1Char('0'));
}

// General form of a number: the shortest decimal text.
QString generalUnits(qint64 units) {
    QString t = QString::number(std::llabs(units) / 10000);
    qint64 frac = std::llabs(units) % 10000;
    // Up to four decimals with trailing zeros removed, and no point for a whole number: 12500
    // units gives "1.25", and 20000 gives "2".
    if (frac) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        t += QLatin1Char('.') + f;
    }
    return units < 0 ? QStringLiteral("-") + t : t;
}

// A date mask read into its tokens: runs of letters, AM/PM forms, quoted and
// escaped literals.
struct DateTok {
    QString text;
    // Literal text prints as it stands; otherwise this is a field such as "mm" or an AM/PM form.
    bool literal;
};
struct DateMask {
    QString mask;
    QList<DateTok> toks;
    bool twelve = false;   // an AM/PM form makes hours 1 to 12
};

// AM/PM forms are matched first, case-insensitively, and keep the mask's case. A run of one field
// letter (d, m, y, h, n or s in either case) becomes one lowercased token, so "MMM" and "mmm" read
// alike. Any other character becomes a one-character literal.
DateMask tokenize(const QString& mask) {
    using Tok = DateTok;
    QList<Tok> toks;
    bool twelve = false;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('\\')) {
            // A trailing backslash gives an empty literal, and the step past the end finishes the
            // scan.
            toks << Tok{i + 1 < mask.size() ? QString(mask.at(i + 1)) : QString(), true};
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype e = mask.indexOf(QLatin1Char('"'), i + 1);
            toks << Tok{mask.mid(i + 1, (e < 0 ? mask.size() : e) - i - 1), true};
            // An unclosed quote takes the rest of the mask as literal text.
            i = e < 0 ? mask.size() : e + 1;
            continue;
        }
        const QString rest = mask.mid(i);
        bool matched = false;
        for (const char* ap : {"AM/PM", "A/P", "AMPM"})
            if (rest.startsWith(QLatin1String(ap), Qt::CaseInsensitive)) {
                toks << Tok{rest.left(qsizetype(strlen(ap))), false};
                i += qsizetype(strlen(ap));
                // An AM/PM form anywhere in the mask puts every hour token of that mask on a
                // 12-hour clock.
                twelve = true;
                matched = true;
                break;
            }
        if (matched) continue;
        const QChar lc = c.toLower();
        if (QStringLiteral("dmyhns").contains(lc)) {
            qsizetype j = i;
            while (j < mask.size() && mask.at(j).toLower() == lc) ++j;
            toks << Tok{mask.mid(i, j - i).toLower(), false};
            i = j;
            continue;
        }
        toks << Tok{QString(c), true};
        ++i;
    }
    return DateMask{mask, toks, twelve};
}

const DateMask& readDateMask(const QString& mask) { return keptMask<DateMask>(mask, tokenize); }

// Prints tokens in order, literals as they stand and fields from the date or time: "mmm d, yyyy"
// on the fifth of March prints "Mar 5, " followed by the four-digit year.
QString formatDate(const QDate& d, const QTime& t, const QString& mask) {
    const DateMask& dm = readDateMask(mask);
    const QList<DateTok>& toks = dm.toks;
    const bool twelve = dm.twelve;
    using Tok = DateTok;
    QString out;
    // True when token k exists and is a field starting with ch; used to look past literals at the
    // neighbouring fields.
    auto isKind = [&](int k, QChar ch) { return k >= 0 && k < toks.size() && !toks[k].literal && toks[k].text.at(0) == ch; };
    for (int k = 0; k < toks.size(); ++k) {
        const Tok& tk = toks.at(k);
        if (tk.literal) {
            out += tk.text;
            continue;
        }
        const QString& s = tk.text;
        const QChar c = s.at(0);
        const int n = int(s.size());
        if (s.compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0 ||
            s.compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            const bool pm = t.hour() >= 12;
            QString ap = pm ? QStringLiteral("PM") : QStringLiteral("AM");
            // The case of the mask's first letter sets the output's case: "am/pm" prints "pm", and
            // "AM/PM" prints "PM".
            if (s.at(0).isLower()) ap = ap.toLower();
            out += ap;
        } else if (s.compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            QString ap = t.hour() >= 12 ? QStringLiteral("P") : QStringLiteral("A");
            if (s.at(0).isLower()) ap = ap.toLower();
            out += ap;
        } else if (c == QLatin1Char('d')) {
            // One to four or more d's print the day, the zero-padded day, the short weekday name
            // or the full weekday name.
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += QString::number(d.day()).rightJustified(2, QLatin1Char('0'));
            else if (n == 3) out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]).left(3);
            else out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]);
        } else if (c == QLatin1Char('m')) {
            // Minutes after an hour or before a second; a month otherwise.
            int prev = k - 1, next = k + 1;
            while (prev >= 0 && toks[prev].literal) --prev;
            while (next < toks.size() && toks[next].literal) ++next;
            // Only one- or two-letter m runs can be minutes, and literals between tokens are
            // skipped, so "hh:mm" prints minutes while "mmm" after an hour still prints a month
            // name.
            if (n <= 2 && (isKind(prev, QLatin1Char('h')) || isKind(next, QLatin1Char('s')))) {
                out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, QLatin1Char('0'));
            } else if (n == 1) {
                out += QString::number(d.month());
            } else if (n == 2) {
                out += QString::number(d.month()).rightJustified(2, QLatin1Char('0'));
            } else if (n == 3) {
                out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
            } else {
                out += QString::fromLatin1(kMonths[d.month() - 1]);
            }
        } else if (c == QLatin1Char('y')) {
            // One or two y's give the last two digits of the year, zero-padded; three or more give
            // the full year.
            if (n <= 2) out += QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'));
            else out += QString::number(d.year());
        } else if (c == QLatin1Char('h')) {
            int h = t.hour();
            // With an AM/PM form in the mask, hours 0 and 12 print as 12, and 13 to 23 print as 1
            // to 11.
            if (twelve) h = h % 12 == 0 ? 12 : h % 12;
            out += n == 1 ? QString::number(h) : QString::number(h).rightJustified(2, QLatin1Char('0'));
        } else if (c == QLatin1Char('n')) {
            // n is always minutes and needs no neighbour check.
            out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, QLatin1Char('0'));
        } else if (c == QLatin1Char('s')) {
            out += n == 1 ? QString::number(t.second()) : QString::number(t.second()).rightJustified(2, QLatin1Char('0'));
        }
    }
    return out;
}

// Money keeps its own units, integers are multiplied by 10000, and doubles are rounded to the
// nearest unit; any other type, numeric text included, gives no units.
std::optional<qint64> unitsOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().units();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return v.toLongLong() * 10000;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Non-finite doubles and magnitudes above 9e14 give nothing, which keeps d * 10000 inside
        // the qint64 range.
        if (!std::isfinite(d) || std::fabs(d) > 9e14) return std::nullopt;
        return qint64(std::llround(d * 10000.0));
    }
    default: break;
    }
    return std::nullopt;
}

}  // namespace

namespace {

// Reads `min` to `max` ASCII digits at s[i] (fewer than `min`: false); on
// success `value` holds them and `i` stands after them.
bool digitsAt(QStringView s, qsizetype& i, int min, int max, int& value) {
    int n = 0, v = 0;
    qsizetype j = i;
    while (j < s.size() && n < max && s[j] >= u'0' && s[j] <= u'9') {
        v = v * 10 + (s[j].unicode() - u'0');
        ++j;
        ++n;
    }
    // With min 2 and max 2, "1/" stops after one digit and fails, leaving i where it was.
    if (n < min) return false;
    // As many digits as the field takes, never the start of a longer run.
    if (n == max && j < s.size() && s[j] >= u'0' && s[j] <= u'9') return false;
    i = j;
    value = v;
    return true;
}

bool at(QStringView s, qsizetype& i, char16_t c) {
    // i moves only when c is found there.
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
}

// "h:nn" or "h:nn:ss" at s[i] (an hour of one or two digits).
bool readTime(QStringView s, qsizetype& i, int& h, int& m, int& sec) {
    // Works on a copy of the position, so a failed read leaves i unchanged.
    qsizetype j = i;
    sec = 0;
    if (!digitsAt(s, j, 1, 2, h) || !at(s, j, u':') || !digitsAt(s, j, 2, 2, m)) return false;
    qsizetype k = j;
    // A ':' without two digits after it is left unread, so "9:05:" reads as 9:05 and stops before
    // the second colon.
    if (at(s, k, u':') && digitsAt(s, k, 2, 2, sec)) j = k;
    else sec = 0;
    i = j;
    return true;
}

// A stored date or time as its calendar day and clock time, read without
// regard to any time zone: a date prints as it is stored.
struct Stored {
    QDate date;
    QTime time;
    bool hasDate = false, hasTime = false;
    bool valid = false;
};

// A time stored alone is paired with this fixed day, and TimeText passes it too, so all time-only
// values share one date.
const QDate kDayZero(1899, 12, 30);   // the day of a time stored alone

// Accepts a date, a time, a date-time, or text in one of three forms; any other type, or text in
// none of those forms, leaves valid false.
Stored readStored(const QVariant& value) {
    Stored out;
    auto set = [&](const QDate& d, const QTime& t, bool hasDate, bool hasTime) {
        out.date = d;
        out.time = t;
        out.hasDate = hasDate;
        out.hasTime = hasTime;
        out.valid = true;
    };
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (value.toDate().isValid()) set(value.toDate(), QTime(0, 0), true, false);
        break;
    case QMetaType::QTime:
        if (value.toTime().isValid()) set(kDayZero, value.toTime(), false, true);
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        out.date = dt.date();
        out.time = dt.time();
        out.hasDate = true;
        // A date-time at exactly midnight counts as a date alone, so it prints with no time.
        out.hasTime = dt.time() != QTime(0, 0);
        out.valid = dt.isValid();
        break;
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        const QStringView s(text);
        // "yyyy-mm-dd" with an optional " h:nn[:ss]" or "Th:nn[:ss]"; "m/d/yyyy"; "h:nn[:ss]".
        qsizetype i = 0;
        int a = 0, b = 0, c = 0;
        // The ISO form is tried first. A time may follow only if it reaches the end of the text;
        // otherwise the position returns to the date's end, and any trailing text leaves the value
        // invalid.
        if (digitsAt(s, i, 4, 4, a) && at(s, i, u'-') && digitsAt(s, i, 2, 2, b) && at(s, i, u'-') &&
            digitsAt(s, i, 2, 2, c)) {
            const qsizetype dateEnd = i;
            QTime t(0, 0);
            bool withTime = false;
            int h = 0, mi = 0, se = 0;
            if (i < s.size() && (at(s, i, u' ') || at(s, i, u'T')) && readTime(s, i, h, mi, se) && i == s.size()) {
                t = QTime(h, mi, se);
                withTime = true;
            } else {
                i = dateEnd;
            }
            if (i == s.size()) {
                const QDate d(a, b, c);
                // QDate and QTime reject impossible values, so month 13 or hour 25 leaves the
                // value invalid.
                if (d.isValid() && t.isValid()) set(d, t, true, withTime);
            }
            break;
        }
        i = 0;
        // Month and day of one or two digits and a four-digit year, with nothing after; QDate
        // takes them as year, month, day.
        if (digitsAt(s, i, 1, 2, a) && at(s, i, u'/') && digitsAt(s, i, 1, 2, b) && at(s, i, u'/') &&
            digitsAt(s, i, 4, 4, c) && i == s.size()) {
            const QDate d(c, a, b);
            if (d.isValid()) set(d, QTime(0, 0), true, false);
            break;
        }
        i = 0;
        // A time alone is the last form tried, and it gets the fixed day.
        if (readTime(s, i, a, b, c) && i == s.size()) {
            const QTime tv(a, b, c);
            if (tv.isValid()) set(kDayZero, tv, false, true);
        }
        break;
    }
    default: break;
    }
    return out;
}

}  // namespace

// A two-digit month and day and a four-digit year, separated by slashes.
QString ShortDate(const QDate& d) { return formatDate(d, QTime(0, 0), QStringLiteral("mm/dd/yyyy")); }

// An unpadded 12-hour hour, padded minutes and seconds, then AM or PM: 13:05:09 prints "1:05:09
// PM".
QString TimeText(const QTime& t) { return formatDate(kDayZero, t, QStringLiteral("h:nn:ss AM/PM")); }

// Date, time and date-time values are taken directly, text goes through readStored, and any other
// type returns a default QDateTime with both flags false; either pointer may be null.
QDateTime ReadDateTime(const QVariant& value, bool* hasDate, bool* hasTime) {
    bool dd = false, tt = false;
    QDateTime out;
    switch (value.typeId()) {
    case QMetaType::QDate:
        out = QDateTime(value.toDate(), QTime(0, 0));
        dd = true;
        break;
    case QMetaType::QTime:
        out = QDateTime(kDayZero, value.toTime());
        tt = true;
        break;
    case QMetaType::QDateTime:
        out = value.toDateTime();
        dd = true;
        tt = out.time() != QTime(0, 0);
        break;
    case QMetaType::QString:
        if (const Stored r = readStored(value); r.valid) {
            out = QDateTime(r.date, r.time);
            dd = r.hasDate;
            tt = r.hasTime;
        }
        break;
    default: break;
    }
    if (hasDate) *hasDate = dd;
    if (hasTime) *hasTime = tt;
    return out;
}

QString Format(Money value, const QString& mask) {
    // An empty mask prints the shortest decimal text; any other mask is read as a number mask,
    // whether or not it holds '#' or '0'.
    if (mask.isEmpty()) return generalUnits(value.units());
    return formatUnits(value.units(), mask);
}

// Goes through the QVariant overload, so the double is rounded to ten-thousandths like any other
// number.
QString Format(double value, const QString& mask) { return Format(QVariant(value), mask); }

// Three readings are tried in order: a number under an empty or number mask, then a stored date or
// time under an empty or date mask, then text holding a number under a number mask. A value that
// matches none of them prints as its toString() text.
QString Format(const QVariant& value, const QString& mask) {
    if (value.isNull() || !value.isValid()) return QString();
    if (auto u = unitsOf(value)) {
        if (mask.isEmpty()) return generalUnits(*u);
        if (isNumberMask(mask)) return formatUnits(*u, mask);
    }
    if (const Stored st = readStored(value); st.valid) {
        if (!mask.isEmpty() && !isNumberMask(mask)) return formatDate(st.date, st.time, mask);
        if (mask.isEmpty()) {
            // With no mask, a value that has both parts prints as the short date, a space and the
            // time text.
            if (st.hasDate && st.hasTime) return ShortDate(st.date) + QLatin1Char(' ') + TimeText(st.time);
            return st.hasDate ? ShortDate(st.date) : TimeText(st.time);
        }
    }
    const QString text = value.toString();
    if (!mask.isEmpty() && isNumberMask(mask)) {
        // A text that holds a number takes the number mask.
        qsizetype end = 0;
        const QString lead = LeadingNumberText(text, &end);
        // Only text that is a number followed by nothing but spaces is reformatted; if Money
        // cannot parse it, the plain text is returned.
        if (!lead.isEmpty() && text.mid(end).trimmed().isEmpty()) {
            if (auto m = Money::parse(lead)) return formatUnits(m->units(), mask);
        }
    }
    return text;
}

}  // namespace orv
