#pragma once
// The Locate window's older print command, kept for reference and reached
// by no window (it stood behind a hidden "Print" button and a hidden
// "LocateNew" menu entry). By the search type it either searches the
// documents, asks before a result of more than 1000 rows and shows the
// Locate printout (rptLocate) in its preview, or, for "Legal", fills the
// result grid with the legal descriptions of a township, optionally kept
// to the quarter-quarter names of the Legal box.
//
// The command takes the window's boxes as values and returns what the
// window shows afterwards with the message it gave. Every value is bound;
// rows under a workstation's entry key are never read. A date box that holds
// no date, a query the database refuses or a printout that fails ends the
// command with a message naming the failure, and no printout or grid is
// made of stale or partial rows.
#include <QColor>
#include <QDateTime>
#include <functional>
#include <optional>

#include "core/ReportParams.h"
#include "legacy/OlderNameSearches.h"
#include "locate/LocatePrintout.h"
#include "platform/report/Page.h"

namespace orv::legacy {

// What the command reads of the Locate window and of the run.
struct LocatePrintInput {
    QString searchType;            // srchOpt1 as it reads (any text: "Grantee1" too)
    LocateBoxes boxes;             // names, dates, numbers, book, page, instrument, today
    QString city, subdivision;     // Text1, Text2
    QString block, lot, lotEnd;
    QString twp, rge, sec;
    QString tract;                 // Tract, the pin
    QString textLegal;             // TextLegal, the quarter-quarter names
    QString nextRecs = QStringLiteral("200");   // NextRecs, the page size
    QString county;                // the office's name for the heading
    QDateTime now;                 // the heading's date and time
    ReportParams printReports;     // the Print Reports window's dates and numbers
};

// GridLegal, the window's result grid, as the Legal search leaves it.
struct LegalGrid {
    locate::GridText rows;   // row 0 the headings; column 0 empty
    QList<int> widths;       // twips, from column 0
    int fixedRows = 1;
    bool visible = false;
};

// What the window shows after the command.
struct LocatePrintView {
    LocateView locate;            // frmFind, DbGridGrantor with DataImage's result, lblRecCnt
    LegalGrid legalGrid;          // GridLegal
    bool checkSelct = true;       // CheckSelct
    bool nextVisible = true;      // NextRec and NextRecs
    QColor nextColor;             // NextRec's back colour
    QString rec1 = QStringLiteral("1");   // lblRec1
    QString rec2 = QStringLiteral("0");   // lblRec2
};

struct LocatePrintRun {
    enum class Outcome {
        Previewed,      // the printout is shown in its preview
        GridFilled,     // the Legal search filled the result grid
        NoSearchType,   // no search type chosen: nothing searched
        Required,       // the type's required box is empty
        NoRecords,      // nothing found
        Declined,       // No to the question before a large result
        Failed,         // a date that is none, a refused query, a failed printout
    };
    Outcome outcome = Outcome::Previewed;
    LocatePrintView view;
    std::optional<Message> message;    // the message box shown, if any
    std::optional<Message> question;   // the question asked, if any
    QString focus;                     // the control given the focus, or none
    bool waitShown = false;            // the wait frame came up (it is down again)
    bool earlierClosed = false;        // the preview of an earlier printout was closed
    report::PageList pages;            // the printout shown
    std::optional<QString> endDate;    // what the City search leaves in sEndDate
};

// How the command reaches the clerk and the preview.
struct LocatePrintServices {
    // A Yes/No question; true for Yes.
    std::function<bool(const Message&)> ask;
    // Closes the preview of an earlier printout, if one is open.
    std::function<void()> closeEarlier;
    // Shows a printout in the keyed preview.
    std::function<void(const report::PageList&)> preview;
    // The window's wait pointer on (true) or off.
    std::function<void(bool)> hourglass;

    // Through the run's dialogs and preview, over `owner`.
    static LocatePrintServices ofRun(QWidget* owner);
};

inline const QString kLocatePreviewKey = QStringLiteral("rptLocate");
inline const QString kLocatePreviewTitle = QStringLiteral("Fee & Reception Edit Report");

// The command on the window's current view (a failure leaves its grids as
// they were).
LocatePrintRun PrintLocateReport(Database& db, const LocatePrintInput& in, LocatePrintView view,
                                 const LocatePrintServices& s);

}  // namespace orv::legacy
