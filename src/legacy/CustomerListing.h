#pragma once
// The Print Reports window's older customer listing behind its hidden
// "Customer Listing" button, drawn straight on a printer in Courier New 8 and
// reached by no window: the address book's names with their three address
// lines, in the table's own order, optionally between two names compared by
// character code; the heading once per copy, all copies in one job.
#include <QDateTime>
#include <QString>

#include "legacy/PrintformPrinting.h"

namespace orv::legacy {

struct CustomerListingInput {
    QString dataPath;   // the data folder that holds the main database
    QString fromName;   // the Start Date box: the lowest name listed (empty: no bound)
    QString toName;     // the End Date box: the highest name listed (empty: no bound)
    QString county;     // the office's name for the heading
    QDateTime now;      // the heading's date and time
};

// Draws `copies` copies on `p` and ends the job. A database that cannot be
// opened or read draws nothing, and the failure's text is returned.
report::Result PrintCustomerListing(print::DirectPrinter& p, const CustomerListingInput& in, int copies);

// The Click of the hidden Report3 button: the print dialog (Cancel prints
// nothing and says nothing), then the listing on the printer chosen.
PrintoutRun Report3_Click(const CustomerListingInput& in, const DialogPrinting& s);

}  // namespace orv::legacy
