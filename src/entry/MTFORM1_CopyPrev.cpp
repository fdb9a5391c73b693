// Copy from Previous Document: a small frame over the document fields,
// opened on the number before the current one, takes the ticked parts of
// that document (parties, on either side or switched, legal rows,
// instrument type, notes) over into the document being indexed. The rows
// of a document being entered go under the window's entry key, like every
// row typed into it; the copy itself is CopyPrevious'.
#include "MTFORM1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/Busy.h"
#include "core/RunContext.h"
#include "entry/CopyPrevious.h"
#include "entry/DocumentStore.h"
#include "ui_MTFORM1.h"

namespace orv {

void MTFORM1::ConnectCopyPrevious() {
    connect(ui->MenuCopyPrevious, &QAction::triggered, this, &MTFORM1::MenuCopyPrevious_Click);
    connect(ui->Command9, &QPushButton::clicked, this, &MTFORM1::CopyPrevious_Click);
    connect(ui->Command11, &QPushButton::clicked, ui->frmCopyPrev, &QWidget::hide);
}

void MTFORM1::MenuCopyPrevious_Click() {
    std::optional<QString> previous;
    try {
        if (!RetryWhileBusy(this, [&] { previous = PreviousDocumentNumber(run().cnData, ui->TextRNumber->text()); }))
            return;
    } catch (const DbError&) {
        previous.reset();
    }
    if (!previous) {
        MsgBox(QStringLiteral("No Previous Record found!"), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }
    ui->frmCopyPrev->show();
    ui->frmCopyPrev->raise();
    ui->PrevNumber->setText(*previous);
}

void MTFORM1::CopyPrevious_Click() {
    CopyChoice choice;
    choice.grantor = ui->chkCopy1->isChecked();
    choice.grantee = ui->chkCopy2->isChecked();
    choice.switchSides = ui->chkSwitch->isChecked();
    choice.legal = ui->chkCopy3->isChecked();
    choice.instrument = ui->chkCopy4->isChecked();
    choice.notes = ui->chkCopyPrevNotes->isChecked();
    // A document being entered owns its rows under the entry key; a saved
    // one under the number it was shown with.
    CopyTarget target;
    target.saved = recordState() != kStateNew;
    target.owner = target.saved ? sShownRNumber : entryKey_;
    CopyOutcome out;
    try {
        BusyPointer busy;
        out = CopyFromDocument(run().cnData, ui->PrevNumber->text(), target, choice);
    } catch (const DbError& e) {
        out.failed = 1;
        out.firstError = e.description();
    }
    if (out.type) ui->ListType->setEditText(*out.type);
    if (out.notes) ui->TextNotes->setPlainText(*out.notes);

    // The grids show the rows now theirs.
    if (choice.grantor) DataGrantor->refreshQuietly();
    if (choice.grantee) DataGrantee->refreshQuietly();
    if (choice.legal) {
        RowSet rows;
        try {
            rows = ReadRowSet(run().cnData, LocationSource(RowOrder::Stored), {target.owner});
        } catch (const DbError&) {
        }
        DataLocation->show(LocationSource(RowOrder::Stored), {target.owner}, rows);
        // Without rows the boxes keep what they show.
        if (rows.isEmpty()) location_->resetCounter();
        else location_->showFirst(LocationRowsOf(rows));
    }
    if (target.saved && out.written() > 0) {
        // Marked changed for the next export.
        DataDocument->refreshQuietly();
        UpdateNDRINStatus();
    }
    ui->frmCopyPrev->hide();
    location_->paint({});
    if (out.failed > 0)
        MsgBox(QStringLiteral("%1 row(s) could not be copied: %2").arg(out.failed).arg(out.firstError), MsgButtons::OK,
               MsgIcon::Exclamation, std::nullopt, this);
    ui->TextDate->setFocus();
}

}  // namespace orv
