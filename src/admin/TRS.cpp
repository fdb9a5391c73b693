/*
 * Window of the township/range/section builder. A click on command1 reads the widths and the
 * prefix flag from the settings, gives the eight range boxes to BuildTrsRows, and shows each row
 * it adds in Text1, then "Done!".
 */
#include "TRS.h"

#include "ui_TRS.h"

#include "admin/AdminWork.h"
#include "admin/TrsBuilder.h"
#include "core/Helpers.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "core/Settings.h"

namespace orv {

TRS::TRS(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TRS>()) {
    ui->setupUi(this);
    // The window is deleted when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->command1, &QPushButton::clicked, this, &TRS::command1_Click);
}

TRS::~TRS() = default;

void TRS::command1_Click() {
    // A read-only user is turned away before any setting is read or any row is added.
    if (RefusedToReadOnlyUser(this)) return;
    RunAdminWork(this, [&] {
        TrsForm form;
        const QString rgeLen = OptionValue(QStringLiteral("RGELEN"));
        // Without an RLENGTH-style value, RGELEN empty, the width is 2. Otherwise the value is
        // rounded half to even, so "2.5" gives 2.
        form.rgeWidth = rgeLen.isEmpty() ? 2 : int(RoundHalfEven(Val(rgeLen)));
        // The township width comes from the run context, not from the TWPLEN option.
        form.twpWidth = run().nTwpLen;
        form.prefix = GetPref(QStringLiteral("UseTRPrefix")).toUpper() != QLatin1String("NO");
        TrsRanges r{ui->T1->text(), ui->T2->text(), ui->TN->text(), ui->R1->text(), ui->R2->text(),
                    ui->RW->text(), ui->S1->text(), ui->S2->text()};
        const TrsBuild b = BuildTrsRows(run().cnData, form, r, [this](const QString& shown) {
            ui->Text1->setText(shown);
            // repaint draws the text right away, because the insert loop runs without returning to
            // the event loop.
            ui->Text1->repaint();
        });
        if (!b.refused.isEmpty()) {
            MsgBox(b.refused, MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
            return;
        }
        ui->Text1->setText(QStringLiteral("  Done!"));
    });
}

TRS* ShowTrsBuilder() {
    TRS* w = run().forms.get<TRS>();
    w->show();
    w->raise();
    return w;
}

}  // namespace orv
