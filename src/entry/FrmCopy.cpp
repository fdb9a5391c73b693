/*
 * The Copy dialog reads its ticks into an IndexCopyChoice and hands the work to the entry window.
 * The entry window's CopyEnd answer decides whether the dialog closes, puts the focus back on the
 * typed number, or stays. Every way out runs through unload, which also empties the registry slot
 * that ShowCopyWindow looks in.
 */
#include "FrmCopy.h"

#include <QCloseEvent>

#include "core/RunContext.h"
#include "entry/MTFORM1.h"
#include "ui_FrmCopy.h"

namespace orv {

FrmCopy::FrmCopy(MTFORM1* entry)
    : QDialog(entry, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      ui(new ::Ui::FrmCopy),
      entry_(entry) {
    ui->setupUi(this);
    setModal(false);
    // Fixed at the size the form laid out.
    setFixedSize(size());
    connect(ui->command1, &QPushButton::clicked, this, &FrmCopy::command1_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &FrmCopy::Command3_Click);
    connect(ui->command2, &QPushButton::clicked, this, &FrmCopy::command2_Click);
}

FrmCopy::~FrmCopy() { delete ui; }

IndexCopyChoice FrmCopy::choice() const {
    IndexCopyChoice c;
    c.grantors = ui->Check1->isChecked();
    c.grantees = ui->Check2->isChecked();
    c.legal = ui->Check3->isChecked();
    c.returnTo = ui->Check4->isChecked();
    c.switchSides = ui->chkSwitch->isChecked();
    return c;
}

void FrmCopy::unload() {
    // Gone at once for Copy > From, though deleted only once the click is over.
    if (run().forms.find<FrmCopy>() == this) run().forms.adopt<FrmCopy>(nullptr);
    hide();
    // Deleted later because unload runs inside the click of one of the dialog's own buttons.
    deleteLater();
}

void FrmCopy::command1_Click() {
    // With the entry window gone, each command only closes the dialog.
    if (!entry_) return unload();
    if (entry_->CopyToNewDocument(choice()) == MTFORM1::CopyEnd::Close) unload();
}

void FrmCopy::Command3_Click() {
    if (!entry_) return unload();
    switch (entry_->AppendToDocument(choice(), ui->Text1->text())) {
    case MTFORM1::CopyEnd::Close: unload(); break;
    case MTFORM1::CopyEnd::FocusTarget:
        activateWindow();
        ui->Text1->setFocus();
        break;
    case MTFORM1::CopyEnd::StayOpen: break;
    }
}

void FrmCopy::command2_Click() { unload(); }

// The close box and Escape are Cancel.
void FrmCopy::closeEvent(QCloseEvent* e) {
    e->accept();
    unload();
}

// Escape comes here, and unload takes the place of QDialog's plain hide.
void FrmCopy::reject() { unload(); }

FrmCopy* ShowCopyWindow(MTFORM1* entry) {
    FrmCopy* w = run().forms.find<FrmCopy>();
    // An open window is reused as it is, with its ticks and its entry window.
    if (!w) {
        w = new FrmCopy(entry);
        run().forms.adopt(w);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

}  // namespace orv
