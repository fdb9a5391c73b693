#pragma once
// The fee and reception report run of the Print Reports dialog: checks the
// period, selects the documents and the period's CASH receipts, runs the
// journal of the chosen type and the totals page behind it into one page
// list, then writes the PDF when asked and prints it on the report printer
// (option PRINTERFEE) or shows it in the journals' preview.
#include <QString>

#include "core/ReportParams.h"
#include "platform/report/Page.h"

class QWidget;

namespace orv {

inline const QString kJournalPreviewKey = QStringLiteral("FeeJournal");
inline const QString kFeeReportTitle = QStringLiteral("Fee & Reception Report");

struct JournalPages {
    bool refused = false;   // the period was refused (nothing selected)
    QString error;          // the database refused a query
    report::PageList pages;
    int mainPages = 0;      // pages of the journal before the totals page
};

// The pages of the fee and reception report for the values (no output).
JournalPages BuildFeeReport(const ReportParams& p);

// PDF when asked, then print or preview; every failure is shown. The owner
// is the parent of the messages and the save dialog.
void OutputJournal(const report::PageList& pages, const ReportParams& p, const QString& title, QWidget* owner);

// The whole run, as Preview and Print start it.
void pdfFee(const ReportParams& p, QWidget* owner);

}  // namespace orv
