#pragma once
// What the report windows share: their layout in twips, placed on the screen,
// and the exclamation box they show for a refused entry or a failed run.
#include <QRect>
#include <QString>

#include "core/RunContext.h"
#include "platform/Screen.h"

class QWidget;

namespace orv {

inline QRect tw(int l, int t, int w, int h) { return Screen::rect(l, t, w, h); }
inline int px(int twips) { return Screen::px(twips); }

inline void warn(QWidget* owner, const QString& text) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, QString(), owner);
}

}  // namespace orv
