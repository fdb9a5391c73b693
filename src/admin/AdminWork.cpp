/*
 * Runs supervisor database work and gates supervisor commands. RunAdminWork passes work through
 * RetryWhileBusy and shows a DbError's description. SupervisorAdmitted uses it for the account
 * check. OpenModal shows a dialog that deletes itself when it finishes.
 */
#include "AdminWork.h"

#include <QDialog>

#include "core/Busy.h"
#include "core/RunContext.h"
#include "entry/Navigation.h"

namespace orv {

bool RunAdminWork(QWidget* parent, const std::function<void()>& work) {
    try {
        // Only DbError is caught here; any other exception leaves this function.
        return RetryWhileBusy(parent, work);
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, parent);
        return false;
    }
}

bool SupervisorAdmitted(QWidget* parent) {
    SupervisorCheck check = SupervisorCheck::NotSupervisor;
    // When the lookup itself fails, the database error has already been shown, so false comes back
    // with no further message.
    if (!RunAdminWork(parent, [&] { check = CheckSupervisor(run().cnData, run().sUserName); })) return false;
    if (check == SupervisorCheck::UnknownUser) {
        MsgBox(QStringLiteral("User Name is Invalid."), MsgButtons::OK, MsgIcon::Exclamation, QString(), parent);
        return false;
    }
    if (check == SupervisorCheck::NotSupervisor) {
        MsgBox(QStringLiteral("Authorization required for this function"), MsgButtons::OK, MsgIcon::Exclamation,
               QString(), parent);
        return false;
    }
    return true;
}

void OpenModal(QDialog* dialog) {
    // The dialog is deleted once finished, so callers must not use the pointer after it closes.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    if (QWidget* owner = dialog->parentWidget())
        dialog->move(owner->geometry().center() - dialog->rect().center());
    dialog->show();
    dialog->raise();
}

}  // namespace orv
