// The location frame's fields as the clerk leaves them: lot, block and
// section padded with zeros, township and range written by the shared
// formatters, the township-range-section combination looked up (and added
// on request), the subdivision list following the city; and the small
// buttons beside the frame (clear city, clear subdivision, the TRS table,
// the swap of the section panel and the recording details).
#include "MTFORM1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/Helpers.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/EntryFields.h"
#include "entry/TablesOpener.h"
#include "entry/FieldEvents.h"
#include "entry/FieldLookups.h"
#include "entry/ListFill.h"
#include "ui_MTFORM1.h"

namespace orv {

void MTFORM1::ConnectLocationFields() {
    FieldEvents::of(ui->TextLot)->lostFocus = [this] { ui->TextLot->setText(ZeroPad(ui->TextLot->text(), 5)); };
    FieldEvents::of(ui->TextBlock)->lostFocus = [this] { ui->TextBlock->setText(ZeroPad(ui->TextBlock->text(), 3)); };
    FieldEvents::of(ui->TextTwp)->lostFocus = [this] { TextTwp_LostFocus(); };
    FieldEvents::of(ui->TextRge)->lostFocus = [this] { TextRge_LostFocus(); };
    FieldEvents::of(ui->TextSec)->lostFocus = [this] { TextSec_LostFocus(); };
    connect(ui->TextCity, &QComboBox::editTextChanged, this, [this] {
        FilterSubdivisions();
        ui->TextSubdivision->setEditText(QString());
    });
    connect(ui->TextCity, &QComboBox::activated, this, [this] { FilterSubdivisions(); });
    FieldEvents::of(ui->TextCity)->lostFocus = [this] { FilterSubdivisions(); };
    connect(ui->clrCity, &QPushButton::clicked, this, [this] { ui->TextCity->setEditText(QString()); });
    connect(ui->clrSub, &QPushButton::clicked, this, [this] { ui->TextSubdivision->setEditText(QString()); });
    connect(ui->command2, &QPushButton::clicked, this, &MTFORM1::command2_Click);
    connect(ui->Command15, &QPushButton::clicked, this, &MTFORM1::Command15_Click);
}

// A formatter that cannot read its settings leaves the field as typed.
void MTFORM1::TextTwp_LostFocus() {
    try {
        ui->TextTwp->setText(FormatTwp(ui->TextTwp->text(), run().nTwpLen));
    } catch (const std::exception&) {
    }
}

void MTFORM1::TextRge_LostFocus() {
    try {
        ui->TextRge->setText(FormatRge(ui->TextRge->text()));
    } catch (const std::exception&) {
    }
}

// The section in its stored form; a township-range-section combination
// that the TRS table does not know may be added on the spot.
void MTFORM1::TextSec_LostFocus() {
    QLineEdit* sec = ui->TextSec;
    if (sec->text().isEmpty() || sec->text() == QLatin1String("  ")) return;
    sec->setText(SectionText(sec->text()));
    sec->repaint();
    const QString twp = ui->TextTwp->text();
    const QString rge = ui->TextRge->text();
    if (twp.isEmpty()) return;
    try {
        Database& db = run().cnData;
        if (TrsKnown(db, twp, rge, sec->text())) return;
        if (MsgBox(QStringLiteral("TWP-RGE-SEC not in Table.. Add Now?"), MsgButtons::YesNo, MsgIcon::None,
                   std::nullopt, this) != MsgResult::Yes)
            return;
        AddTrs(db, twp, rge, sec->text());
    } catch (const DbError&) {
    }
}

// The subdivision list: the subdivisions of the city in the city box, or
// of every city when it is empty. The subdivision box keeps its text.
void MTFORM1::FilterSubdivisions() {
    try {
        subdivisionLists_->show(*DataSubdivision, run().cnData, ui->TextCity->currentText());
    } catch (const DbError&) {
        return;
    }
    FillList(ui->TextSubdivision, *DataSubdivision, QStringLiteral("Subdivision"));
}

// The township/range/section table, as the Tables menu's TRS item opens it.
void MTFORM1::ShowTrsTable() {
    if (RefuseReadOnly()) return;
    OpenTables(this, QStringLiteral("MenuTSR"));
}

void MTFORM1::command2_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("command2"))) return;
    ShowTrsTable();
}

// The section panel and the recording details share their place: the
// button shows the one that is hidden.
void MTFORM1::Command15_Click() {
    const bool sectionShown = !ui->FrameSection->isHidden();
    ui->FrameSection->setVisible(!sectionShown);
    ui->FrameUCC->setVisible(sectionShown);
}

}  // namespace orv
