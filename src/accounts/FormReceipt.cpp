/*
 * A receipt entry window. It saves a plain receipt, a payment on account (POA) or an adjustment
 * through the Payments functions, and can print it as well. The top row reprints a receipt by
 * number and switches between the entry frame and the department's register list. The typed payer
 * is resolved to a customer number and an allow-charge flag, which POA and Adjustment require.
 * These two boxes exclude each other and swap the amount and document number with values held from
 * before the first toggle. In the list, each edited cell is written to the register, Delete
 * removes a row, and `filling_` keeps the window's own table changes from counting as edits.
 */
#include "FormReceipt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/AppWindows.h"
#include "AccountStep.h"
#include "AccountText.h"
#include "CustomerBook.h"
#include "Payments.h"
#include "ReceiptPrintout.h"
#include "ReceiptRegister.h"
#include "core/Busy.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "platform/Screen.h"

namespace orv {

namespace {


// The list's columns: heading and the register's column.
struct ListColumn {
    const char* heading;
    const char* column;
};
// The table's columns follow this order. `fillList` reads each register value by its column name,
// and `listCellChanged` sends that name back with an edited cell. Index 3 is WhatFor, which
// `DeleteListedRow` reads.
constexpr ListColumn kListColumns[] = {{"Rcpt No", "ReceiptNo"}, {"ReceiptDate", "ReceiptDate"}, {"WhoTo", "WhoTo"},
                                       {"WhatFor", "WhatFor"},   {"Amount", "Amount"},           {"RNumber", "RNumber"},
                                       {"Department", "Department"}, {"CashCode", "CashCode"},   {"CheckNo", "CheckNo"}};
// Each cell keeps its register row's first column under this role. The blank last row has none,
// which marks a new receipt.
constexpr int kRowIdRole = Qt::UserRole + 1;

// This message is shown both when a box is ticked for a payer who cannot charge and when saving
// such a receipt without a customer number.
const QString kChargingOnly = QStringLiteral("POAs and Adjustments can only be applied to charging customers.  "
                                             "Please choose one from the dropdown list.");

}  // namespace

FormReceipt::FormReceipt() {
    setObjectName(QStringLiteral("FormReceipt"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Receipt"));
    resize(Screen::size(8745, 4620));
    const auto named = [](auto* w, const char* n) {
        w->setObjectName(QLatin1String(n));
        return w;
    };
    auto* top = new QVBoxLayout(this);
    auto* topRow = new QHBoxLayout;
    Command2 = named(new QPushButton(QStringLiteral("Reprint Log No"), this), "Command2");
    Text1 = named(new QLineEdit(this), "Text1");
    Check1 = named(new QPushButton(QStringLiteral("Receipts List"), this), "Check1");
    Check1->setCheckable(true);
    topRow->addWidget(Command2);
    topRow->addWidget(Text1);
    topRow->addStretch();
    topRow->addWidget(Check1);
    top->addLayout(topRow);

    frm1 = named(new QFrame(this), "frm1");
    auto* g = new QGridLayout(frm1);
    ToDay = named(new QPushButton(QStringLiteral("Date"), frm1), "ToDay");
    ReceiptDate = named(new QLineEdit(frm1), "ReceiptDate");
    ReceiptTime = named(new QLineEdit(frm1), "ReceiptTime");
    CustId = named(new QLabel(frm1), "CustId");
    WhoTo = named(new QComboBox(frm1), "WhoTo");
    // NoInsert keeps typed names out of the list, so `UpdatePOAStatus` can tell a listed payer
    // from free text.
    WhoTo->setEditable(true);
    WhoTo->setInsertPolicy(QComboBox::NoInsert);
    WhatFor = named(new QLineEdit(frm1), "WhatFor");
    CheckNo = named(new QLineEdit(frm1), "CheckNo");
    Amount = named(new QLineEdit(frm1), "Amount");
    DocNo = named(new QLineEdit(frm1), "DocNo");
    Command1 = named(new QPushButton(QStringLiteral("Cash"), frm1), "Command1");
    LabelCashCode = named(new QLabel(QStringLiteral("Cash Code"), frm1), "LabelCashCode");
    CashCode = named(new QComboBox(frm1), "CashCode");
    CashCode->setEditable(true);
    optPOA = named(new QCheckBox(QStringLiteral("Pay on Account"), frm1), "optPOA");
    chkAdjustment = named(new QCheckBox(QStringLiteral("Adjustment"), frm1), "chkAdjustment");
    Command5 = named(new QPushButton(QStringLiteral("Save"), frm1), "Command5");
    Command3 = named(new QPushButton(QStringLiteral("Save/Print"), frm1), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Cancel"), frm1), "Command4");
    int row = 0;
    g->addWidget(ToDay, row, 0);
    g->addWidget(ReceiptDate, row, 1);
    g->addWidget(ReceiptTime, row, 2);
    g->addWidget(CustId, row++, 3);
    g->addWidget(new QLabel(QStringLiteral("Who To"), frm1), row, 0);
    g->addWidget(WhoTo, row++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("What For"), frm1), row, 0);
    g->addWidget(WhatFor, row, 1);
    g->addWidget(new QLabel(QStringLiteral("CheckNo"), frm1), row, 2);
    g->addWidget(CheckNo, row++, 3);
    g->addWidget(new QLabel(QStringLiteral("Amount"), frm1), row, 0);
    g->addWidget(Amount, row, 1);
    g->addWidget(new QLabel(QStringLiteral("Doc No"), frm1), row, 2);
    g->addWidget(DocNo, row++, 3);
    g->addWidget(Command1, row, 0);
    g->addWidget(LabelCashCode, row, 1);
    g->addWidget(CashCode, row++, 2, 1, 2);
    g->addWidget(optPOA, row, 0, 1, 2);
    g->addWidget(chkAdjustment, row++, 2, 1, 2);
    g->addWidget(Command5, row, 0);
    g->addWidget(Command3, row, 1);
    g->addWidget(Command4, row++, 3);
    top->addWidget(frm1);
    // The cash code stays hidden until the Cash button is pressed.
    LabelCashCode->hide();
    CashCode->hide();

    DBGrid1 = named(new QTableWidget(this), "DBGrid1");
    DBGrid1->setColumnCount(int(std::size(kListColumns)));
    QStringList headings;
    for (const ListColumn& c : kListColumns) headings << QLatin1String(c.heading);
    DBGrid1->setHorizontalHeaderLabels(headings);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The filter catches the Delete key on the list (see `eventFilter`).
    DBGrid1->installEventFilter(this);
    top->addWidget(DBGrid1);
    DBGrid1->hide();

    // The payer and cash-code lists, as the tables return their rows.
    AccountStep(this, [this] {
        QStringList names, codes;
        // Names are listed in stored order, duplicates included.
        for (const Row& r : run().cnData.select(QStringLiteral("SELECT Name FROM address ORDER BY rowid")))
            names << r.value(0).toString();
        for (const Row& r : run().cnData.select(QStringLiteral("SELECT CashCode FROM cashcode ORDER BY rowid")))
            codes << r.value(0).toString();
        WhoTo->addItems(names);
        CashCode->addItems(codes);
    });
    // Adding items to an empty editable combo box makes the first item current, so the boxes are
    // cleared to start empty.
    WhoTo->setEditText(QString());
    CashCode->setEditText(QString());

    connect(ToDay, &QPushButton::clicked, this, &FormReceipt::ToDay_Click);
    connect(Command1, &QPushButton::clicked, this, &FormReceipt::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &FormReceipt::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &FormReceipt::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
    connect(Command2, &QPushButton::clicked, this, &FormReceipt::Command2_Click);
    connect(Check1, &QPushButton::clicked, this, &FormReceipt::Check1_Click);
    connect(optPOA, &QCheckBox::toggled, this, &FormReceipt::optPOA_Click);
    connect(chkAdjustment, &QCheckBox::toggled, this, &FormReceipt::chkAdjustment_Click);
    // Both typing and picking from the list resolve the payer again.
    connect(WhoTo, &QComboBox::editTextChanged, this, [this] { UpdatePOAStatus(); });
    connect(WhoTo, &QComboBox::activated, this, [this] { UpdatePOAStatus(); });
    // `cellChanged` also fires when the code itself sets items; `filling_` stops those from being
    // written.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &FormReceipt::listCellChanged);
    ReceiptDate->installEventFilter(this);
    Amount->installEventFilter(this);
}

void FormReceipt::Fill(const ReceiptHandOff& h) {
    ReceiptDate->setText(h.date);
    ReceiptTime->setText(h.time);
    Amount->setText(h.amount);
    DocNo->setText(h.docNo);
    // Setting the payer text fires `editTextChanged`, so the payer is resolved as the window
    // fills.
    WhoTo->setEditText(h.payer);
    WhoTo->setFocus();
}

bool FormReceipt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ReceiptDate && event->type() == QEvent::FocusOut) {
        // nullopt means the date is invalid: the message shows and focus returns to the box. An
        // empty result leaves the text as typed, and any other result replaces it.
        const auto shown = ReceiptDateBox(ReceiptDate->text(), run().clock->today());
        if (!shown) {
            MsgBox(QStringLiteral("Please Enter a Valid Date"), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
            ReceiptDate->setFocus();
        } else if (!shown->isEmpty()) {
            ReceiptDate->setText(*shown);
        }
    } else if (watched == Amount && event->type() == QEvent::FocusIn) {
        Amount->selectAll();
    } else if (watched == Amount && event->type() == QEvent::FocusOut) {
        // On leaving the box, only the leading amount is kept and it is redisplayed grouped.
        Amount->setText(GroupedAmount(LeadingAmount(Amount->text())));
    } else if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteListedRow();
        // Returning true keeps the table from also acting on the Delete key.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FormReceipt::ToDay_Click() {
    const QDateTime now = run().clock->now();
    // The date and time use the system locale's short date and long time formats.
    ReceiptDate->setText(QLocale::system().toString(now.date(), QLocale::ShortFormat));
    ReceiptTime->setText(QLocale::system().toString(now.time(), QLocale::LongFormat));
}

void FormReceipt::Command1_Click() {
    // Cash marks the document number CASH and reveals the cash code boxes.
    DocNo->setText(QStringLiteral("CASH"));
    CashCode->show();
    LabelCashCode->show();
}

// ---------------------------------------------------------------- the payer

void FormReceipt::UpdatePOAStatus() {
    // The number is cleared first so an unknown payer never keeps the previous payer's number.
    CustId->clear();
    const QString payer = WhoTo->currentText();
    // MatchFixedString compares without letter case. Empty text never counts as listed.
    const bool listed = WhoTo->findText(payer, Qt::MatchFixedString) >= 0 && !payer.isEmpty();
    if (listed) {
        std::optional<CustomerRow> found;
        AccountStep(this, [&] { found = FindCustomer(run().cnData, payer); });
        if (found) {
            CustId->setText(found->custId.toString());
            // For an unlisted or unfound payer the flag keeps its earlier value, but the next test
            // also needs a listed payer and a number, so that value is never used.
            bPayerMayCharge = found->allowsCharge();
        }
    }
    // When a box is ticked, a payer who is unlisted, unfound or not allowed to charge gets the
    // message and both boxes are unticked.
    if (!optPOA->isChecked() && !chkAdjustment->isChecked()) return;
    if (listed && bPayerMayCharge && !CustId->text().isEmpty()) return;
    MsgBox(kChargingOnly, MsgButtons::OK, MsgIcon::Information, QString(), this);
    // Unticking fires `toggled`, so the click handlers restore the held amount and document
    // number.
    optPOA->setChecked(false);
    chkAdjustment->setChecked(false);
}

// Only the values from before the first toggle are held. For example, amount 12.00 and Doc No 345:
// ticking POA gives CASH and an empty amount, and unticking gives back 12.00 and 345, even after
// switching to Adjustment in between.
void FormReceipt::holdFields() {
    if (bFieldsHeld) return;
    sHeldAmount = Amount->text();
    sHeldDocNo = DocNo->text();
    bFieldsHeld = true;
}

void FormReceipt::optPOA_Click() {
    if (optPOA->isChecked()) {
        chkAdjustment->setEnabled(false);
        // If Adjustment was ticked, unticking it runs `chkAdjustment_Click` first, which restores
        // the held amount before this handler clears it.
        chkAdjustment->setChecked(false);
        // `UpdatePOAStatus` may untick `optPOA` itself. That re-enters this handler, and the check
        // below then sees the box unticked and restores the held values.
        UpdatePOAStatus();
    } else {
        chkAdjustment->setEnabled(true);
    }
    holdFields();
    if (optPOA->isChecked()) {
        WhatFor->setText(QStringLiteral("POA"));
        DocNo->setText(QStringLiteral("CASH"));
        Amount->clear();
    } else {
        DocNo->setText(sHeldDocNo);
        Amount->setText(sHeldAmount);
        WhatFor->clear();
    }
}

void FormReceipt::chkAdjustment_Click() {
    if (chkAdjustment->isChecked()) {
        optPOA->setChecked(false);
        optPOA->setEnabled(false);
        UpdatePOAStatus();
    } else {
        optPOA->setEnabled(true);
    }
    holdFields();
    if (chkAdjustment->isChecked()) {
        WhatFor->setText(QStringLiteral("ADJ"));
        // Unlike POA, an adjustment leaves the document number as it is.
        Amount->clear();
    } else {
        Amount->setText(sHeldAmount);
        WhatFor->clear();
    }
}

// ---------------------------------------------------------------- saving

void FormReceipt::Command5_Click() { save(false); }

void FormReceipt::Command3_Click() {
    // Save/Print does nothing when the leading amount is zero, and an empty box counts as zero;
    // Save alone still stores it.
    if (LeadingAmount(Amount->text()) == Money()) return;
    save(true);
}

// Stores the receipt with its account movement in one transaction; the
// window stays open when nothing was stored.
void FormReceipt::save(bool print) {
    if (RefusedToReadOnlyUser(this)) return;
    ReceiptEntry e;
    e.docNo = DocNo->text();
    e.date = ReceiptDate->text();
    e.time = ReceiptTime->text();
    e.whoTo = WhoTo->currentText();
    e.custId = CustId->text();
    e.whatFor = WhatFor->text();
    e.amount = Amount->text();
    e.department = appWindows().currentDept();
    e.cashCode = CashCode->currentText();
    e.checkNo = CheckNo->text();
    // `CheckReceipt` gives either a refusal text or the checked values to store.
    const auto checked = CheckReceipt(e);
    if (const QString* refusal = std::get_if<QString>(&checked)) {
        MsgBox(*refusal + QStringLiteral("  The receipt was not saved."), MsgButtons::OK, MsgIcon::Exclamation,
               QString(), this);
        return;
    }
    const ReceiptValues& values = std::get<ReceiptValues>(checked);
    const Money amount = LeadingAmount(Amount->text());
    const bool onAccount = optPOA->isChecked();
    const bool adjusting = chkAdjustment->isChecked();
    // POA and adjustments need a customer number, which only `UpdatePOAStatus` fills in, from a
    // found customer.
    if ((onAccount || adjusting) && values.custId.isNull()) {
        MsgBox(kChargingOnly, MsgButtons::OK, MsgIcon::Information, QString(), this);
        return;
    }
    const qint64 custId = values.custId.toLongLong();

    qint64 number = 0;
    std::optional<Money> remaining;
    bool customerFound = true;
    std::optional<CustomerRow> customer;
    // The customer is read again by number at save time, so the prompt shows the current balance
    // and a customer removed meanwhile stops the save.
    if ((onAccount || adjusting) &&
        !AccountStep(this, [&] { customer = CustomerByNumber(run().cnData, custId); }))
        return;
    if ((onAccount || adjusting) && !customer) {
        MsgBox(QStringLiteral("No customer has the number %1 any more; the receipt was not saved.").arg(custId),
               MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }
    if (onAccount) {
        const Money balance = customer->balanceMoney();
        // Any answer other than Yes stores nothing.
        if (MsgBox(QStringLiteral("Post ") + DollarsNoZero(amount) + QStringLiteral(" plus Current Balance of ") +
                       DollarsNoZero(balance) + QStringLiteral(" ?"),
                   MsgButtons::YesNo, MsgIcon::None, QString(), this) != MsgResult::Yes)
            return;
        // The window is disabled during the post and enabled again before the result is checked,
        // so a failure leaves it usable.
        setEnabled(false);
        BusyPointer busy;
        PostResult posted;
        const bool stored = AccountStep(this, [&] { posted = PostPayment(run().cnData, values, custId, amount); });
        setEnabled(true);
        if (!stored) return;
        number = posted.receiptNo;
        remaining = posted.remaining;
        customerFound = posted.customerFound;
    } else if (adjusting) {
        // `StoreAdjustment` reports through `customerFound` whether a customer still had the
        // number.
        if (!AccountStep(this, [&] { number = StoreAdjustment(run().cnData, values, custId, amount, &customerFound); }))
            return;
    } else {
        if (!AccountStep(this, [&] { number = StoreReceipt(run().cnData, values); })) return;
    }
    if (print) {
        try {
            // A print failure is shown but the stored receipt stays. `Text1` then holds its
            // number, which Reprint Log No reads.
            PrintNewReceipt(QString::number(number), this);
        } catch (const DbError& err) {
            MsgBox(err.description(), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        }
        Text1->setText(QString::number(number));
    }
    // `customerFound` false means the receipt was stored but no balance was changed; `remaining`
    // is shown only otherwise.
    if (!customerFound)
        MsgBox(QStringLiteral("The receipt was saved, but no customer has the number %1 any more: "
                              "no balance was changed.")
                   .arg(custId),
               MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    else if (remaining)
        MsgBox(DollarsNoZero(*remaining) + QStringLiteral(" Remaining from Post entered as Customer Balance!"),
               MsgButtons::OK, MsgIcon::None, QString(), this);
    // The window closes after every stored save, even when printing failed.
    close();
}

void FormReceipt::Command2_Click() {
    const QString typed = Text1->text().trimmed();
    bool ok = false;
    // Text that is not a whole number skips the lookup and reports no record.
    const qint64 number = typed.toLongLong(&ok);
    bool exists = false;
    if (ok)
        AccountStep(this, [&] {
            exists = !run().cnData.first(QStringLiteral("SELECT rowid FROM receipt WHERE ReceiptNo = ?"), {number}).isEmpty();
        });
    if (!exists) {
        MsgBox(QStringLiteral("Whoops! No Record found."), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }
    try {
        PrintNewReceipt(QString::number(number), this);
    } catch (const DbError& err) {
        MsgBox(err.description(), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    }
}

// ---------------------------------------------------------------- the list

void FormReceipt::Check1_Click() {
    if (!Check1->isChecked()) {
        DBGrid1->hide();
        frm1->show();
        return;
    }
    // The frame and the list swap places, and the list is read again each time it is shown.
    frm1->hide();
    DBGrid1->show();
    fillList();
}

void FormReceipt::fillList() {
    Rows rows;
    AccountStep(this, [&] { rows = ReceiptList(run().cnData, appWindows().currentDept()); });
    filling_ = true;
    DBGrid1->setRowCount(0);
    // The blank extra row has no row id, so a cell typed there stores a new receipt.
    DBGrid1->setRowCount(int(rows.size()) + 1);   // the empty row for a new receipt
    for (int i = 0; i < rows.size(); ++i) {
        for (int c = 0; c < int(std::size(kListColumns)); ++c) {
            const QVariant v = rows[i].value(QLatin1String(kListColumns[c].column));
            QString shown = v.toString();
            if (QLatin1String(kListColumns[c].column) == QLatin1String("Amount")) shown = PlainAmount(v);
            auto* item = new QTableWidgetItem(shown);
            // Every cell of a row carries the row's first column, so any edited cell finds its
            // register row.
            item->setData(kRowIdRole, rows[i].value(0));
            DBGrid1->setItem(i, c, item);
        }
    }
    filling_ = false;
    // An empty register still gets the blank row, along with the message.
    if (rows.isEmpty()) {
        MsgBox(QStringLiteral("Whoops! No Records found for this Search"), MsgButtons::OK, MsgIcon::Exclamation,
               QString(), this);
        return;
    }
    // Selects the last register row, not the blank one.
    DBGrid1->setCurrentCell(int(rows.size()) - 1, 0);
}

// A cell typed into: written straight into the register. A receipt typed
// into the empty row is stored with the next number.
void FormReceipt::listCellChanged(int row, int column) {
    if (filling_) return;
    QTableWidgetItem* item = DBGrid1->item(row, column);
    if (!item) return;
    // For a read-only user the list is refilled, dropping the typed text.
    if (RefusedToReadOnlyUser(this)) return fillList();
    const QString name = QLatin1String(kListColumns[column].column);
    QVariant value = item->text();
    if (name == QLatin1String("Amount")) {
        // Text that is not an amount refuses and refills; empty text is stored as Null.
        const auto amount = BoxAmount(item->text());
        if (!amount) {
            MsgBox(QStringLiteral("The amount \"%1\" is not an amount of money.").arg(item->text()), MsgButtons::OK,
                   MsgIcon::Exclamation, QString(), this);
            return fillList();
        }
        value = item->text().trimmed().isEmpty() ? QVariant() : amount->toColumn();
    } else if (name == QLatin1String("ReceiptNo")) {
        bool ok = false;
        // A receipt number that is not a whole number is stored as Null.
        value = item->text().toLongLong(&ok);
        if (!ok) value = QVariant();
    }
    const QVariant rowId = item->data(kRowIdRole);
    const QString department = appWindows().currentDept();
    const bool stored = AccountStep(this, [&] { StoreListedCell(run().cnData, rowId, name, value, department); });
    // Refilling after a failure drops the typed value. After a new receipt it gives that row its
    // id and adds a fresh blank row.
    if (!stored || !rowId.isValid()) fillList();
}

void FormReceipt::DeleteListedRow() {
    if (RefusedToReadOnlyUser(this)) return;
    const int row = DBGrid1->currentRow();
    QTableWidgetItem* first = DBGrid1->item(row, 0);
    // Nothing happens when no row is selected or the blank row is current.
    if (row < 0 || !first || !first->data(kRowIdRole).isValid()) return;
    const QTableWidgetItem* whatFor = DBGrid1->item(row, 3);
    // Column 3 is WhatFor: a POA cannot be removed from the list.
    if (IsPaymentOnAccount(whatFor ? whatFor->text() : QString())) {
        MsgBox(QStringLiteral("Cannot delete POAs."), MsgButtons::OK, MsgIcon::Exclamation, kAppTitle, this);
        return;
    }
    const QVariant rowId = first->data(kRowIdRole);
    if (!AccountStep(this, [&] { run().cnData.exec(QStringLiteral("DELETE FROM receipt WHERE rowid = ?"), {rowId}); }))
        return;
    // `removeRow` is guarded so that no `cellChanged` from it is written.
    filling_ = true;
    DBGrid1->removeRow(row);
    filling_ = false;
}

void ShowReceiptWindow(QWidget* owner, const ReceiptHandOff& handOff) {
    auto* w = run().forms.get<FormReceipt>();
    w->show();
    w->raise();
    w->activateWindow();
    // `Fill` runs after the window is shown, so its focus lands on the payer box.
    w->Fill(handOff);
}

}  // namespace orv
