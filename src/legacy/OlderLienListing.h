#pragma once
// The older lien listing, drawn straight on a printer: its own party search
// over both sides, the same checks as the lien report's bands, and a page
// layout of its own in Franklin Gothic Medium 8 on laser or fan-fold paper.
// Kept for reference; no window reaches it.
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/Database.h"
#include "platform/print/DirectPrinter.h"

namespace orv::legacy {

struct OlderLienInput {
    QString name;                  // the name box as typed
    QString startText, endText;    // the date boxes as shown
    QStringList types;             // every entry of the type list
    bool showPrintDialog = false;  // " Show prtDlg"
    bool laser = true;             // "Laser", else "Dot Matrix"
    QString county;
    QDateTime now;
};

// Both sides' party rows in the name and date range, equal rows once, by number.
Rows OlderLienCandidates(Database& db, const QString& name, const QString& startIso, const QString& endIso);

// Draws every copy (each from a new page, page numbers running on) and
// ends the job; the candidates that pass the checks print their blocks.
report::Result PrintOlderLienListing(print::DirectPrinter& p, Database& db, const Rows& candidates,
                                     const OlderLienInput& in, int copies);

struct OlderLienRun {
    enum class Outcome { Printed, BadDates, NoTypes, NoRecords, Cancelled, PrinterMissing, Failed };
    Outcome outcome = Outcome::Printed;
    QString message;   // what the clerk is told; empty for none
    QString device;    // the printer the job went to
};

// The whole command: checks, candidates, the printer (the print dialog, or
// the PRINTERLIEN option's printer, or the current one), paper and copies.
// `dialog` shows the print dialog and gives the chosen device and copy
// count (nothing on Cancel); `send` hands a finished job to a device.
struct OlderLienServices {
    std::function<std::optional<QString>(int* copies)> dialog;
    std::function<report::Result(const report::PageList& job, const QString& device)> send;
    QStringList installedPrinters;
    QString currentPrinter;
    int currentYear = 2000;
};
OlderLienRun RunOlderLienListing(Database& db, const OlderLienInput& in, const OlderLienServices& s);

}  // namespace orv::legacy
