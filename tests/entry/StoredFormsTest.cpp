// A stored date or time as the boxes show it: "MM/dd/yyyy" and "hh:mm AP",
// or nothing for a value that is no date or time. The common stored forms
// are read directly; every form must come out as QDate and QTime read it.
#include <QDate>
#include <QLocale>
#include <QTime>
#include <gtest/gtest.h>

#include "entry/DocumentStore.h"

using namespace orv;

namespace {

// The boxes' forms by way of QDate and QTime.
QString dateAsQtShowsIt(const QString& iso) {
    // Only the first ten characters are read, so a value with a time after its date, such as
    // "2026-12-01 14:05:00", shows the date part.
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString timeAsQtShowsIt(const QString& iso) {
    QString t = iso.trimmed();
    // A value longer than eight characters that holds a space keeps only its last space-separated
    // part, so "2026-12-01 14:05:00" is read as "14:05:00". Trimming first means " 14:05:00" and
    // "14:05 " are read whole.
    if (t.size() > 8 && t.contains(' ')) t = t.section(' ', -1);
    // The form with seconds is tried first; "14:05" fails it and is read by the next line as
    // "HH:mm".
    QTime tm = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!tm.isValid()) tm = QTime::fromString(t, QStringLiteral("HH:mm"));
    // The C locale keeps "AM" and "PM" the same in every locale, and "hh" with "AP" gives a
    // 12-hour clock.
    return tm.isValid() ? QLocale::c().toString(tm, QStringLiteral("hh:mm AP")) : QString();
}

}  // namespace

TEST(StoredForms, EveryMinuteOfTheDayShowsAsQtShowsIt) {
    for (int minute = 0; minute < 24 * 60; ++minute) {
        // The seconds repeat the minute's number, so every second from 0 to 59 turns up; minute
        // 125 becomes 02:05:05.
        const QTime tm(minute / 60, minute % 60, minute % 60);
        for (const QString& iso : {tm.toString(QStringLiteral("HH:mm:ss")), tm.toString(QStringLiteral("HH:mm"))}) {
            SCOPED_TRACE(iso.toStdString());
            EXPECT_EQ(IsoTimeToBox(iso), timeAsQtShowsIt(iso));
        }
    }
    // Midnight shows as 12 AM and noon as 12 PM.
    EXPECT_EQ(IsoTimeToBox("00:00:00"), "12:00 AM");
    EXPECT_EQ(IsoTimeToBox("12:30"), "12:30 PM");
    EXPECT_EQ(IsoTimeToBox("23:59:59"), "11:59 PM");
}

TEST(StoredForms, EveryDayOfALeapAndACommonYearShowsAsQtShowsIt) {
    // 2024 is a leap year and 2026 is not, so February 29 is checked once. Each loop runs until
    // the date passes into the next year.
    for (const QDate first : {QDate(2024, 1, 1), QDate(2026, 1, 1)})
        for (QDate d = first; d.year() == first.year(); d = d.addDays(1)) {
            const QString iso = d.toString(Qt::ISODate);
            SCOPED_TRACE(iso.toStdString());
            EXPECT_EQ(IsoDateToBox(iso), dateAsQtShowsIt(iso));
        }
    EXPECT_EQ(IsoDateToBox("2026-12-01"), "12/01/2026");
}

TEST(StoredForms, UncommonAndBrokenValuesShowAsQtShowsThem) {
    // Padded, short, out-of-range and foreign forms are expected to come out exactly as the
    // reference reads them, including the empty result.
    const char* const times[] = {"",         " 14:05:00", "14:05:00 ", "2026-12-01 14:05:00", "24:00:00", "23:60:00",
                                 "23:59:60", "7:05:00",   "07:5:00",   "07-05-00",            "0a:05:00", "14:05:0",
                                 "14:05 ",   "1405",      "14:05:00.5", "+1:05:00",           "14:05:00Z", "junk"};
    for (const char* t : times) {
        SCOPED_TRACE(t);
        EXPECT_EQ(IsoTimeToBox(t), timeAsQtShowsIt(t));
    }
    const char* const dates[] = {"",           "2026-02-29", "2024-02-29", "2026-13-01", "2026-00-10", "2026-01-00",
                                 "2026-1-01",  "2026-01-1",  "2026/01/01", "0999-01-01", "0000-01-01", "2026-12-01T10:00",
                                 "2026-12-01 14:05:00", " 2026-12-01", "+026-12-01", "20261201", "junk"};
    for (const char* d : dates) {
        SCOPED_TRACE(d);
        EXPECT_EQ(IsoDateToBox(d), dateAsQtShowsIt(d));
    }
}
