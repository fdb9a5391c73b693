#pragma once
// The program's value formats: number masks ("###0.00;; \", "$#,##0.00;;
// \", "$#,##0.00;($#,##0.00)", "$##,###,###.00", "###"), date and time masks
// ("mm/dd/yyyy", "mmmm dd, yyyy", "hh:mm AM/PM", "h:mm AM/PM"), the one short
// date form "MM/dd/yyyy" and the one time form "h:mm:ss AM/PM" of the whole
// program. Month names and AM/PM are English whatever the machine's locale.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include "platform/Money.h"

namespace orv {

// A value through a mask. Numbers (also Money and numeric text) take number
// masks; dates, times and ISO date texts take date masks; an empty mask gives
// the general form (dates in the short date form). Null gives "". A text that
// is neither number nor date prints as it stands. A stored date and time print
// as stored, whatever the machine's time zone makes of them.
QString Format(const QVariant& value, const QString& mask = {});
QString Format(Money value, const QString& mask);
QString Format(double value, const QString& mask);

QString ShortDate(const QDate& d);          // "01/03/2005"
QString TimeText(const QTime& t);           // "2:05:09 PM"
// A stored date or time (ISO text, or a date/time value); invalid when none.
QDateTime ReadDateTime(const QVariant& value, bool* hasDate = nullptr, bool* hasTime = nullptr);

}  // namespace orv
