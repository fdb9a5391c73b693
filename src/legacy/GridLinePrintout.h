#pragma once
// The Locate window's older line printouts of its result grid, kept for
// reference and reached by no window (the hidden "LocateOld" menu entry and
// a private procedure nothing calls): the grid straight on a printer in
// Courier New 8, a heading of the column captions, one line per row, and a
// new page under the heading again once a row ends more than 14400 twips
// from the top. Each copy is a document of its own.
//
// A column starts one grid column width plus two blanks after the previous
// one, the caption measured in the window's own font. The printer comes
// from the PRINTERLOCATE option or from the print dialog and serves that
// printout only. A printout that fails after its job began kills the job and
// says so; Cancel in the dialog ends it without a word.
#include <QFont>

#include "legacy/DirectPrintReports.h"
#include "locate/LocatePrintout.h"
#include "platform/print/DirectPrinter.h"

namespace orv::legacy {

struct LocateGridInput {
    locate::GridText grid;   // GridLegal's cells, row 0 the captions
    QList<int> widths;       // its column widths in twips
    QFont windowFont;        // the Locate window's font
};

// The printout of `copies` documents on `p`, each ended as a job of its own.
// A grid wider than the printout places (20 columns after column 0) kills
// the job under way; so does a job the printer refuses.
report::Result PrintGridLines(print::DirectPrinter& p, const LocateGridInput& in, int copies);

struct GridLinesRun {
    enum class Outcome { Printed, Cancelled, PrinterMissing, Failed };
    Outcome outcome = Outcome::Printed;
    QString message;   // what the clerk is told; empty for none
    QString device;    // the printer the printout went to
};

// "LocateOld": the printer of the PRINTERLOCATE option (its name as stored,
// letter case and blanks counting; a Null value the current printer) in one
// copy, or without the option the print dialog's printer and copies.
GridLinesRun menuLocate_Click(Database& db, const LocateGridInput& in, const DirectPrintServices& s);

// The window's private printout: always after the print dialog.
GridLinesRun PrintGrid(const LocateGridInput& in, const DirectPrintServices& s);

}  // namespace orv::legacy
