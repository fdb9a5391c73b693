// The configuration window's paths frame: the first Configure row of the
// configuration database and the folders of the run.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "admin/AdminWork.h"
#include "admin/ConfigPaths.h"
#include "admin/cdform.h"
#include "core/RunContext.h"
#include "entry/FieldEvents.h"
#include "ui_cdform.h"

namespace orv {

void cdform::ConnectPaths() {
    connect(ui->command1, &QPushButton::clicked, this, &cdform::command1_Click);
    connect(ui->command2, &QPushButton::clicked, this, &cdform::command2_Click);
    // Text2 selects all its text on focus; the image subfolder is checked when focus leaves its
    // box.
    FieldEvents::of(ui->Text2)->gotFocus = [this] { ui->Text2->selectAll(); };
    FieldEvents::of(ui->txtImageFolder)->lostFocus = [this] { txtImageFolder_LostFocus(); };
}

void cdform::FillPaths() {
    const std::optional<ConfigPaths> p = ReadConfigPaths(ConfigDatabaseFile());
    // When nothing is read, the four boxes keep whatever they held.
    if (!p) return;
    ui->Text2->setText(p->multiPath);
    ui->Text3->setText(p->imagePath);
    ui->txtPerm->setText(p->permImagePath);
    ui->txtImageFolder->setText(p->imageFolder);
}

// The subfolder is looked for under the image root in force; a missing one
// may be created (its last level only).
void cdform::txtImageFolder_LostFocus() {
    const QString name = ui->txtImageFolder->text();
    // An empty refusal means the name is accepted.
    const QString refusal = SubfolderRefusal(name);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }
    // The folder is resolved under run().sImagePath, the root in force, not under the Text3 box,
    // which may hold an unsaved root.
    const QString folder = SubfolderPath(run().sImagePath, name);
    if (QFileInfo(folder).isDir()) return;
    // The folder is created only after both a Yes and a supervisor admission.
    if (MsgBox(QStringLiteral("The Image Subfolder does not exist, would like to create it now?"), MsgButtons::YesNo,
               MsgIcon::None, QString(), this) == MsgResult::Yes &&
        SupervisorAdmitted(this))
        QDir().mkdir(folder);
}

// The subfolder is checked again here because the lost-focus check only warns. The paths are
// written to the configuration database first; only after that write succeeds are they applied to
// the running program and the window closed. On DbError neither the file nor the run changes.
void cdform::command1_Click() {
    if (!SupervisorAdmitted(this)) return;
    const ConfigPaths p{ui->Text2->text(), ui->Text3->text(), ui->txtPerm->text(), ui->txtImageFolder->text()};
    const QString refusal = SubfolderRefusal(p.imageFolder);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        ui->txtImageFolder->setFocus();
        return;
    }
    try {
        WriteConfigPaths(ConfigDatabaseFile(), p);
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The paths could not be stored in the configuration file: ") + e.description() +
                   QStringLiteral("\nNothing was changed."),
               MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }
    ApplyRunningPaths(p);
    close();
}

void cdform::command2_Click() { close(); }

}  // namespace orv
