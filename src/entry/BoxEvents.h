#pragma once
// What the entry window's boxes do beyond Qt's own: a reaction to the focus
// leaving a box for another control of the window, and amount boxes that
// show their amount as money while they do not have the focus.
#include <functional>

class QWidget;
class QLineEdit;

namespace orv {

// Runs `handler` each time the focus leaves `box` for another control of its
// window: not when the window itself loses the focus (a message box, another
// window), nor when a menu or the box's own drop-down list opens, nor when
// the window disables or hides the box.
void OnFocusLeave(QWidget* box, std::function<void()> handler);

// While `box` does not have the focus it shows its text in the display form
// of amounts (FeeLines::DisplayText: "$1,516.50", "($5.00)"); with the focus
// it shows the text itself for editing. The text is never changed.
void ShowAsAmount(QLineEdit* box);

}  // namespace orv
