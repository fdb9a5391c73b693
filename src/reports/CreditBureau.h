#pragma once
// The credit bureau report, drawn straight on a printer in Courier New 8:
// every document recorded in a date range, in order of instrument type,
// with its grantors and grantees side by side, description, amount, file
// number and type, under a heading that names the county and the range.
// Columns reach to 205; the paper is the printer's.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/Database.h"
#include "platform/print/DirectPrinter.h"

namespace orv {

// The documents recorded from `startIso` to `endIso`, both days included, by type.
Rows CreditBureauDocuments(Database& db, const QString& startIso, const QString& endIso);

struct CreditBureauInput {
    QString startText, endText;   // the date boxes as shown (the heading's range)
    QString county;
    QDate today;
    int copies = 1;
};

// A file number as the listing prints it: a whole number without leading
// zeros; blank for 0, a blank or nothing; other text as stored.
QString ListedFileNumber(const QString& stored);

// Draws every copy in one job (page numbers running on) and ends it. A
// failure kills the half job and gives its text.
report::Result PrintCreditBureau(print::DirectPrinter& p, Database& db, const Rows& documents,
                                 const CreditBureauInput& in);

// "Whoops! No Records found for this Search."
inline const QString kNoRecordsText = QStringLiteral("Whoops! No Records found for this Search.");

}  // namespace orv
