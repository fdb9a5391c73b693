#include "FieldEvents.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace orv {

namespace {
// The focus moving between the controls of a window, not the window losing
// it to another window, a menu or a popup, or getting it back from one.
bool withinWindow(const QEvent* e) {
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason;
}
}  // namespace

FieldEvents::FieldEvents(QWidget* w) : QObject(w) {
    setObjectName(QStringLiteral("FieldEvents"));
    w->installEventFilter(this);
}

FieldEvents* FieldEvents::of(QWidget* w) {
    if (auto* existing = w->findChild<FieldEvents*>(QStringLiteral("FieldEvents"), Qt::FindDirectChildrenOnly))
        return existing;
    return new FieldEvents(w);
}

void FieldEvents::releaseAll(QWidget* window) {
    for (FieldEvents* f : window->findChildren<FieldEvents*>(QStringLiteral("FieldEvents"))) {
        f->gotFocus = nullptr;
        f->lostFocus = nullptr;
        f->keyDown = nullptr;
    }
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* e) {
    const bool focusEvent = e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut;
    if (focusEvent && !dispatching_) {
        // The control takes its own focus event first (a line edit drops
        // its selection when it loses the focus), then the handler runs,
        // so that what the handler does to the control stays.
        dispatching_ = true;
        QCoreApplication::sendEvent(watched, e);
        dispatching_ = false;
    } else if (focusEvent) {
        return QObject::eventFilter(watched, e);
    }
    switch (e->type()) {
    case QEvent::FocusIn:
        focused_ = true;
        reason_ = static_cast<QFocusEvent*>(e)->reason();
        if (withinWindow(e) && gotFocus) gotFocus();
        break;
    case QEvent::FocusOut:
        // The window losing the focus keeps it with the control.
        if (withinWindow(e) && focused_) {
            focused_ = false;
            reason_ = static_cast<QFocusEvent*>(e)->reason();
            if (lostFocus) lostFocus();
        }
        break;
    case QEvent::KeyPress:
        if (keyDown) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (keyDown(ke->key(), ke->modifiers())) return true;
        }
        break;
    default: break;
    }
    if (focusEvent) return true;
    return QObject::eventFilter(watched, e);
}

}  // namespace orv
