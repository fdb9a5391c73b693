// The entry window's customer and return-to blocks: switching between them,
// taking either from the previous document, loading a customer by name, and
// adding a customer or saving a customer's changed address on leaving the
// block. The address book is read and written by CustomerStore.
#include "core/AppWindows.h"
#include "MTFORM1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Busy.h"
#include "core/RunContext.h"
#include "entry/BoxEvents.h"
#include "ui_MTFORM1.h"

namespace orv {

namespace {

constexpr int kNameLength = 50;

QString numberText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Runs a read or write of the address book, waiting for a busy database as
// the clerk decides. False when the clerk left it for now or the database
// refused: the step is passed over without a message of its own.
bool addressBook(QWidget* window, const std::function<void()>& work) {
    try {
        return RetryWhileBusy(window, work);
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace

void MTFORM1::ConnectCustomerCommands() {
    connect(ui->Command14, &QPushButton::clicked, this, &MTFORM1::Command14_Click);
    connect(ui->Command8, &QPushButton::clicked, this, &MTFORM1::Command8_Click);
    connect(ui->Command13, &QPushButton::clicked, this, &MTFORM1::Command13_Click);
    connect(ui->Command7, &QPushButton::clicked, this, &MTFORM1::Command7_Click);
    OnFocusLeave(ui->custName, [this] { custName_LostFocus(); });
    OnFocusLeave(ui->custAdd3, [this] { custAdd3_LostFocus(); });
    // The third line has no length limit; the customer's Allow Charge flag
    // is read by the Pay toggle, never shown.
    ui->custAdd3->setMaxLength(32767);
    ui->chkCustCrg->hide();
}

// ---------------------------------------------------------------- switching blocks

void MTFORM1::Command14_Click() {
    ui->frmCust->show();
    ui->Command8->setFocus();
    ui->frmRtn->hide();
}

void MTFORM1::Command8_Click() {
    ui->frmRtn->show();
    ui->Command14->setFocus();
    ui->frmCust->hide();
}

// ---------------------------------------------------------------- Use Previous

// The customer of the previous document; the block is emptied first, so a
// customer since removed from the address book leaves only its number.
void MTFORM1::Command13_Click() {
    std::optional<PreviousDocument> previous;
    std::optional<Customer> customer;
    if (!addressBook(this, [&] {
            previous = FindPreviousDocument(run().cnData, ui->TextRNumber->text());
            bool ok = false;
            const qint64 id = previous ? previous->custId.toLongLong(&ok) : 0;
            customer = FindCustomerById(run().cnData, ok ? id : 0);
        }))
        return;
    ui->CustId->setText(previous ? numberText(previous->custId) : QString());
    ui->custName->setEditText(QString());
    for (QLineEdit* line : {ui->custAdd1, ui->custAdd2, ui->custAdd3}) line->clear();
    ui->chkCustCrg->setChecked(false);
    if (customer) ShowCustomer(*customer);
}

// The return-to name and lines of the previous document; without one the
// boxes keep what they hold. The name box has the focus afterwards.
void MTFORM1::Command7_Click() {
    std::optional<PreviousDocument> previous;
    if (!addressBook(this, [&] { previous = FindPreviousDocument(run().cnData, ui->TextRNumber->text()); }))
        return;
    ui->TextReturn->setFocus();
    if (previous) {
        ui->TextReturn->setEditText(previous->returnTo);
        ui->TextAdd1->setText(previous->add1);
        ui->TextAdd2->setText(previous->add2);
        ui->TextAdd3->setText(previous->add3);
    }
    ui->TextReturn->setFocus();
}

// ---------------------------------------------------------------- the customer by name

void MTFORM1::ShowCustomer(const Customer& c) {
    ui->custName->setEditText(c.name);
    ui->custAdd1->setText(c.add1.toString());
    ui->custAdd2->setText(c.add2.toString());
    ui->custAdd3->setText(c.add3.toString());
    ui->chkCustCrg->setChecked(c.allowsCharge());
}

CustomerBlock MTFORM1::ShownCustomerBlock() const {
    return {ui->custName->currentText(), ui->custAdd1->text(), ui->custAdd2->text(), ui->custAdd3->text(),
            ui->chkCustCrg->isChecked()};
}

// Leaving the name: the customer of that name fills the block; a name the
// address book does not know leaves the block as it is. No name is
// customer 0.
void MTFORM1::custName_LostFocus() {
    if (ui->custName->currentText().size() > kNameLength) {
        MsgBox(QStringLiteral("Customer name cannot be longer than 50 characters!"), MsgButtons::OK,
               MsgIcon::Exclamation, QString(), this);
        ui->custName->setEditText(ui->custName->currentText().left(kNameLength));
    }
    std::optional<Customer> customer;
    if (!addressBook(this, [&] {
            customer = FindCustomerByName(run().cnData, ui->custName->currentText(), SameNames::ByName);
        }))
        customer.reset();
    if (customer) {
        ui->CustId->setText(numberText(customer->custId));
        ShowCustomer(*customer);
    }
    if (ui->custName->currentText().isEmpty()) ui->CustId->setText(QStringLiteral("0"));
}

// Leaving the block's last line: a name the address book does not know may
// become a customer; for a known one the return-to block may take the
// customer's, and changed lines or a changed Allow Charge flag may be saved.
void MTFORM1::custAdd3_LostFocus() {
    const QString name = ui->custName->currentText();
    if (name.isEmpty()) return;
    // A name that cannot be looked up is neither offered as a new customer
    // nor compared.
    std::optional<Customer> found;
    if (!addressBook(this, [&] { found = FindCustomerByName(run().cnData, name, SameNames::AsStored); })) return;
    const auto ask = [this](const QString& question) {
        return MsgBox(question, MsgButtons::YesNo, MsgIcon::None, kAppTitle, this) == MsgResult::Yes;
    };

    if (!found) {
        if (!ask(QStringLiteral("Add Customer?"))) return;
        // The customer window opens in its add mode with the block's name
        // and lines. The number stays as it was unless that window saves a
        // customer while it is open.
        const QString lastSavedBefore = sLastSavedCustomerID;
        QPointer<MTFORM1> self(this);
        Connected(appWindows().addCustomer, "addCustomer")(
            this, name, ui->custAdd1->text(), ui->custAdd2->text(), ui->custAdd3->text(), [self, lastSavedBefore] {
                if (self && self->sLastSavedCustomerID != lastSavedBefore)
                    self->ui->CustId->setText(self->sLastSavedCustomerID);
            });
        return;
    }

    const CustomerBlock block = ShownCustomerBlock();
    const QString returnTo = ui->TextReturn->currentText();
    const bool returnToDiffers = returnTo != block.name || ui->TextAdd1->text() != block.add1 ||
                                 ui->TextAdd2->text() != block.add2 || ui->TextAdd3->text() != block.add3;
    if (!returnTo.isEmpty() && returnToDiffers && ask(QStringLiteral("Do you want change ReturnTo Info? "))) {
        ui->TextReturn->setEditText(block.name);
        ui->TextAdd1->setText(block.add1);
        ui->TextAdd2->setText(block.add2);
        ui->TextAdd3->setText(block.add3);
    }
    if (!AddressDiffers(*found, block) || !ask(QStringLiteral("Save Address Changes?"))) return;
    addressBook(this, [&] { SaveCustomerAddress(run().cnData, *found, block); });
}

}  // namespace orv
