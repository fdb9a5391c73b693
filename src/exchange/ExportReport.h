#pragma once
// The export report: what the export frame holds (the count, the date and
// number ranges, the validated date) and the numbers the state-network runs
// sent while the window was open, drawn straight on the report printer in
// Franklin Gothic Medium. The heading is printed once; a long list runs on
// to the next page.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/print/DirectPrinter.h"

namespace orv {

class Database;
class PrinterCatalog;

struct ExportReportData {
    QString countyName;
    QString count;                     // the count box
    QString dateS, dateE, docS, docE;  // the range boxes, as they stand
    QString validated;                 // the validated-date box
    QStringList exported;              // the numbers sent, in order
    QDateTime now;
};

// Draws the report on `p` (no job end).
void DrawExportReport(print::DirectPrinter& p, const ExportReportData& d);

// The printer the report goes to: the PRINTERFEE option's printer (device
// names compared exactly) with Letter portrait paper; the current printer
// as it is without the option; the current printer with Letter portrait
// paper when the option's value is Null. `missing` when the named printer
// is not installed (nothing is printed then).
struct ExportPrinter {
    enum class Kind { Current, Named, Missing } kind = Kind::Current;
    QString device;
    bool letter = false;
};
ExportPrinter ChooseExportPrinter(const Database& db, const PrinterCatalog& printers);

// Draws and sends the report as one job; a failure part way kills the job.
// The result says why it failed.
report::Result PrintExportReport(print::JobSink& sink, const ExportReportData& d, bool letter);

inline const QString kExportReportDone = QStringLiteral("Export report complete.");

}  // namespace orv
