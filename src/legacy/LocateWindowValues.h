#pragma once
// The live Locate window as the older procedures see it: its boxes read as
// their input, and what a procedure changed shown on the window's own
// controls (the criteria frame, the older grid's visibility, the count
// label, the boxes it emptied and the focus). The result grid itself stays
// a value: the window's older grid shows related documents.
#include <QDate>
#include <QWidget>

#include "legacy/LocateRuns.h"

namespace orv::legacy {

// The boxes as they stand (TopRecords, which the window lacks, stays "200").
LocateBoxes ReadLocateBoxes(QWidget& locateWindow, const QDate& today);
// The frame, the older grid's visibility and the count label, with `grid`
// as the result shown.
LocateView ReadLocateView(QWidget& locateWindow, ResultGrid grid = {});

// Shows a procedure's changes: frame and grid visibility, the count label,
// the emptied boxes (no handler runs), then the focus.
void ShowOnLocateWindow(QWidget& locateWindow, const LocateView& view, const QStringList& emptied = {},
                        const QString& focus = {});

// The Instrument box's list replaced (the document file browse reloads it);
// the text in its edit field stays.
void ReloadInstrumentBox(QWidget& locateWindow, const QStringList& instruments);

// Message boxes through the run's dialogs, over the window.
ShowMessage MessagesOver(QWidget& locateWindow);

}  // namespace orv::legacy
