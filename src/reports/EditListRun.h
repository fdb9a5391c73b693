#pragma once
// The fee and reception edit list run of the Print Reports dialog: the
// period check and selection the fee report uses, the edit list (letter, or
// 8.5 x 14 with Expanded Format) and the totals page behind it in one page
// list, then the PDF when asked and the report printer or the journals'
// preview.
#include "FeeJournalRun.h"

namespace orv {

inline const QString kEditListTitle = QStringLiteral("Fee & Reception Edit Report");
inline const QString kEditListExpandedTitle = QStringLiteral("Fee & Reception Edit Report Expanded");

// The pages of the edit list for the values (no output).
JournalPages BuildEditList(const ReportParams& p);

// The whole run, as Preview and Print start it; false when the period was
// refused.
bool pdfEdit(const ReportParams& p, QWidget* owner);

}  // namespace orv
