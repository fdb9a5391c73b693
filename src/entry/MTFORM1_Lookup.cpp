// The entry window's one lookup list: five buttons open it over the right
// half of the window for the field each serves (the two party grids, the
// customer and return-to names, the instrument box); a pick (double-click,
// Enter, or leaving the list) copies the chosen row's text into that field
// and closes it, Escape closes it and goes back to the field. The pressed
// button is the list's only state. The target's own handlers check or
// complete the text when the focus leaves it (a party grid at once: the
// pick commits the cell).
#include "MTFORM1.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/DataGrid.h"
#include "entry/FieldEvents.h"
#include "entry/FieldLookups.h"
#include "platform/Text.h"
#include "ui_MTFORM1.h"

namespace orv {

void MTFORM1::ConnectLookupList() {
    // Option buttons: a click presses the button, also one already pressed.
    auto option = [this](QPushButton* b, void (MTFORM1::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, b, handler] {
            b->setChecked(true);
            (this->*handler)();
        });
    };
    option(ui->optLook1, &MTFORM1::optLook1_Click);
    option(ui->optLook2, &MTFORM1::optLook2_Click);
    option(ui->optLook3, &MTFORM1::optLook3_Click);
    option(ui->optLook3r, &MTFORM1::optLook3r_Click);
    option(ui->optLook4, &MTFORM1::optLook4_Click);
    FieldEvents* look4 = FieldEvents::of(ui->optLook4);
    look4->gotFocus = [this, look4] {
        // Arriving at the button from the keyboard opens the instrument
        // list for no field (a click opens it for the instrument box); the
        // focus passed on by a box being locked is no arrival.
        if (!lookupClosing_ && !lockingBoxes_ && look4->reason() != Qt::MouseFocusReason)
            OpenLookup(LookupSource::Instruments, false, false);
    };
    connect(ui->GrantorLook, &QListWidget::itemDoubleClicked, this, [this] { GrantorLook_Chosen(); });
    FieldEvents* list = FieldEvents::of(ui->GrantorLook);
    list->keyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GrantorLook_Chosen();
            return true;
        }
        if (key == Qt::Key_Escape) {
            GrantorLook_Cancel();
            return true;
        }
        return false;
    };
    list->lostFocus = [this] { GrantorLook_Pick(true); };
}

// ---------------------------------------------------------------- opening

// Shows the list over the window filled from `source`, with no row chosen,
// and gives it the focus. A source that cannot be read leaves it empty.
void MTFORM1::OpenLookup(LookupSource source, bool raise, bool clearText) {
    ui->frmLookUp->show();
    if (raise) ui->frmLookUp->raise();
    if (clearText) ui->GrantorLook->setCurrentRow(-1);
    ui->GrantorLook->clear();
    try {
        DataFind->setDatabase(&run().cnData);
        DataFind->setRecordSource(LookupRecordSource(source));
        DataFind->refresh();
        const QString field = LookupListField(source);
        for (int i = 0; i < DataFind->rowCount(); ++i) ui->GrantorLook->addItem(DataFind->value(i, field).toString());
    } catch (const DbError&) {
    }
    ui->GrantorLook->setCurrentRow(-1);
    ui->GrantorLook->setFocus();
}

bool MTFORM1::LookupWithheld(const char* button) {
    return CommandWithheld(RightsWindow::Entry, QLatin1String(button));
}

void MTFORM1::optLook1_Click() {
    if (LookupWithheld("optLook1")) return ReleaseLookupButtons();
    OpenLookup(LookupSource::CommonNames, true, true);
}

void MTFORM1::optLook2_Click() {
    if (LookupWithheld("optLook2")) return ReleaseLookupButtons();
    OpenLookup(LookupSource::CommonNames, true, true);
}

void MTFORM1::optLook3_Click() {
    if (LookupWithheld("optLook3")) return ReleaseLookupButtons();
    ui->optLook1->setChecked(false);
    OpenLookup(LookupSource::Addresses, false, true);
}

void MTFORM1::optLook3r_Click() {
    // The button serves the return-to name, which the read-only user may not change.
    if (LookupWithheld("optLook3r") || LookupWithheld("TextReturn")) return ReleaseLookupButtons();
    OpenLookup(LookupSource::Addresses, true, true);
    ui->optLook1->setChecked(false);
}

void MTFORM1::optLook4_Click() {
    if (LookupWithheld("optLook4")) return ReleaseLookupButtons();
    ui->optLook3->setChecked(false);
    ui->optLook3r->setChecked(false);
    OpenLookup(LookupSource::Instruments, true, true);
}

