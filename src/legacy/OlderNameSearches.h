#pragma once
// The Locate window's older search engines, kept for reference and reached
// by no window: the Go search behind the hidden "Go" button (names from the
// Grantor box in both party tables), the Forward search behind the hidden ">"
// button (the same search from the last name of the result shown), and the
// grantor search procedure (a bounded grantor query, optionally joined with
// the grantees). Each takes the window's boxes and what the window shows,
// and returns what it shows afterwards with the message it gave.
//
// Every value is bound; only rows of saved documents are hits. A date box
// that holds no date, a row limit that is no whole number or a query the
// database refuses ends the search with a message naming the failure, with
// the grid and the count label emptied.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "legacy/ResultGrid.h"
#include "platform/Dialogs.h"

namespace orv::legacy {

// The Locate window's boxes that the searches read, each text as it stands.
struct LocateBoxes {
    QString instrument;                  // DBList2
    QString startName;                   // StartName (Grantor)
    QString granteeStart;                // GranteeStart (Grantee)
    QString grantorEnd, granteeEnd;      // the hidden end combos
    QString startDate, endDate;          // Record Date
    QString startDoc, endDoc;            // Doc Number
    QString book, page;                  // Book/Page
    QString bookEnd, pageEnd;            // the hidden end boxes
    QString topRecords = QStringLiteral("200");   // the hidden row limit
    int showDetail = 0;                  // Check1 "Show Detail": 0 clear, 1 ticked
    QDate today;                         // the year of a date typed without one
};

// What the window shows of the searches' work.
struct LocateView {
    bool frameVisible = true;     // the criteria frame frmFind
    ResultGrid grid;              // DbGridGrantor with DataImage's result
    QString countCaption = QStringLiteral("0");   // lblRecCnt
    bool menuLocateEnabled = false;               // MenuLocate ("LocateOld")
};

struct SearchRun {
    // BoxRequired: another box that must be filled is empty (its message named
    // it and the focus went to it); NotRun: no search was chosen, nothing changed.
    enum class Outcome { Shown, NoRecords, NameRequired, Failed, BoxRequired, NotRun };
    Outcome outcome = Outcome::Shown;
    LocateView view;
    std::optional<Message> message;   // the message box shown, if any
    QString focus;                    // the box given the focus ("StartName"), or none
};

inline const QString kStartingNameText = QStringLiteral("Please Enter a Starting Name!");
inline const QString kStartNameQuestion = QStringLiteral("Please enter a Start Name?");
inline const QString kNoRecordsText = QStringLiteral("Whoops! No Records found for this Search");
inline const QString kNoRecordsStop = kNoRecordsText + QLatin1Char('.');   // the same, with a full stop

// The Go button: both party tables' rows whose name runs from the Grantor
// box's text to that text (trailing blanks dropped) followed by "Z", each
// table's first half of the row limit in name order, together by name and
// kind descending. `hourglass` is told when the wait cursor goes on and off;
// it is off again on every way out.
SearchRun Go_Click(Database& db, const LocateBoxes& boxes, LocateView view,
                   const std::function<void(bool)>& hourglass = {});

// The ">" button: the Go search again, from the name of the last row of the
// result shown (from the Grantor box's trimmed text while no result with a
// NAME column is shown).
SearchRun Forward_Click(Database& db, const LocateBoxes& boxes, LocateView view);

// The grantor search procedure: grantor rows from the Grantor box's name,
// narrowed by the other boxes, at most the row limit, by name and number;
// "Show Detail" joins each with its document's grantees.
SearchRun GrantorSearch(Database& db, const LocateBoxes& boxes, LocateView view);

}  // namespace orv::legacy
