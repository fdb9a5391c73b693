#pragma once
// What both fee and reception journals read from the database: the period
// check, the document selection, the cash receipts of the period and the
// captions of the ten fee lines. Every value goes in as a bound parameter;
// dates are read by the program's date rule and bound as ISO text; numbers
// compare as text.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "core/ReportParams.h"
#include "platform/Money.h"

namespace orv {

class Database;

inline const QString kRangeMessage = QStringLiteral("Please Enter a Number or Date Range!");

struct JournalQuery {
    QString sql;
    QVariantList params;
};

// The period as the journals use it. `ok` is false when the period has no
// start or no end, when a date start meets a number end or the reverse, or
// when a date cannot be read.
struct JournalPeriod {
    bool ok = false;
    bool byNumber = false;           // the number range decides the documents
    QString fromIso, toIso;          // the dates, when given and readable
    QString numberFrom, numberTo;    // as typed
};
JournalPeriod CheckPeriod(const ReportParams& p);

// A date box's text as ISO ("2005-01-31"); empty when it is no date.
QString IsoDate(const QString& text);

// The documents of the period and the filters, in recording-date order
// (reception-number order for a number range).
JournalQuery DocumentSelection(const ReportParams& p, const JournalPeriod& period);

// The CASH receipts from the start date to the day after the end date (the
// whole end day), for the department when one is given, by cash code and
// date. Without both dates: none.
JournalQuery CashReceiptsSelection(const ReportParams& p, const JournalPeriod& period);

struct CashReceipts {
    QList<QVariantMap> rows;
    Money total;   // a receipt without an amount counts as 0
};
// Throws DbError when the database refuses the query.
CashReceipts ReadCashReceipts(Database& db, const ReportParams& p, const JournalPeriod& period);

// The long descriptions of the first ten fee lines in stored order; "Chrg1"
// where the schedule has no row or no description.
QStringList FeeCaptions(Database& db);

}  // namespace orv
