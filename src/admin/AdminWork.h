#pragma once
// Database work started by a supervisor's command: the hourglass and the
// busy question while another workstation holds the lock, and any other
// database error shown with its description. False when the work did not
// go through (nothing of it is kept when it runs in one transaction).
#include <functional>

class QDialog;
class QWidget;

namespace orv {

bool RunAdminWork(QWidget* parent, const std::function<void()>& work);

// The supervisor's tools stay open across a Login: each of their commands
// reads the type of the account logged in at that moment. True for a
// Supervisor account; otherwise the user is told ("User Name is Invalid."
// for a name without an account, "Authorization required for this
// function" for any other) and false comes back.
bool SupervisorAdmitted(QWidget* parent);

// Shows `dialog` modal to its owner, centred on it, and deletes it when it
// is done (OK, Cancel, Esc or its close box).
void OpenModal(QDialog* dialog);
// Fills a new dialog with `load` and opens it modal; when the load fails
// (the error was shown) the dialog goes and nullptr comes back.
template <class D> D* OpenFilled(D* dialog, QWidget* owner, const std::function<void()>& load) {
    if (!RunAdminWork(owner, load)) {
        delete dialog;
        return nullptr;
    }
    OpenModal(dialog);
    return dialog;
}

}  // namespace orv
