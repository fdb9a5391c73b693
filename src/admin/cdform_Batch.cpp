// The export frame's "Batch": files the Export-Import Path folder's page
// images for the documents of the frame's range.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "admin/cdform.h"
#include "core/Busy.h"
#include "core/RunContext.h"
#include "exchange/BatchAttach.h"
#include "ui_cdform.h"

namespace orv {

// Copies the range boxes, group, source folder, image locations and current year into BatchInput,
// then runs RunBatchAttach with prompts that show on this window.
void cdform::Command17_Click() {
    BatchInput in;
    in.dateS = ui->dateS->text();
    in.dateE = ui->dateE->text();
    in.docS = ui->docS->text();
    in.docE = ui->docE->text();
    in.group = ui->TextType->currentText();
    in.sourceFolder = ui->exportPath->text();
    in.imageRoot = run().sImagePath;
    in.imageFolder = run().sImageFolder;
    in.currentYear = run().clock->today().year();
    ExchangePrompts p;
    p.message = [this](const QString& text, MsgButtons b, MsgIcon icon) {
        return MsgBox(text, b, icon, std::nullopt, this);
    };
    p.status = [this](const QString& t) { ui->Text4->setText(t); };
    std::unique_ptr<BusyPointer> hourglass;
    // While the run reports busy, the wait panel is shown and a BusyPointer is held; when busy
    // ends, both are released.
    p.busy = [this, &hourglass](bool on) {
        showWait(on);
        if (on) hourglass = std::make_unique<BusyPointer>();
        else hourglass.reset();
    };
    BatchResult res;
    try {
        res = RunBatchAttach(run().cnData, in, p);
    } catch (const DbError& e) {
        hourglass.reset();
        showWait(false);
        MsgBox(kBatchCountMismatch + QStringLiteral("\n") + e.description(), MsgButtons::OK, MsgIcon::Exclamation,
               std::nullopt, this);
        return;
    }
    // A range the run refused puts the cursor back in the start-date box.
    if (res.outcome == BatchOutcome::BadRange) ui->dateS->setFocus();
}

}  // namespace orv
