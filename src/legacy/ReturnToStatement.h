#pragma once
// The Print Reports window's older return-to charge statement, drawn straight
// on a printer in Courier New 8 and reached by no window: for one return-to
// party, the previous balance, the payments and adjustments of the account
// rows, one line per document returned to the party in the date range with
// its ten fees, its total and a running total under it, and the report's
// totals (counts, column totals, charged and cash sums). All copies go into
// one job, each after the previous one on the same page.
#include <QDateTime>
#include <QString>

#include "legacy/PrintformPrinting.h"

namespace orv::legacy {

// What the statement reads of the Print Reports window and the run.
struct ReturnToStatementInput {
    QString dataPath;                // the data folder that holds the main database
    QString returnToParty;           // the Customer box, as typed (empty: every party)
    QString startText, endText;      // the Start Date and End Date boxes, as typed
    QString numberStart, numberEnd;  // the Start Number and End Number boxes
    bool laser = true;               // printer type "Laser", else "Dot Matrix"
    QString county;                  // the office's name for the page heading
    QDateTime now;                   // the heading's date and time
    QDate today;                     // the year of a date typed without one
};

// Page depths (twips from the top of the printable area) past which a
// document line starts a new page; the totals block on "Dot Matrix" needs
// room for its eight lines from nine inches.
constexpr double kLaserPageDepth = 9360;
constexpr double kDotPageDepth = 14400;
constexpr double kDotTotalsDepth = 12960;

// Draws `copies` copies on `p` and ends the job. A date box holding no date,
// a database that cannot be opened or a query it refuses draws nothing or
// kills the job, and the failure's text is returned.
report::Result PrintReturnToStatement(print::DirectPrinter& p, const ReturnToStatementInput& in, int copies);

// The whole command: the dates checked, the print dialog (its printer and
// copies, for this job only), the paper (Legal landscape on a laser printer,
// the wide fan-fold of a dot-matrix printer), the statement.
PrintoutRun RunReturnToStatement(const ReturnToStatementInput& in, const DialogPrinting& s);

}  // namespace orv::legacy