// The instrument list for the instrument box, as "Instrument Lookup" opens it.
void MTFORM1::OpenInstrumentLookup() {
    ui->optLook1->setChecked(false);
    ui->optLook2->setChecked(false);
    ui->optLook4->setChecked(true);
    optLook4_Click();
}

// Alt+K: the address book, for no field.
void MTFORM1::ShowLookupAddresses() { OpenLookup(LookupSource::Addresses, true, false); }

// ---------------------------------------------------------------- pick and cancel

// The chosen row's text; "" when no row is chosen.
QString MTFORM1::LookupText() const {
    const QList<QListWidgetItem*> chosen = ui->GrantorLook->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

void MTFORM1::ReleaseLookupButtons() {
    for (QPushButton* b : {ui->optLook1, ui->optLook2, ui->optLook3, ui->optLook3r, ui->optLook4})
        b->setChecked(false);
}

// Double-click or Enter on the list.
void MTFORM1::GrantorLook_Chosen() { GrantorLook_Pick(false); }

// The pick: the list closes and the chosen text (trailing blanks removed)
// goes to the field of each pressed button. Leaving the list with no row
// chosen copies nothing, so a name the clerk had typed stays.
void MTFORM1::GrantorLook_Pick(bool byLeaving) {
    if (lookupClosing_ || ui->frmLookUp->isHidden()) return;
    lookupClosing_ = true;
    const QString chosen = LookupText();
    const QString v = RTrim(chosen);
    const bool copy = !chosen.isEmpty();
    // Leaving the list for a button (another lookup button, say) leaves
    // the focus with it, so that its click goes through.
    const bool moveFocus = !byLeaving || !qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    auto focus = [moveFocus](QWidget* w) {
        if (moveFocus) w->setFocus();
    };
    ui->frmLookUp->hide();
    if (ui->optLook1->isChecked()) {
        ui->optLook3->setChecked(false);
        ui->optLook3r->setChecked(false);
        PickIntoGrid(ui->DbGridGrantor, v, copy, moveFocus);
    }
    if (ui->optLook2->isChecked()) PickIntoGrid(ui->DBGridGrantee, v, copy, moveFocus);
    if (ui->optLook3->isChecked() || ui->optLook3r->isChecked()) {
        // The block that shows decides where the name goes.
        if (!ui->frmRtn->isHidden()) {
            focus(ui->TextReturn);
            if (copy) ui->TextReturn->setEditText(v);
            focus(ui->TextReturn);
        }
        if (!ui->frmCust->isHidden()) {
            focus(ui->custName);
            if (copy) ui->custName->setEditText(v);
            if (!byLeaving) {
                DataAddress->refreshQuietly();
                FillAddressLists();
            }
            focus(ui->custName);
        }
    }
    if (ui->optLook4->isChecked()) {
        if (copy) ui->ListType->setEditText(v);
        focus(ui->ListType);
    }
    ReleaseLookupButtons();
    update();
    lookupClosing_ = false;
}

// The name goes into the name cell of the grid's current row (the new row
// when none is current) as an edit of that cell, which the grid commits:
// the row is completed as a typed name is.
void MTFORM1::PickIntoGrid(DataGrid* grid, const QString& v, bool copy, bool moveFocus) {
    if (moveFocus) grid->setFocus();
    if (!copy || !grid->dataControl()) return;
    const int column = int(grid->dataControl()->columns().indexOf(QStringLiteral("Name")));
    QAbstractItemModel* model = grid->model();
    if (column < 0 || model->rowCount() == 0) return;
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : model->rowCount() - 1;
    const QModelIndex cell = model->index(row, column);
    grid->setCurrentIndex(cell);
    model->setData(cell, v, Qt::EditRole);
    if (moveFocus) grid->setFocus();
}

// Escape: the list closes and the field of the pressed button takes the
// focus back, unchanged.
void MTFORM1::GrantorLook_Cancel() {
    lookupClosing_ = true;
    ui->frmLookUp->hide();
    const std::pair<QPushButton*, QWidget*> targets[] = {
        {ui->optLook1, ui->DbGridGrantor}, {ui->optLook2, ui->DBGridGrantee}, {ui->optLook3, ui->custName},
        {ui->optLook3r, ui->TextReturn},  {ui->optLook4, ui->ListType}};
    for (const auto& [button, field] : targets)
        if (button->isChecked()) field->setFocus();
    ReleaseLookupButtons();
    lookupClosing_ = false;
}

}  // namespace orv
