// The entry window's fee lines: their captions from the fee schedule, how a
// stored document's lines show, and the Pay toggle. The amounts are money
// (FeeLines), never floating numbers.
#include "MTFORM1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/RunContext.h"
#include "entry/FeeLines.h"
#include "ui_MTFORM1.h"

namespace orv {

void MTFORM1::ConnectFeeCommands() {
    feeBoxes_ = {ui->Charge1, ui->Charge2, ui->Charge3, ui->Charge4, ui->Charge5,
                 ui->Charge6, ui->Charge7, ui->Charge8, ui->Charge9, ui->Charge10};
    feeToggles_ = {ui->CrgChk1, ui->CrgChk2, ui->CrgChk3, ui->CrgChk4, ui->CrgChk5,
                   ui->CrgChk6, ui->CrgChk7, ui->CrgChk8, ui->CrgChk9, ui->CrgChk10};
    connect(ui->PayOpt, &QCheckBox::toggled, this, &MTFORM1::PayOpt_Click);
    connect(ui->CmdPay, &QPushButton::toggled, this, &MTFORM1::CmdPay_Click);
}

void MTFORM1::LoadFeeCaptions() {
    // Fee line n is captioned by the n-th row of the fee schedule in stored order.
    DataCharge->setRecordSource(FeeLines::kScheduleSource);
    DataCharge->refresh();
    for (int n = 0; n < FeeLines::kCount && n < DataCharge->rowCount(); ++n) {
        const QString desc = DataCharge->value(n, QStringLiteral("Desc")).toString();
        feeToggles_[n]->setText(desc);
        feeBoxes_[n]->setAccessibleName(desc + QStringLiteral(" amount"));
    }
}

// A stored document's fee lines, in the load's order: the amounts emptied,
// the toggles cleared, then ticked for every line whose amount is not 0,
// then the amounts; the exemption and charge boxes, the total and the paid
// amount after them.
void MTFORM1::ShowFeeLines(const DocumentRecord& r) {
    for (QLineEdit* b : feeBoxes_) b->clear();
    for (QPushButton* t : feeToggles_) t->setChecked(false);
    for (int n = 0; n < FeeLines::kCount; ++n) feeToggles_[n]->setChecked(r.chargeChecked[n]);
    for (int n = 0; n < FeeLines::kCount; ++n) feeBoxes_[n]->setText(r.charges[n]);
    ui->chkExempt->setChecked(r.exempt);
    ui->chkCrg->setChecked(r.charged);
    ui->TextTotal->setText(r.total);
    ui->TextPaid->setText(r.paid);
}

// The hidden pay-by-default box: the Pay toggle follows it.
void MTFORM1::PayOpt_Click() { ui->CmdPay->setChecked(ui->PayOpt->isChecked()); }

// Paying puts the sum of the fee lines into the paid box (the charging side
// of the toggle comes with the fee lines).
void MTFORM1::CmdPay_Click() {
    if (ui->CmdPay->isChecked()) ui->TextPaid->setText(FeeSum());
}

QString MTFORM1::FeeSum() const {
    FeeLines::Texts texts;
    for (int n = 0; n < FeeLines::kCount; ++n) texts[n] = feeBoxes_[n]->text();
    return FeeLines::PaidText(FeeLines::Sum(texts));
}

}  // namespace orv
