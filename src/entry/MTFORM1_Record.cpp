// The entry window's document commands: Add, the save command (save, unlock,
// update), leaving the number box (load or new-number check) and the
// location row display. They do what the record and menu state need until
// the numbering and the document store are wired in behind them.
#include "MTFORM1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui_MTFORM1.h"

namespace orv {

// Add: starts a new document. Wired later to the numbering rules (next
// number, book and page) and the unsaved-document guard.
void MTFORM1::MenuNew_Click() {
    if (RefuseReadOnly()) return;
    ui->FrameCashBook->show();
    ui->FrmReturn->show();
    UpdateEnableState();
    setRecordState(kStateNew);
    AfterNewDoc();
    SaveMenuState();
    SetMenuStateAdding();
}

// The save command: "&Unlock" unlocks the shown document for editing;
// "&Save" adds the document row and "&Update" writes the changes (wired
// later to the document store; until then they change nothing).
void MTFORM1::MenuSaveAdd_Click() {
    if (RefuseReadOnly()) return;
    if (recordState() == kStateLocked) {
        if (!CheckDepartment()) return;
        UpdateEnableState();
        setRecordState(kStateEditing);
        SaveMenuState();
        SetMenuStateAdding();
        return;
    }
}

// Leaving the number box: the new-number check while "&Save", the load of
// the typed number in every other state. Wired later.
void MTFORM1::TextRNumber_LostFocus() {}

// Shows the location row that the location scroll bar points at, with its
// quarter-quarter cells. Wired later.
void MTFORM1::ShowLocationRow() {}

// Blanks the document part of the window (not the number box, the location
// frame, the cells or the record state).
void MTFORM1::fldClear() {
    ui->ListType->setCurrentIndex(-1);
    ui->ListType->setEditText(QString());
    for (QLineEdit* e : {ui->TextDate, ui->TextRecDate, ui->TextPages, ui->TextAdd1, ui->TextAdd2, ui->TextAdd3,
                         ui->custAdd1, ui->custAdd2, ui->custAdd3, ui->TextTime, ui->TextPaid})
        e->clear();
    ui->TextReturn->setEditText(QString());
    ui->custName->setEditText(QString());
    ui->CustId->clear();
    ui->chkCustCrg->setChecked(false);
    ui->TextNotes->clear();
    for (int n = 1; n <= 10; ++n) {
        findChild<QLineEdit*>(QStringLiteral("Charge%1").arg(n))->clear();
        findChild<QPushButton*>(QStringLiteral("CrgChk%1").arg(n))->setChecked(false);
    }
    ui->chkExempt->setChecked(false);
    ui->chkCrg->setChecked(false);
    ui->CmdPay->setChecked(ui->PayOpt->isChecked());
    ui->TextTotal->clear();
    for (QLineEdit* e : {ui->RtnDate, ui->UCCDesc, ui->Consider, ui->FromBook, ui->FromPage, ui->FromNumber,
                         ui->FileNo, ui->ReleasedBy})
        e->clear();
    DataGrantor->setRecordSource(QStringLiteral("SELECT * FROM grantor WHERE RNumber = ? ORDER BY name;"), {QString()});
    DataGrantee->setRecordSource(QStringLiteral("SELECT * FROM grantee WHERE RNumber = ? ORDER BY name;"), {QString()});
    DataGridRelate->setRecordSource(QStringLiteral("SELECT * FROM RELATETO WHERE RNumber = ? ORDER BY RelateToNumber;"),
                                    {QString()});
    for (DataControl* d : {DataGrantor, DataGrantee, DataGridRelate}) {
        try {
            d->refresh();
        } catch (const DbError&) {
        }
    }
}

}  // namespace orv
