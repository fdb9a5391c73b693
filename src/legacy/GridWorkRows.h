#pragma once
// Two older printouts of the Locate window's result grid, kept for
// reference and reached by no window (a hidden button and the hidden "Tract
// Index Old" menu entry): the grid copied into work rows of the printout's
// own, then laid out by the Locate result list (rptLocatePrint) or the tract
// index (rptTract14) and shown in its preview. The work rows live in memory
// for one run, never in a table another workstation shares.
#include <QDateTime>
#include <QVariantMap>
#include <functional>

#include "core/ReportParams.h"
#include "locate/LocatePrintout.h"
#include "platform/report/Page.h"

namespace orv {
class Database;
}

namespace orv::legacy {

// The result list's work rows: one per grid line below the headings, the
// cells of columns 1 to 16 by position, as they stand (an empty cell an
// empty text); later columns are not copied.
QList<QVariantMap> ResultListRows(const locate::GridText& grid);

// The tract index's work rows: a grid line whose city, subdivision (its
// first 27 characters), block, lot, township, range, section and legal text
// (the column headed "LEGAL") repeat an earlier copied line's is left out,
// whatever its document; texts compare without regard to case, an empty
// cell as an empty text. Names are cut to 30 characters and the subdivision
// to 27; the notes come from the column headed "NOTES".
QList<QVariantMap> TractIndexRows(const locate::GridText& grid);

struct GridPrintoutInput {
    locate::GridText grid;        // GridLegal's text
    bool gridShown = true;        // GridLegal is displayed
    QString searchType;           // srchOpt1: "Grantee" swaps the name headings
    QString county;
    QDateTime now;
    ReportParams printReports;    // the range the headings show
};

// What the window shows after the command.
struct GridPrintoutView {
    bool frameVisible = false;     // the criteria frame frmFind
    bool gridLegalVisible = true;  // GridLegal
    bool dbGridVisible = false;    // DbGridGrantor
};

struct GridPrintoutRun {
    enum class Outcome { Previewed, GridNotShown, NoLines, Failed };
    Outcome outcome = Outcome::Previewed;
    GridPrintoutView view;
    bool waitShown = false;     // the wait frame came up (it is down again)
    QString message;            // what the clerk is told; empty for none
    report::PageList pages;     // the printout shown
};

// Shows a printout in its keyed preview.
using ShowPreview = std::function<void(const report::PageList& pages, const QString& key, const QString& title)>;

// The result list: the grid's lines printed as they stand; a grid without
// a result line prints nothing. The window's frame and grids stay as shown.
GridPrintoutRun Command9_Click(Database& db, const GridPrintoutInput& in, GridPrintoutView view,
                               const ShowPreview& preview);

// The tract index, only while the grid is displayed: the criteria frame
// shows during the work, and afterwards both result grids with the frame
// hidden. The related documents are looked up as the rows print; a refused
// look-up ends the command with its message and no preview.
GridPrintoutRun mnuTract_Click(Database& db, const GridPrintoutInput& in, GridPrintoutView view,
                               const ShowPreview& preview);

// The run's keyed preview.
ShowPreview PreviewOfRun();

}  // namespace orv::legacy
