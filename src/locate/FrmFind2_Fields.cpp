// The criteria boxes' rules on leaving them, and the City box steering the
// SubDivision list.
#include <QComboBox>

#include "core/Helpers.h"
#include "core/RunContext.h"
#include "entry/FieldEvents.h"
#include "locate/FrmFind2.h"
#include "locate/LocateFields.h"
#include "ui_FrmFind2.h"

namespace orv {

void FrmFind2::WatchCriteriaBoxes() {
    for (QLineEdit* box : {ui->StartDate, ui->EndDate, ui->StartDoc, ui->EndDoc, ui->Page, ui->lot, ui->LotEnd,
                           ui->block, ui->sec, ui->twp, ui->rge})
        FieldEvents::of(box)->lostFocus = [this, box] { Normalise(box); };
    FieldEvents::of(ui->Text1)->lostFocus = [this] { ReloadSubdivisions(); };
    // A city picked from the list; the box also reports a typed city that
    // the list holds as the focus leaves it, which is no pick.
    connect(ui->Text1, &QComboBox::activated, this, [this] {
        if (ui->Text1->hasFocus()) Text1_Click();
    });
}

void FrmFind2::Normalise(QLineEdit* box) {
    const QString text = box->text();
    QString shown = text;
    if (box == ui->StartDate || box == ui->EndDate) {
        shown = locate::DateBoxText(text, run().clock->today().year());
    } else if (box == ui->StartDoc || box == ui->EndDoc) {
        if (text.isEmpty()) return;
        int length = 6;
        try {
            length = locate::RecordingNumberLength(run().cnData);
        } catch (const DbError&) {
            return;   // the box keeps what was typed
        }
        shown = locate::RecordingNumberText(text, length);
    } else if (box == ui->Page) {
        shown = locate::PaddedText(text, 4);
    } else if (box == ui->lot || box == ui->LotEnd) {
        shown = locate::PaddedText(text, 5);
    } else if (box == ui->sec) {
        shown = locate::PaddedText(text, 2);
    } else if (box == ui->block) {
        shown = locate::BlockText(text);
    } else if (box == ui->twp || box == ui->rge) {
        try {
            shown = box == ui->twp ? FormatTwp(text, run().nTwpLen) : FormatRge(text);
        } catch (const DbError&) {
            return;
        }
    }
    if (shown != text) box->setText(shown);
}

void FrmFind2::Text1_Click() {
    ui->Text2->setEditText(QString());
    ReloadSubdivisions();
}

// The subdivisions of the city in the City box, or of every city when it
// is empty, in subdivision order.
void FrmFind2::ReloadSubdivisions() {
    const QString city = ui->Text1->currentText();
    const QString typed = ui->Text2->currentText();
    Rows rows;
    try {
        rows = city.isEmpty()
                   ? run().cnData.select(QStringLiteral("SELECT Subdivision FROM Subdivision ORDER BY Subdivision, rowid"))
                   : run().cnData.select(
                         QStringLiteral("SELECT Subdivision FROM Subdivision WHERE City = ? ORDER BY Subdivision, rowid"),
                         {city});
    } catch (const DbError&) {
        return;   // the list keeps what it held
    }
    ui->Text2->clear();
    for (const auto& r : rows) ui->Text2->addItem(r.value(0).toString());
    ui->Text2->setCurrentIndex(-1);
    ui->Text2->setEditText(typed);
}

}  // namespace orv
