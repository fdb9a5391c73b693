#pragma once
// The Locate window's earlier browses, kept for reference and reached by no
// window: every grantor or grantee row in name order, every document in
// number order (by number or by date first), each with looked-up names, the
// book and page of the first page image and one grid row per legal
// description. They empty the Grantor and date boxes first, so no typed
// name or date narrows them; the Instrument box does. The mode check box
// that the window no longer has is a value: ticked (1), a browse stops after
// emptying the boxes.
//
// Look-ups go by the stored number text (000123 finds 000123's rows); a
// look-up that finds nothing leaves its cells empty. Rows under an entry key
// are never listed. A query that cannot be run ends the browse with a
// message naming the failure, the grid and count label emptied.
#include <QVariant>

#include "legacy/LocateRuns.h"

namespace orv::legacy {

struct BrowseRun {
    enum class Outcome { Listed, NoRecords, Stopped, Failed };
    Outcome outcome = Outcome::Listed;
    LocateView view;
    std::optional<Message> message;   // the last message box shown
    QStringList emptied;              // the boxes emptied, in order
    QString focus;                    // the box given the focus
};

BrowseRun BrowseGrantors(Database& db, const LocateBoxes& boxes, int modeBox, LocateView view,
                         const ShowMessage& show = {});
BrowseRun BrowseGrantees(Database& db, const LocateBoxes& boxes, int modeBox, LocateView view,
                         const ShowMessage& show = {});
BrowseRun BrowseDocNumbers(Database& db, const LocateBoxes& boxes, int modeBox, LocateView view,
                           const ShowMessage& show = {});
BrowseRun BrowseRecDates(Database& db, const LocateBoxes& boxes, int modeBox, LocateView view,
                         const ShowMessage& show = {});

// The legal text of one location row: "CENTER, EAST ADDITION, Blk 003,
// Lot00012" while it has a subdivision (blanks count), else "T12N-R34W-05,
// NW4NW4". Values lose their trailing blanks; a Null value drops its part
// with its label and separator, an empty one keeps them.
struct LegalParts {
    QVariant city, subdivision, block, lot, twp, rge, sec, legal;
};
QString LegalText(const LegalParts& row);

}  // namespace orv::legacy
