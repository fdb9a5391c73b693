// The search type decides which criteria boxes take part: those in use are
// enabled and white, the others disabled and grey; the type's first box
// takes the focus, and "Legal" shows the section picker.
#include "entry/DataGrid.h"
#include "locate/FrmFind2.h"
#include "ui_FrmFind2.h"

namespace orv {

namespace {
// White marks a box in use and grey one left out; SetField paints the colour as the box's Base
// role, its background.
const QColor kOn(255, 255, 255);
const QColor kOff(200, 200, 200);
}  // namespace

// The palette is copied, changed in its Base role only and set back, so the box's other colours
// stay as they were.
void FrmFind2::SetField(QWidget* field, bool on) {
    field->setEnabled(on);
    QPalette p = field->palette();
    p.setColor(QPalette::Base, on ? kOn : kOff);
    field->setPalette(p);
}

namespace {
// SetNameSearchFields turns these on and the legal boxes off, and SetLegalSearchFields does the
// reverse; a type's own changes come after either call.
QList<QWidget*> nameFields(Ui::FrmFind2* ui) {
    return {ui->StartName, ui->GranteeStart, ui->StartDoc, ui->EndDoc, ui->StartDate,
            ui->EndDate,   ui->Book,         ui->Page,     ui->DBList2};
}
QList<QWidget*> legalFields(Ui::FrmFind2* ui) {
    return {ui->Text1, ui->Text2, ui->block, ui->lot, ui->LotEnd, ui->twp, ui->rge, ui->sec, ui->TextLegal, ui->Tract};
}
// The labels are only enabled or disabled, never painted; lblPin's caption comes from the GRIDLBL1
// option at load.
QList<QWidget*> legalLabels(Ui::FrmFind2* ui) {
    return {ui->lblBlock, ui->lblLot, ui->lblLotEnd, ui->lblTwp, ui->lblRge, ui->lblSec, ui->lblLegal, ui->lblPin};
}
}  // namespace

void FrmFind2::SetNameSearchFields() {
    for (QWidget* f : nameFields(ui)) SetField(f, true);
    for (QWidget* f : legalFields(ui)) SetField(f, false);
    for (QWidget* l : legalLabels(ui)) l->setEnabled(false);
}

void FrmFind2::SetLegalSearchFields() {
    for (QWidget* f : nameFields(ui)) SetField(f, false);
    for (QWidget* f : legalFields(ui)) SetField(f, true);
    for (QWidget* l : legalLabels(ui)) l->setEnabled(true);
}

// Every box and label is turned on first, so each type starts from the same state whatever the
// last type left. A type not named below keeps all boxes on and takes no focus.
void FrmFind2::srchOpt1_Click() {
    ui->frmFind->show();
    ui->DbGridGrantor->hide();
    ui->Check1->setChecked(false);
    // With CheckSelct ticked, the criteria typed for the last type are cleared.
    if (ui->CheckSelct->isChecked()) ResetCriteria();
    for (QWidget* f : nameFields(ui) + legalFields(ui)) SetField(f, true);
    for (QWidget* l : legalLabels(ui)) l->setEnabled(true);

    const QString type = ui->srchOpt1->currentText();
    // The on and off lists run after the group call and override it for single boxes.
    auto on = [&](std::initializer_list<QWidget*> fields) {
        for (QWidget* f : fields) SetField(f, true);
    };
    auto off = [&](std::initializer_list<QWidget*> fields) {
        for (QWidget* f : fields) SetField(f, false);
    };
    QWidget* focus = nullptr;
    if (type == QLatin1String("Grantor")) {
        focus = ui->StartName;
        SetNameSearchFields();
    } else if (type == QLatin1String("Grantee")) {
        focus = ui->GranteeStart;
        SetNameSearchFields();
    } else if (type == QLatin1String("Name")) {
        focus = ui->StartName;
        SetNameSearchFields();
        // Name is the only name type without book and page.
        off({ui->Book, ui->Page});
    } else if (type == QLatin1String("Document Number")) {
        focus = ui->StartDoc;
        SetNameSearchFields();
    } else if (type == QLatin1String("Record Date")) {
        focus = ui->StartDate;
        SetNameSearchFields();
    } else if (type == QLatin1String("Book/Page")) {
        focus = ui->Book;
        SetNameSearchFields();
    } else if (type == QLatin1String("City")) {
        focus = ui->Text1;
        SetLegalSearchFields();
        on({ui->DBList2, ui->StartDate, ui->EndDate});
        off({ui->TextLegal, ui->Tract});
    } else if (type == QLatin1String("Twp Rge")) {
        focus = ui->twp;
        SetLegalSearchFields();
        on({ui->Book, ui->Page, ui->DBList2, ui->StartDate, ui->EndDate});
        off({ui->TextLegal});
    } else if (type == QLatin1String("Tract/Pin")) {
        focus = ui->Tract;
        SetLegalSearchFields();
        // For Tract/Pin, the legal group is on, then instrument, book, page and dates come back,
        // and city, subdivision and the legal text go off.
        on({ui->DBList2, ui->Book, ui->Page, ui->StartDate, ui->EndDate});
        off({ui->TextLegal, ui->Text1, ui->Text2});
    } else if (type == QLatin1String("Legal")) {
        ui->FrameSection->show();
        focus = ui->twp;
        SetLegalSearchFields();
        on({ui->DBList2, ui->StartDate, ui->EndDate});
        off({ui->Text1, ui->Text2});
    }
    // Every type but Legal hides the section picker, an empty or unknown type too.
    if (type != QLatin1String("Legal")) ui->FrameSection->hide();
    if (focus) focus->setFocus();
}

}  // namespace orv
