/*
 * Edits the archive link's settings: seven boxes are filled from ArchiveSettings when the dialog
 * is built and written back on OK. fields() pairs each box with its ArchiveSettings member, so
 * loading and saving walk the same list in the same order. SaveData checks the archive program
 * before anything is written, then reports any part that SaveArchiveSettings could keep only
 * partly. ShowAEConfig opens the dialog modal to its owner.
 */
#include "frmAEConfig.h"

#include "ui_frmAEConfig.h"

#include "admin/AdminWork.h"
#include "core/ArchiveSettings.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "platform/ArchiveLink.h"
#include "platform/Text.h"

namespace orv {

frmAEConfig::frmAEConfig(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::frmAEConfig>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    for (ucEdge* e : {ui->ucEdge1, ui->ucEdge2, ui->ucEdge3}) e->setFrameType(2);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmAEConfig::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmAEConfig::cmdCancel_Click);
    // The boxes are filled inside RunAdminWork, as the other database work of this dialog is.
    RunAdminWork(this, [&] { LoadData(); });
}

frmAEConfig::~frmAEConfig() = default;

namespace {
// Each box and the value it shows, in the order they are read and written.
using Field = std::pair<QLineEdit*, QString ArchiveSettings::*>;
// Each pair holds a pointer to a member; `s.*value` reads or writes the member it names.
std::vector<Field> fields(Ui::frmAEConfig& ui) {
    return {{ui.txtUserName, &ArchiveSettings::user},           {ui.txtPassword, &ArchiveSettings::password},
            {ui.txtAppName, &ArchiveSettings::appName},         {ui.txtFieldRNumber, &ArchiveSettings::fieldRNumber},
            {ui.txtFieldDate, &ArchiveSettings::fieldDate},     {ui.txtFieldInstrument, &ArchiveSettings::fieldInstrument},
            {ui.txtProgram, &ArchiveSettings::program}};
}
}  // namespace

void frmAEConfig::LoadData() {
    const ArchiveSettings s = LoadArchiveSettings(run().cnData);
    for (const auto& [box, value] : fields(*ui)) box->setText(s.*value);
}

bool frmAEConfig::SaveData() {
    ArchiveSettings s;
    for (const auto& [box, value] : fields(*ui)) s.*value = box->text();
    // The program is checked only when it is not blank after trimming. A blank program is
    // accepted; a non-empty ArchiveProgramProblem text refuses the save.
    if (!Trim(s.program).isEmpty() && !ArchiveProgramProblem(Trim(s.program)).isEmpty()) {
        MsgBox(QStringLiteral("The archive program must be the full path of a program file on this workstation."),
               MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        ui->txtProgram->setFocus();
        return false;
    }
    ArchiveSaved saved;
    // When the write fails, false keeps the dialog open.
    if (!RunAdminWork(this, [&] { saved = SaveArchiveSettings(run().cnData, s); })) return false;
    // A write can succeed yet keep the password for this run only, or fail to store the program.
    // Each case is reported, but true is still returned, so OK closes the dialog.
    if (saved.keptForRunOnly)
        MsgBox(QStringLiteral("The password could not be kept in this workstation's key store (%1). It is kept "
                              "until the program ends and must be typed again after a restart.")
                   .arg(saved.storeError),
               MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
    if (saved.programNotStored)
        MsgBox(QStringLiteral("The archive program could not be kept in this workstation's settings."), MsgButtons::OK,
               MsgIcon::Exclamation, std::nullopt, this);
    return true;
}

void frmAEConfig::cmdOK_Click() {
    // The read-only account is refused before anything is checked or written.
    if (RefusedToReadOnlyUser(this)) return;
    if (SaveData()) accept();
}

void frmAEConfig::cmdCancel_Click() { reject(); }

frmAEConfig* ShowAEConfig(QWidget* owner) {
    auto* d = new frmAEConfig(owner);
    OpenModal(d);
    return d;
}

}  // namespace orv
