#pragma once
// What the Locate window's older procedures share: their message boxes, the
// count label, the run that ends on a failure without leaving old rows, the
// test that keeps rows of documents still being typed out, and a WHERE text
// built from fixed pieces with bound values.
#include <QColor>
#include <functional>
#include <optional>

#include "legacy/BoxDates.h"
#include "legacy/OlderNameSearches.h"
#include "platform/WhereClause.h"

namespace orv::legacy {

// Shows a message box and gives the answer. Left empty, each box is answered
// with its first button.
using ShowMessage = std::function<MsgResult(const Message&)>;

// A warning: exclamation, OK, no title.
Message Warning(const QString& text);
// A question: no icon, the program's title.
Message Question(const QString& text, MsgButtons buttons);

// Shows `m` and keeps it as the last message of the run.
MsgResult Tell(std::optional<Message>& last, const ShowMessage& show, const Message& m);

// The window's wait pointer for one run, off again however the run ends.
class WaitCursor {
public:
    explicit WaitCursor(const std::function<void(bool)>& set) : set_(set) {
        if (set_) set_(true);
    }
    ~WaitCursor() {
        if (set_) set_(false);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    const std::function<void(bool)>& set_;
};

// lblRecCnt after a search: " 25 Records".
QString RecordsCaption(qsizetype count);

// A procedure that cannot go on (a date box holding no date, a query the
// database refuses): the message, an empty grid and an empty count label,
// never the rows of an earlier search.
SearchRun FailedRun(LocateView view, const QString& why, const ShowMessage& show);

// Party, location and image rows under a workstation's entry key belong to a
// document still being typed: readers take rows of saved documents only.
QString SavedDocument(const QString& alias);
// The same rows left out where a table is read whole: a row whose number has
// no document row (or no number) is still read.
QString NotUnderEntryKey(const QString& alias);

using Where = WhereClause;

// The date boxes' bounds on a date column, where a box gives one.
void AddDates(Where& w, const QString& column, const BoxDateRange& dates);

// A row limit typed as a whole number of rows, at least one.
std::optional<qint64> RowLimit(const QString& text);

// The grid's text colours.
inline const QColor kLightBlue(0, 0, 255);
inline const QColor kDarkBlue(0, 0, 128);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kMagenta(255, 0, 255);

}  // namespace orv::legacy
