// The program's masks through the format helper, and the one date and time
// form whatever the machine's locale.
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <ctime>
#include <gtest/gtest.h>

#include "core/Format.h"
#include "support/TestRun.h"

namespace orv {
namespace {

// Each case runs one value through one mask. Semicolons split a mask into positive, negative and
// zero sections. With "###0.00;; \\", zero prints the zero section's single blank. A negative
// amount meets an empty negative section, so it falls back to the first section with a leading
// minus.
TEST(Format, NumberMasks) {
    struct Case {
        const char* name;
        QVariant value;
        QString mask;
        QString expected;
    };
    // Money is built from whole cents, so amounts stay exact. For example, 1250 cents must print
    // "12.50" and 123456750 cents must print "$1,234,567.50", with no floating-point drift.
    const auto money = [](qint64 cents) { return QVariant::fromValue(Money::fromCents(cents)); };
    const Case cases[] = {
        {"two decimals", money(1250), "###0.00;; \\", "12.50"},
        {"zero prints the zero section's blank", money(0), "###0.00;; \\", " "},
        {"empty negative section takes the first with a minus", money(-325), "###0.00;; \\", "-3.25"},
        {"a leading zero from the 0 placeholder", money(50), "###0.00;; \\", "0.50"},
        {"thousands and dollar sign", money(123456750), "$#,##0.00;; \\", "$1,234,567.50"},
        {"negative section in parentheses", money(-500), "$#,##0.00;($#,##0.00)", "($5.00)"},
        {"positive with a negative section", money(500), "$#,##0.00;($#,##0.00)", "$5.00"},
        {"no digit before the point with # only", money(50), "$##,###,###.00", "$.50"},
        {"consideration of a million", money(123456750), "$##,###,###.00", "$1,234,567.50"},
        {"page number", QVariant(7), "###", "7"},
        {"double rounds half away from zero", QVariant(2.675), "0.00", "2.68"},
        {"numeric text takes the mask", QVariant(QStringLiteral("12.5")), "###0.00", "12.50"},
        {"other text prints as it stands", QVariant(QStringLiteral("ABC")), "###0.00", "ABC"},
        {"null prints nothing", QVariant(), "###0.00;; \\", ""},
        {"money in general form", money(1250), "", "12.5"},
    };
    for (const Case& c : cases) {
        // The trace labels any failed expectation with the case's name, since every case fails on
        // the same source line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(c.value, c.mask), c.expected);
    }
}

TEST(Format, DateAndTimeMasksAreEnglishWhateverTheLocale) {
    // Between here and the restore, only EXPECT macros run, and those do not leave the test early.
    // So a failing case still reaches the restore, and German does not stay the default locale for
    // later tests.
    const QLocale before;
    // German names months and day halves differently. A month name or AM/PM taken from the default
    // locale would therefore break the long-date and AM/PM cases.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const char* name;
        QVariant value;
        QString mask;
        QString expected;
    };
    // With an empty mask, the general form is used: a date alone prints as month/day/year and a
    // time alone as h:mm:ss AM/PM. Hour 0 becomes 12 AM and hour 12 stays 12 PM. A text that does
    // not read as a date comes back unchanged, even under a date mask.
    const Case cases[] = {
        {"short date of an ISO date", QStringLiteral("2005-01-03"), "", "01/03/2005"},
        {"short date mask", QDate(2005, 12, 31), "mm/dd/yyyy", "12/31/2005"},
        {"long date", QStringLiteral("2005-01-03"), "mmmm dd, yyyy", "January 03, 2005"},
        {"afternoon", QStringLiteral("14:05:00"), "h:mm AM/PM", "2:05 PM"},
        {"two-digit hour", QStringLiteral("09:05:00"), "hh:mm AM/PM", "09:05 AM"},
        {"half past midnight", QStringLiteral("00:30:00"), "h:mm AM/PM", "12:30 AM"},
        {"time form of the program", QTime(14, 5, 9), "", "2:05:09 PM"},
        {"noon", QTime(12, 0, 0), "", "12:00:00 PM"},
        {"a text that is no date stays", QStringLiteral("13/45/2005"), "mm/dd/yyyy", "13/45/2005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(c.value, c.mask), c.expected);
    }
    QLocale::setDefault(before);
}

// Stored date and time texts as the masks read them: ISO dates with or
// without a time, slash dates, times alone; anything else is no date.
TEST(Format, StoredDateAndTimeTextsAreRead) {
    // An unread text is expected as a default-constructed, invalid QDateTime with both flags
    // false.
    struct Case {
        const char* text;
        QDateTime expected;   // invalid: not read
        bool hasDate, hasTime;
    };
    // A time given without a date is expected to come back on this day.
    const QDate day0(1899, 12, 30);
    // ISO texts need a four-digit year and two-digit month and day. Only a blank or a capital T
    // may join the time. The hour takes one or two digits, minutes and seconds exactly two. Slash
    // texts are month/day/four-digit year. "00:00:00" still sets hasTime, because the flag follows
    // whether time text was present, not its value.
    const Case cases[] = {
        {"2005-01-03", QDateTime(QDate(2005, 1, 3), QTime(0, 0)), true, false},
        {" 2005-01-03 ", QDateTime(QDate(2005, 1, 3), QTime(0, 0)), true, false},
        {"2005-01-03 14:05", QDateTime(QDate(2005, 1, 3), QTime(14, 5)), true, true},
        {"2005-01-03T9:05:07", QDateTime(QDate(2005, 1, 3), QTime(9, 5, 7)), true, true},
        {"2005-01-03 00:00:00", QDateTime(QDate(2005, 1, 3), QTime(0, 0)), true, true},
        {"2005-01-03t14:05", {}, false, false},
        {"2005-01-03 14:05:1", {}, false, false},
        {"2005-01-03 14:05:123", {}, false, false},
        {"2005-01-03 123:05", {}, false, false},
        {"2005-1-03", {}, false, false},
        {"20050-01-03", {}, false, false},
        {"2005-02-30", {}, false, false},
        {"2005-01-03 25:00", {}, false, false},
        {"1/3/2005", QDateTime(QDate(2005, 1, 3), QTime(0, 0)), true, false},
        {"12/31/2005", QDateTime(QDate(2005, 12, 31), QTime(0, 0)), true, false},
        {"123/1/2005", {}, false, false},
        {"1/3/05", {}, false, false},
        {"13/45/2005", {}, false, false},
        {"14:05", QDateTime(day0, QTime(14, 5)), false, true},
        {"9:05:07", QDateTime(day0, QTime(9, 5, 7)), false, true},
        {"24:00", {}, false, false},
        {"9:5", {}, false, false},
        {"\u0661:05", {}, false, false},   // digits other than ASCII ones are no digits here
        {"", {}, false, false},
        {"ABC", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both flags start true, so a case passes only if ReadDateTime clears them itself for text
        // it cannot read.
        bool hasDate = true, hasTime = true;
        // The case texts are narrow literals, so they are decoded as UTF-8. This lets the
        // non-ASCII digit case arrive as a single character.
        const QDateTime got = ReadDateTime(QString::fromUtf8(c.text), &hasDate, &hasTime);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(hasDate, c.hasDate);
        EXPECT_EQ(hasTime, c.hasTime);
    }
}

// The stored texts read by hand as the regular expressions of the forms read
// them: every combination of date, separator and time pieces, ASCII digits.
TEST(Format, StoredTextsAreReadAsTheirPatternsDescribe) {
    const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpression tm(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QDate day0(1899, 12, 30);
    // What the patterns give: the value, and whether it holds a date and a time.
    auto byPattern = [&](const QString& in, bool& hasDate, bool& hasTime) {
        const QString s = in.trimmed();
        hasDate = hasTime = false;
        if (const auto m = iso.match(s); m.hasMatch()) {
            const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
            QTime t(0, 0);
            // Without seconds, captured(6) is empty and toInt() returns 0, so "14:05" becomes
            // 14:05:00.
            if (m.capturedLength(4)) t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
            // Validity is checked before the flags are set, so "2005-02-29" or "24:00" leaves both
            // flags false, like the reader's unread result.
            if (!d.isValid() || !t.isValid()) return QDateTime();
            hasDate = true;
            hasTime = m.capturedLength(4) > 0;
            return QDateTime(d, t);
        }
        if (const auto m = us.match(s); m.hasMatch()) {
            // The slash form reads as month, day, year: "12/31/2005" gives month 12, day 31, and
            // "2/30/2005" is rejected as an invalid date.
            const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
            if (!d.isValid()) return QDateTime();
            hasDate = true;
            return QDateTime(d, QTime(0, 0));
        }
        if (const auto m = tm.match(s); m.hasMatch()) {
            const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
            if (!t.isValid()) return QDateTime();
            hasTime = true;
            return QDateTime(day0, t);
        }
        return QDateTime();
    };
    // The loops combine 20 dates, 6 joins, 16 times and 4 surroundings, giving 7680 texts. Most
    // are meant not to read.
    const QStringList dates = {"",          "2005-01-03", "2005-12-31", "2005-02-29", "2004-02-29", "2005-13-01",
                               "2005-1-03", "205-01-03",  "20050-01-03", "2005-01-003", "2005/01/03", "1/3/2005",
                               "01/03/2005", "12/31/2005", "2/30/2005", "1/3/05",     "123/1/2005", "1/3/20050",
                               "0/0/2005",  "ABC"};
    const QStringList joins = {"", " ", "T", "t", "  ", "-"};
    const QStringList times = {"",       "14:05",    "9:05",     "09:05:07", "23:59:59", "24:00",   "12:60",
                               "9:5",    "123:05",   "14:05:1",  "14:05:123", "14:05:",  "0:00",    "00:00:00",
                               "14-05",  ":05"};
    const QStringList around = {"", " ", "\t", "x"};
    int read = 0, cases = 0;
    for (const QString& d : dates)
        for (const QString& j : joins)
            for (const QString& t : times)
                for (const QString& a : around) {
                    // The "x" goes only in front, so a leading letter must stop the match. Blanks
                    // and tabs go on both sides so that trimming is exercised.
                    const QString text = a + d + j + t + (a == QLatin1String("x") ? QString() : a);
                    SCOPED_TRACE(text.toStdString());
                    // The wanted flags start false because byPattern sets them. The got flags
                    // start true for the same reason as in the previous test.
                    bool wantDate = false, wantTime = false, gotDate = true, gotTime = true;
                    const QDateTime want = byPattern(text, wantDate, wantTime);
                    const QDateTime got = ReadDateTime(text, &gotDate, &gotTime);
                    EXPECT_EQ(got.isValid(), want.isValid());
                    // For unread texts, only validity is compared, since their value carries
                    // nothing.
                    if (want.isValid()) EXPECT_EQ(got, want);
                    EXPECT_EQ(gotDate, wantDate);
                    EXPECT_EQ(gotTime, wantTime);
                    ++cases;
                    read += want.isValid() ? 1 : 0;
                }
    // A pattern error that rejected everything would make both sides agree trivially. Requiring
    // over 100 read texts shows the combinations reach the readable forms.
    EXPECT_GT(read, 100) << "of " << cases;   // the table reaches the forms that read
}

// A report prints a few masks on every row; masks used in turn, more of them
// than are kept at once, each give their own text every time.
TEST(Format, MasksUsedInTurnEachGiveTheirOwnText) {
    const QVariant amount = QVariant::fromValue(Money::fromCents(1250));
    const QVariant day = QStringLiteral("2005-01-03 14:05");
    // A literal of letters makes each mask another (a digit would make a date mask a number mask).
    auto tag = [](int k) { return QStringLiteral("Q") + QChar(u'a' + k % 26) + QChar(u'a' + k / 26); };
    // Three passes over 40 masks reuse each mask only after 39 others. A stored result handed back
    // for the wrong mask would then show up as the wrong tag.
    for (int pass = 0; pass < 3; ++pass)
        for (int k = 0; k < 40; ++k) {
            SCOPED_TRACE(k);
            const QString quoted = QLatin1Char('"') + tag(k) + QLatin1Char('"');
            // Odd k uses "#,##0.00", giving "12.50"; even k uses "0.000", giving "12.500".
            EXPECT_EQ(Format(amount, quoted + (k % 2 ? "#,##0.00" : "0.000")), tag(k) + (k % 2 ? "12.50" : "12.500"));
            // Here "nn" is the minutes placeholder, so the stored 14:05 prints "2:05 PM" under the
            // time mask.
            EXPECT_EQ(Format(day, quoted + (k % 2 ? "mm/dd/yyyy" : "h:nn AM/PM")),
                      tag(k) + (k % 2 ? "01/03/2005" : "2:05 PM"));
        }
}

// A stored date and time print as stored, also where the machine's clock
// skips that hour (the spring change of the summer time).
TEST(Format, ADateAndTimeInTheSkippedHourPrintsAsStored) {
    // Without zone data, setting TZ below would not give the New York rules, so the test skips.
    if (!QTimeZone(QByteArrayLiteral("America/New_York")).isValid()) GTEST_SKIP() << "no time zone data";
    const QByteArray before = qgetenv("TZ");
    // Whether TZ was set is kept apart from its value, because an empty TZ and an unset TZ are not
    // the same to the C library.
    const bool had = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/New_York");
    // tzset() makes the C library re-read TZ. Without it, local-time conversions would keep the
    // old zone.
    tzset();
    // The comment above says 02:30 on this day falls in the hour the New York clock skips. A
    // conversion through local time could move it, so each expected text keeps 2:30 as stored.
    EXPECT_EQ(Format(QStringLiteral("2005-04-03 02:30"), QStringLiteral("mm/dd/yyyy hh:nn")), "04/03/2005 02:30");
    EXPECT_EQ(Format(QStringLiteral("2005-04-03 02:30")), "04/03/2005 2:30:00 AM");
    EXPECT_EQ(Format(QStringLiteral("2005-04-03")), "04/03/2005");
    if (had) qputenv("TZ", before);
    else qunsetenv("TZ");
    // TZ is restored and re-read, so later tests see the machine's own zone.
    tzset();
}

}  // namespace
}  // namespace orv
