#pragma once
// The focus and key events of one control, as the window's handlers take
// them: the control gets the focus, loses it to another control of the same
// window (not to a message box, a menu, a drop-down or another program),
// or a key goes down in it.
#include <QObject>
#include <functional>

class QWidget;

namespace orv {

class FieldEvents : public QObject {
    Q_OBJECT
public:
    // The one watcher of `w`, made on first use.
    static FieldEvents* of(QWidget* w);
    // Drops the handlers of every control of `window`: a window calls it as
    // it goes, so that no handler runs on a control whose window is half
    // gone (the focus leaving a control as the controls are deleted).
    static void releaseAll(QWidget* window);

    std::function<void()> gotFocus;
    // Runs only after the control had the focus: a control that a handler
    // sends the focus away from before it ever got it loses nothing.
    std::function<void()> lostFocus;
    // True when the key is handled and goes no further.
    std::function<bool(int key, Qt::KeyboardModifiers mods)> keyDown;
    // Why the focus came or went, during gotFocus and lostFocus.
    Qt::FocusReason reason() const { return reason_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit FieldEvents(QWidget* w);
    bool focused_ = false;
    bool dispatching_ = false;
    Qt::FocusReason reason_ = Qt::OtherFocusReason;
};

}  // namespace orv
