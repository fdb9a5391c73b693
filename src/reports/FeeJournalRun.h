#pragma once
// The fee and reception report run of the Print Reports dialog: checks the
// period, selects the documents and the period's CASH receipts, runs the
// journal of the chosen type and the totals page behind it into one page
// list, then writes the PDF when asked and prints it on the report printer
// (option PRINTERFEE) or shows it in the journals' preview.
#include <QString>
#include <functional>
#include <memory>

#include "core/ReportParams.h"
#include "platform/report/Page.h"

class QWidget;

namespace orv::report {
class Report;
}

namespace orv {

class Database;
struct JournalHeading;
struct JournalQuery;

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

// The steps both journals share: the period check, the selection, the CASH
// receipts, the heading with the fee captions and county; then the main
// designer that `makeMain` gives for the heading and the selection (none:
// the totals page alone) and the totals page headed `totalsTitle`,
// numbered on after it.
using MainDesigner =
    std::function<std::unique_ptr<report::Report>(const JournalHeading&, Database&, const JournalQuery& selection)>;
JournalPages BuildJournal(const ReportParams& p, const QString& title, const QString& totalsTitle,
                          const MainDesigner& makeMain);

// A whole journal run as Preview and Print start it: the previous journal's
// preview closes, a refused period or a failed selection is reported,
// otherwise `build` gives the pages and they go out under `title`. False
// when the period was refused.
bool RunJournal(const ReportParams& p, QWidget* owner, const std::function<JournalPages()>& build,
                const QString& title);

// PDF when asked, then print or preview; every failure is shown. The owner
// is the parent of the messages and the save dialog.
void OutputJournal(const report::PageList& pages, const ReportParams& p, const QString& title, QWidget* owner);

// The whole run, as Preview and Print start it; false when the period was
// refused (the caller then puts the focus in Start Date).
bool pdfFee(const ReportParams& p, QWidget* owner);

}  // namespace orv
