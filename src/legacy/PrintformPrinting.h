#pragma once
// How the Print Reports window's older direct printouts reach a printer: its
// print dialog chooses the printer and the copies, the printout draws every
// copy into one job on a printer object, and the job goes to the printer
// chosen, for that job only (the program's current printer stays).
#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <optional>

#include "platform/Database.h"
#include "platform/print/DirectPrinter.h"

namespace orv::legacy {

// The window's printer type, chosen as it loads: "Dot Matrix" (false) when
// the second value of the PRINTERFEE option is "DOT", else "Laser" (true),
// also without the option.
bool LaserPrinterType(const Database& db);

struct DialogPrinting {
    // Shows the print dialog: the printer chosen and its copy count, nothing
    // on Cancel.
    std::function<std::optional<QString>(int* copies)> dialog;
    // Hands a finished job to a printer.
    std::function<report::Result(const report::PageList& job, const QString& device)> send;
};

struct PrintoutRun {
    enum class Outcome { Printed, Cancelled, Failed };
    Outcome outcome = Outcome::Printed;
    QString message;   // what the clerk is told; empty for none
    QString device;    // the printer the job went to
};

struct Paper {
    QPageSize::PageSizeId size = QPageSize::Legal;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
};

// The dialog (Cancel ends with nothing printed), then `print` on a printer
// object on the paper given that sends its job to the printer chosen.
// `print` draws all copies and ends the job; its failure is the run's.
PrintoutRun PrintThroughDialog(const DialogPrinting& s, const Paper& paper,
                               const std::function<report::Result(print::DirectPrinter& p, int copies)>& print);

}  // namespace orv::legacy
