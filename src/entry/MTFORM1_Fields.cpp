// The entry window's date, time and page boxes and the return-to name box:
// what the clerk typed is put into its stored form when the focus leaves
// the box, and a text that is no date or time is refused with the focus
// sent back. The readers of the short forms are EntryFields'.
#include "MTFORM1.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

#include "core/AppWindows.h"
#include "core/RunContext.h"
#include "entry/EntryFields.h"
#include "entry/FieldEvents.h"
#include "entry/FieldLookups.h"
#include "entry/ListFill.h"
#include "ui_MTFORM1.h"

namespace orv {

namespace {
constexpr int kReturnNameLength = 50;
}  // namespace

void MTFORM1::ConnectFieldHandlers() {
    FieldEvents::of(ui->TextDate)->lostFocus = [this] { TextDate_LostFocus(); };
    FieldEvents::of(ui->TextRecDate)->gotFocus = [this] { ui->TextRecDate->setSelection(0, 10); };
    FieldEvents::of(ui->TextRecDate)->lostFocus = [this] { DateBox_LostFocus(ui->TextRecDate); };
    FieldEvents::of(ui->RtnDate)->lostFocus = [this] { DateBox_LostFocus(ui->RtnDate); };
    FieldEvents::of(ui->TextTime)->lostFocus = [this] { TextTime_LostFocus(); };
    FieldEvents::of(ui->RPage)->lostFocus = [this] { ui->RPage->setText(ZeroPad(ui->RPage->text(), 4)); };
    FieldEvents::of(ui->TextPages)->lostFocus = [this] { TextPages_LostFocus(); };
    FieldEvents::of(ui->TextReturn)->gotFocus = [this] { TextReturn_GotFocus(); };
    FieldEvents::of(ui->TextReturn)->lostFocus = [this] { TextReturn_LostFocus(); };
    connect(ui->TextReturn, &QComboBox::editTextChanged, this, &MTFORM1::TextReturn_Change);
    // The name stays as typed: leaving the box does not take the letter
    // case of a listed name.
    if (QCompleter* c = ui->TextReturn->completer()) c->setCaseSensitivity(Qt::CaseSensitive);
}

// ---------------------------------------------------------------- dates

// Reads the box's text as a date and writes what it then holds; false when
// it is no date (the box keeps the short form cut as typed).
bool MTFORM1::ReadDateBox(QLineEdit* box) {
    const DateEntry entry = ReadDateEntry(box->text(), run().clock->today().year());
    if (box->text() != entry.text) box->setText(entry.text);
    return entry.valid;
}

void MTFORM1::RefuseDate(QLineEdit* box) {
    MsgBox(QStringLiteral("Please Enter a Valid Date"), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    box->setFocus();
}

// The document date: a date is required before the focus may leave a box
// that is not empty; a refusal keeps the focus and leaves the save command
// enabled, so that the clerk can still save what the save accepts.
void MTFORM1::TextDate_LostFocus() {
    QLineEdit* box = ui->TextDate;
    if (!box->text().isEmpty() && !ReadDateBox(box)) {
        box->setFocus();
        RefuseDate(box);
        if (!IsReadOnlyUser()) ui->MenuSaveAdd->setEnabled(true);
        return;
    }
    if (box->text().trimmed().isEmpty()) return;
    ReadDateBox(box);
}

// The recording date and the date returned.
void MTFORM1::DateBox_LostFocus(QLineEdit* box) {
    if (box->text().isEmpty()) return;
    if (!ReadDateBox(box)) RefuseDate(box);
}

// ---------------------------------------------------------------- time

void MTFORM1::TextTime_LostFocus() {
    QLineEdit* box = ui->TextTime;
    if (box->text().trimmed().isEmpty()) return;
    if (const auto time = ReadTimeEntry(box->text())) {
        box->setText(*time);
        return;
    }
    box->setFocus();
    box->setSelection(0, int(box->text().size()));
    MsgBox(QStringLiteral("Please enter a valid time"), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
}

// ---------------------------------------------------------------- pages

// Leaving the page count of a document being edited: the fees follow the
// page count, and the clerk recalculates them.
void MTFORM1::TextPages_LostFocus() {
    if (recordState() != kStateEditing) return;
    MsgBox(QStringLiteral("Please recalculate your charges if the page count has changed!"), MsgButtons::OK,
           MsgIcon::Exclamation, QString(), this);
}

// ---------------------------------------------------------------- return-to name

// The address book's names in the drop-downs of the customer and return-to
// name boxes, each keeping what it shows.
void MTFORM1::FillAddressLists() {
    for (QComboBox* box : {ui->TextReturn, ui->custName}) FillList(box, *DataAddress, QStringLiteral("Name"));
}

void MTFORM1::TextReturn_GotFocus() {
    DataAddress->setRecordSource(QStringLiteral("address"));
    DataAddress->refreshQuietly();
    DataAddress->moveFirst();
    FillAddressLists();
}

void MTFORM1::TextReturn_Change() {
    QComboBox* box = ui->TextReturn;
    if (box->currentText().size() <= kReturnNameLength) return;
    MsgBox(QStringLiteral("Return to Name can not be longer than 50 characters!"), MsgButtons::OK,
           MsgIcon::Exclamation, QString(), this);
    box->setEditText(box->currentText().left(kReturnNameLength));
    box->update();
}

// Leaving the name: a name the address book knows brings its address lines.
void MTFORM1::TextReturn_LostFocus() {
    std::optional<AddressLines> lines;
    try {
        lines = AddressOfName(run().cnData, ui->TextReturn->currentText());
    } catch (const DbError&) {
        return;
    }
    if (!lines) return;
    QLineEdit* boxes[] = {ui->TextAdd1, ui->TextAdd2, ui->TextAdd3};
    for (int i = 0; i < 3; ++i)
        if ((*lines)[i]) boxes[i]->setText(*(*lines)[i]);
}

}  // namespace orv
