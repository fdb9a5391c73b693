// The entry window's fee lines and payment: the lines priced from the fee
// schedule and the page count, amounts typed by hand, the total and the
// paid amount, the Pay toggle and the charge to the customer's account, and
// the hand-off to the receipt window. Amounts are money (FeeLines), never
// floating numbers.
#include "core/AppWindows.h"
#include "MTFORM1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/BoxEvents.h"
#include "entry/DocumentBoxes.h"
#include "entry/FeeLines.h"
#include "ui_MTFORM1.h"

namespace orv {

namespace {

// The county where switching Pay off charges nothing; compared exactly.
const QString kCountyWithoutChargeCheck = QStringLiteral("PELLAM COUNTY");

void setTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

}  // namespace

void MTFORM1::ConnectFeeCommands() {
    feeBoxes_ = {ui->Charge1, ui->Charge2, ui->Charge3, ui->Charge4, ui->Charge5,
                 ui->Charge6, ui->Charge7, ui->Charge8, ui->Charge9, ui->Charge10};
    feeToggles_ = {ui->CrgChk1, ui->CrgChk2, ui->CrgChk3, ui->CrgChk4, ui->CrgChk5,
                   ui->CrgChk6, ui->CrgChk7, ui->CrgChk8, ui->CrgChk9, ui->CrgChk10};
    connect(ui->PayOpt, &QCheckBox::toggled, this, &MTFORM1::PayOpt_Click);
    connect(ui->CmdPay, &QPushButton::toggled, this, &MTFORM1::CmdPay_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &MTFORM1::Command3_Click);
    for (int n = 0; n < FeeLines::kCount; ++n) {
        // A toggle reacts to every change of its state, also one the window makes.
        connect(feeToggles_[n], &QPushButton::toggled, this, [this, n] { ToggleFeeLine(n); });
        OnFocusLeave(feeBoxes_[n], [this, n] { LeaveFeeBox(n); });
        feeBoxes_[n]->setMaxLength(64);
    }
    OnFocusLeave(ui->TextPaid, [this] { TextPaid_LostFocus(); });
    for (QLineEdit* box : feeBoxes_) setTextColour(box, QColor(255, 0, 0));
    setTextColour(ui->TextTotal, QColor(255, 0, 0));
    setTextColour(ui->TextPaid, QColor(0, 0, 255));
    for (QLineEdit* box : feeBoxes_) ShowAsAmount(box);
    ShowAsAmount(ui->TextTotal);
    ShowAsAmount(ui->TextPaid);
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

// A stored document's fee lines: the toggles ticked for every line whose
// amount is not 0, the amounts as stored, the exemption and charge boxes,
// the total and the paid amount. Showing a stored document prices nothing:
// the toggles change without running their handler, whose pricing and
// totals the stored amounts would replace at once.
void MTFORM1::ShowFeeLines(const DocumentRecord& r) {
    for (int n = 0; n < FeeLines::kCount; ++n) {
        const QSignalBlocker quiet(feeToggles_[n]);
        feeToggles_[n]->setChecked(r.chargeChecked[n]);
    }
    for (int n = 0; n < FeeLines::kCount; ++n)
        if (!ShowsStoredText(feeBoxes_[n], r.charges[n])) feeBoxes_[n]->setText(r.charges[n]);
    ui->chkExempt->setChecked(r.exempt);
    ui->chkCrg->setChecked(r.charged);
    if (!ShowsStoredText(ui->TextTotal, r.total)) ui->TextTotal->setText(r.total);
    if (!ShowsStoredText(ui->TextPaid, r.paid)) ui->TextPaid->setText(r.paid);
}

// ---------------------------------------------------------------- fee lines

void MTFORM1::ToggleFeeLine(int n) {
    if (!feeToggles_[n]->isChecked()) {
        feeBoxes_[n]->clear();
    } else {
        // The schedule as it stands now: a change saved at another
        // workstation prices the next line switched on. A schedule that
        // cannot be read has no row for the line.
        FeeLines::Rate rate;
        try {
            rate = FeeLines::ReadRate(run().cnData, n + 1);
        } catch (const DbError&) {
        }
        if (const auto price = FeeLines::Price(rate, ui->TextPages->text()))
            feeBoxes_[n]->setText(FeeLines::MoneyText(*price));
    }
    UpdateFeeTotals();
}

// The total of the ten lines; under pay-by-default the paid box follows it
// while the document is not charged to the customer's account.
void MTFORM1::UpdateFeeTotals() {
    const QString total = FeeLines::MoneyText(FeeSum());
    ui->TextTotal->setText(total);
    if (ui->PayOpt->isChecked() && !ui->chkCrg->isChecked()) {
        ui->TextPaid->setText(total);
        ui->TextPaid->repaint();
    }
}

Money MTFORM1::FeeSum() const {
    FeeLines::Texts texts;
    for (int n = 0; n < FeeLines::kCount; ++n) texts[n] = feeBoxes_[n]->text();
    return FeeLines::Sum(texts);
}

// Leaving an amount box: the totals, then the line switched on for an
// amount and off for none (which prices or empties it).
void MTFORM1::LeaveFeeBox(int n) {
    QLineEdit* box = feeBoxes_[n];
    if (AmountRefused(box)) return;
    UpdateFeeTotals();
    feeToggles_[n]->setChecked(FeeLines::ReadAmount(box->text()) != Money());
}

// A box whose text is no amount keeps the focus, with a message.
bool MTFORM1::AmountRefused(QLineEdit* box) {
    if (FeeLines::ReadAmount(box->text())) return false;
    MsgBox(kAmountRefused, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    box->setFocus();
    return true;
}

void MTFORM1::FocusUnreadableAmount() {
    for (QLineEdit* box : feeBoxes_)
        if (!FeeLines::ReadAmount(box->text())) {
            box->setFocus();
            return;
        }
    if (!FeeLines::ReadAmount(ui->TextPaid->text()) && ui->TextPaid->isEnabled()) ui->TextPaid->setFocus();
}

// ---------------------------------------------------------------- paying or charging

// The hidden pay-by-default box: the Pay toggle follows it.
void MTFORM1::PayOpt_Click() { ui->CmdPay->setChecked(ui->PayOpt->isChecked()); }

void MTFORM1::SetPayQuietly(bool on) {
    payQuietly_ = true;
    ui->CmdPay->setChecked(on);
    payQuietly_ = false;
}

// Pay on: the fees are paid. Pay off: they are charged to the customer's
// account where the customer may charge; otherwise Pay comes back on.
void MTFORM1::CmdPay_Click() {
    if (ui->CmdPay->isChecked()) {
        PayFees();
        return;
    }
    if (payQuietly_ || run().sCountyName == kCountyWithoutChargeCheck) return;
    if (CustomerMayCharge()) {
        ui->chkCrg->setChecked(true);
        ui->TextPaid->clear();
        return;
    }
    ui->chkCrg->setChecked(false);
    ui->CmdPay->setChecked(true);
}

void MTFORM1::PayFees() {
    ui->TextPaid->setText(FeeLines::MoneyText(FeeSum()));
    ui->TextPaid->repaint();
    ui->chkCrg->setChecked(false);
}

bool MTFORM1::CustomerMayCharge() {
    if (ui->chkCustCrg->isChecked()) return true;
    MsgBox(QStringLiteral("Charge not allowed for this customer."), MsgButtons::OK, MsgIcon::Information, std::nullopt,
           this);
    return false;
}

// Leaving the paid box: an amount paid is no charge; nothing paid charges
// the document where the customer may charge (in every case in the county
// that does not check), and otherwise the fees are paid after all.
void MTFORM1::TextPaid_LostFocus() {
    if (AmountRefused(ui->TextPaid)) return;
    if (FeeLines::ReadAmount(ui->TextPaid->text()) != Money()) {
        ui->chkCrg->setChecked(false);
        return;
    }
    if (run().sCountyName == kCountyWithoutChargeCheck || CustomerMayCharge()) {
        ui->chkCrg->setChecked(true);
        return;
    }
    ui->chkCrg->setChecked(false);
    if (ui->CmdPay->isChecked()) PayFees();
    else ui->CmdPay->setChecked(true);
}

// ---------------------------------------------------------------- the receipt

// Receipt: the receipt window opens filled in from the document.
void MTFORM1::Command3_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("Command3"))) return;
    const QDateTime now = run().clock->now();
    const QLocale here = QLocale::system();
    Connected(appWindows().receiptWindow, "receiptWindow")(
        this, {here.toString(now.date(), QLocale::ShortFormat), here.toString(now.time(), QLocale::LongFormat),
               ui->TextPaid->text(), ui->TextRNumber->text(), ui->custName->currentText()});
}

}  // namespace orv
