// The configuration window's validation and restore frames: the boxes, the
// runs (PermanentImages) and what the window shows of them.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/AdminWork.h"
#include "admin/PermanentImages.h"
#include "admin/cdform.h"
#include "core/AppWindows.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "entry/FieldEvents.h"
#include "ui_cdform.h"

namespace orv {

namespace {
// Builds the callbacks that a validation or restore run uses to ask, tell and report progress,
// with every message box owned by `w`. Progress is wired only when a status label is given, and
// the restore passes nullptr, so it gets none. processEvents lets the label repaint while the run
// holds the event loop.
RunPrompts windowPrompts(QWidget* w, QLabel* status) {
    RunPrompts p;
    p.ask = [w](const QString& text, MsgButtons b) { return MsgBox(text, b, MsgIcon::None, QString(), w); };
    p.tell = [w](const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::None, QString(), w); };
    if (status)
        p.progress = [status](const QString& number) {
            status->setText(QStringLiteral("Validating document # ") + number);
            QApplication::processEvents();
        };
    return p;
}
}  // namespace

// Command7 runs the validation and Command8 closes; Command16 runs the restore and Command14
// closes. Both date boxes are rewritten when focus leaves them.
void cdform::ConnectImages() {
    connect(ui->Command7, &QPushButton::clicked, this, &cdform::Command7_Click);
    connect(ui->Command8, &QPushButton::clicked, this, &cdform::Command8_Click);
    connect(ui->Command16, &QPushButton::clicked, this, &cdform::Command16_Click);
    connect(ui->Command14, &QPushButton::clicked, this, &cdform::Command14_Click);
    for (QLineEdit* box : {ui->txtValid, ui->txtValidNew})
        FieldEvents::of(box)->lostFocus = [this, box] { DateBox_LostFocus(box); };
}

// Shows the validation frame in place of the export frame. The last validated date is the amount
// of the VALIDATED option; when the option is missing or reading it throws DbError, the box is
// left empty, which Command7_Click then refuses.
void cdform::DoPerm() {
    ui->frmValid->show();
    ui->Command7->show();
    ui->frmExport->hide();
    QString value, amount;
    try {
        if (GetOption(QStringLiteral("VALIDATED"), value, amount)) ui->txtValid->setText(amount);
        else ui->txtValid->clear();
    } catch (const DbError&) {
        ui->txtValid->clear();
    }
    // The new date and the result message are cleared so that nothing from a previous run shows.
    ui->txtValidNew->clear();
    ui->ValidMsg->clear();
}

// Clears the document range, so each restore starts from numbers typed afresh.
void cdform::DoRestore() {
    ui->frmRestore->show();
    ui->frmExport->hide();
    ui->StartDoc->clear();
    ui->EndDoc->clear();
}

// Replaces the typed text with what ValidationDateText makes of it, given the year of the run
// clock's today.
void cdform::DateBox_LostFocus(QLineEdit* box) {
    box->setText(ValidationDateText(box->text(), run().clock->today().year()));
}

void cdform::Command7_Click() {
    // The supervisor check comes first, so an account that is not admitted never sees the date
    // message.
    if (!SupervisorAdmitted(this)) return;
    if (ui->txtValid->text().isEmpty() || ui->txtValidNew->text().isEmpty()) {
        MsgBox(QStringLiteral("Please enter a valid date!"), MsgButtons::OK, MsgIcon::None, QString(), this);
        ui->txtValidNew->setFocus();
        return;
    }
    // In order: the image root (Text3), the permanent root (txtPerm), the last validated date and
    // the new date.
    ValidationRun in{ui->Text3->text(), ui->txtPerm->text(), ui->txtValid->text(), ui->txtValidNew->text()};
    // Every path out after this line calls showWait(false), including the DbError path.
    showWait(true);
    ValidationResult res;
    try {
        res = ValidateImages(run().cnData, in, windowPrompts(this, ui->lblValidationStatus));
    } catch (const DbError& e) {
        showWait(false);
        MsgBox(QStringLiteral("The validation did not complete: ") + e.description(), MsgButtons::OK,
               MsgIcon::Exclamation, QString(), this);
        return;
    }
    showWait(false);
    // A refused run changes nothing in the frame and puts focus back on the new date so it can be
    // corrected.
    if (res.refused) {
        ui->txtValidNew->setFocus();
        return;
    }
    // The run may return a different permanent root; the box is updated to show the one that was
    // used.
    if (res.permRoot != in.permRoot) ui->txtPerm->setText(res.permRoot);
    // An incomplete run shows no completion text, and Command7 stays available.
    if (!res.completed) return;
    // findEntryWindow is an optional hook. Only when it is set, returns a window, and that window
    // holds a QLabel named Validated does the label get the new date.
    if (QWidget* entry = appWindows().findEntryWindow ? appWindows().findEntryWindow() : nullptr)
        if (auto* label = qobject_cast<QLabel*>(FindControl(entry, QStringLiteral("Validated"))))
            label->setText(ui->txtValidNew->text());
    ui->ValidMsg->setText(ValidationDoneText(res.documents, res.images));
    ui->lblValidationStatus->setText(ui->ValidMsg->text());
    // After a completed run, Command7 is hidden and Command8 reads Close, so the frame cannot run
    // again until it is reopened.
    ui->Command7->hide();
    ui->Command8->setText(QStringLiteral("Close"));
}

void cdform::Command8_Click() { close(); }

void cdform::Command16_Click() {
    if (!SupervisorAdmitted(this)) return;
    // Anything but Yes stops the restore, Cancel included.
    if (MsgBox(QStringLiteral("Any Images with the same name in the target folder will be overwritten. Do you want "
                              "to continue?"),
               MsgButtons::YesNoCancel, MsgIcon::None, QString(), this) != MsgResult::Yes)
        return;
    if (ui->StartDoc->text().isEmpty() || ui->EndDoc->text().isEmpty()) {
        MsgBox(QStringLiteral("Please enter a valid Document Number!"), MsgButtons::OK, MsgIcon::None, QString(), this);
        ui->StartDoc->setFocus();
        return;
    }
    // In order: the image root, the permanent root, the image subfolder, and the start and end
    // document numbers.
    const RestoreRun in{ui->Text3->text(), ui->txtPerm->text(), ui->txtImageFolder->text(), ui->StartDoc->text(),
                        ui->EndDoc->text()};
    ui->ValidMsg2->clear();
    showWait(true);
    RestoreResult res;
    try {
        res = RestoreImages(run().cnData, in, windowPrompts(this, nullptr));
    } catch (const DbError& e) {
        showWait(false);
        MsgBox(QStringLiteral("The restore did not complete: ") + e.description(), MsgButtons::OK,
               MsgIcon::Exclamation, QString(), this);
        return;
    }
    showWait(false);
    // ValidMsg2 was cleared before the run, so an incomplete restore leaves it blank.
    if (res.completed) ui->ValidMsg2->setText(RestoreDoneText(res.copies));
}

void cdform::Command14_Click() { close(); }

}  // namespace orv
