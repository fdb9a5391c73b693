/*
 * Keeps a customer address-book window. The window title doubles as the mode: browsing, adding or
 * editing. The menus that change mode set the title and the menu states together, and
 * MenuSave_Click compares the title to decide between adding and updating. A look-up by name keeps
 * the found row in current_ for edit, save, delete and pay. The balance text shown at look-up is
 * kept in shownBalance_, so an edit stores a balance only when that box changed. Database work
 * runs through AccountStep, and a false return ends the handler.
 */
#include "tblEnter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "core/AppWindows.h"
#include "AccountStep.h"
#include "AccountText.h"
#include "Payments.h"
#include "core/Busy.h"
#include "core/Rights.h"
#include "core/RunContext.h"

namespace orv {

namespace {

// The window titles, which also serve as the mode compared in MenuSave_Click.
const QString kBrowse = QStringLiteral("Customer");
const QString kAdding = QStringLiteral("Customer Add");
const QString kEditing = QStringLiteral("Customer Edit");

// An address box's 30 characters limit what the clerk types; a line that
// the program puts there (a stored line, the entry window's customer block)
// stays whole, for the box's length check to tell about it. A box's length
// limit would cut such a line without a word.
class TypedLengthLimit : public QValidator {
public:
    // The allowance starts at the limit and is raised only by allow().
    TypedLengthLimit(QLineEdit* box, int limit) : QValidator(box), limit_(limit), allowed_(limit) {}
    // Lets the next text be as long as `length`.
    void allow(qsizetype length) const { allowed_ = std::max<qsizetype>(limit_, length); }
    // Example with limit 30: putLine with a 40-character line allows 40. The clerk's edit to 35
    // allows 35, so typing back to 36 is Invalid. Cutting to 20 restores 30.
    State validate(QString& input, int&) const override {
        if (input.size() > allowed_) return Invalid;
        // A longer line may be shortened, never lengthened again.
        allow(input.size());
        return Acceptable;
    }

private:
    int limit_;
    // Mutable because validate() and allow() are const yet must move the allowance.
    mutable qsizetype allowed_;
};

// Puts a line into an address box whole, however long.
void putLine(QLineEdit* box, const QString& text) {
    // Raises the box's allowance to this line's length before the text goes in, so later edits of
    // the long line pass validate.
    if (const auto* limit = dynamic_cast<const TypedLengthLimit*>(box->validator())) limit->allow(text.size());
    box->setText(text);
}

}  // namespace

tblEnter::tblEnter() {
    setObjectName(QStringLiteral("tblEnter"));
    // Qt deletes the window once it closes, after closeEvent has run.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kBrowse);
    auto* body = new QWidget(this);
    auto* box = new QVBoxLayout(body);
    Label1 = new QLabel(QStringLiteral("Customers"), body);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(12);
    Label1->setFont(bold);
    box->addWidget(Label1);
    auto* form = new QFormLayout;
    txtName = new QComboBox(body);
    txtName->setEditable(true);
    // Typed names are not added to the list; the list comes only from openNameList.
    txtName->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QStringLiteral("Name"), txtName);
    // Each address line gets a 30-character typing limit.
    for (auto [line, label] : {std::pair{&Add1, "Add1"}, std::pair{&Add2, "Add2"}, std::pair{&Add3, "Add3"}}) {
        *line = new QLineEdit(body);
        (*line)->setValidator(new TypedLengthLimit(*line, 30));
        form->addRow(QLatin1String(label), *line);
    }
    txtBalance = new QLineEdit(body);
    form->addRow(QStringLiteral("Balance:"), txtBalance);
    custCrg = new QCheckBox(QStringLiteral("Allow Charge"), body);
    form->addRow(QString(), custCrg);
    box->addLayout(form);
    cmdPayDocs = new QPushButton(QStringLiteral("Pay Charged Docs"), body);
    box->addWidget(cmdPayDocs);
    setCentralWidget(body);

    const auto name = [](QObject* o, const char* n) { o->setObjectName(QLatin1String(n)); };
    name(txtName, "txtName");
    name(Add1, "Add1");
    name(Add2, "Add2");
    name(Add3, "Add3");
    name(txtBalance, "txtBalance");
    name(custCrg, "custCrg");
    name(cmdPayDocs, "cmdPayDocs");
    name(Label1, "Label1");

    const auto item = [this, name](const char* objectName, const char* caption, void (tblEnter::*slot)()) {
        QAction* a = menuBar()->addAction(QString::fromLatin1(caption));
        name(a, objectName);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    menuFind = item("menuFind", "&Refresh", &tblEnter::menuFind_Click);
    MenuAdd = item("MenuAdd", "&Add", &tblEnter::MenuAdd_Click);
    menuEdit = item("menuEdit", "&Edit", &tblEnter::menuEdit_Click);
    MenuSave = item("MenuSave", "&Save", &tblEnter::MenuSave_Click);
    mnuCancel = item("mnuCancel", "&Cancel", &tblEnter::mnuCancel_Click);
    menuDelete = item("menuDelete", "&Delete", &tblEnter::menuDelete_Click);
    // The window starts in browse mode: saving is off and the detail boxes are disabled.
    MenuSave->setEnabled(false);
    enableBoxes(false);

    // Every change to the name text attempts a look-up; LookUpCustomer ignores it outside browse
    // mode.
    connect(txtName, &QComboBox::editTextChanged, this, [this] { LookUpCustomer(); });
    connect(cmdPayDocs, &QPushButton::clicked, this, &tblEnter::cmdPayDocs_Click);
    // Add3 is checked on each change, so a too-long line put there by code raises the message at
    // once; Add1 and Add2 are checked only when they lose focus.
    connect(Add3, &QLineEdit::textChanged, this, [this](const QString& t) {
        lengthChecked(Add3, t, 30, QStringLiteral("Address must 30 characters or less!"));
    });
    for (QObject* o : {static_cast<QObject*>(txtName->lineEdit()), static_cast<QObject*>(Add1), static_cast<QObject*>(Add2)})
        o->installEventFilter(this);
    openNameList();
}

// ---------------------------------------------------------------- boxes

void tblEnter::openNameList() {
    QStringList names;
    AccountStep(this, [&] {
        names.clear();
        for (const Row& r : run().cnData.select(QStringLiteral("SELECT Name FROM address ORDER BY Name, rowid")))
            names << r.value(0).toString();
    });
    // The typed name survives the refill. Blocking signals keeps clear and addItems from firing
    // editTextChanged and its look-ups.
    const QString typed = txtName->currentText();
    QSignalBlocker quiet(txtName);
    txtName->clear();
    txtName->addItems(names);
    txtName->setEditText(typed);
}

void tblEnter::emptyBoxes() {
    // Not blocked, so it fires a look-up, which returns at once on the empty name.
    txtName->setEditText(QString());
    for (QLineEdit* b : {Add1, Add2, Add3, txtBalance}) b->clear();
    custCrg->setChecked(false);
}

void tblEnter::enableBoxes(bool on) {
    // The name box is not in the list; it stays usable in every mode.
    for (QWidget* b : std::initializer_list<QWidget*>{Add1, Add2, Add3, txtBalance, custCrg}) b->setEnabled(on);
}

CustomerEntry tblEnter::shownEntry() const {
    // The balance is left at 0 here; MenuSave_Click sets it only when a balance was typed.
    return {txtName->currentText(), Add1->text(), Add2->text(), Add3->text(), Money(), custCrg->isChecked()};
}

// The name is not set, since the look-up came from the name box itself.
void tblEnter::showCustomer(const CustomerRow& c) {
    putLine(Add1, c.add1.toString());
    putLine(Add2, c.add2.toString());
    putLine(Add3, c.add3.toString());
    txtBalance->setText(PlainAmount(c.balance));
    // Records the formatted text, so a later comparison detects only the clerk's changes.
    shownBalance_ = txtBalance->text();
    custCrg->setChecked(c.allowsCharge());
}

// Example: a 31-character line with limit 30 shows the message, puts the focus back in the box and
// returns false; a line of 30 or fewer returns true.
bool tblEnter::lengthChecked(QWidget* box, const QString& text, int limit, const QString& message) {
    if (text.size() <= limit) return true;
    MsgBox(message, MsgButtons::OKCancel, MsgIcon::None, QString(), this);
    box->setFocus();
    return false;
}

// Checks names at 50 characters and the first two address lines at 30 when they lose focus, then
// always passes the event on.
bool tblEnter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtName->lineEdit())
            lengthChecked(txtName, txtName->currentText(), 50, QStringLiteral("Name must be 50 characters or less!"));
        else if (watched == Add1 || watched == Add2)
            lengthChecked(static_cast<QWidget*>(watched), static_cast<QLineEdit*>(watched)->text(), 30,
                          QStringLiteral("Address must 30 characters or less!"));
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- lookup

void tblEnter::refresh1() {
    openNameList();
    emptyBoxes();
    txtName->setFocus();
}

// Works only in browse mode and with a name. A failed step leaves current_ as it was. A name with
// no match clears current_ but leaves the boxes as they were.
void tblEnter::LookUpCustomer() {
    if (!inBrowseMode()) return;
    const QString name = txtName->currentText();
    if (name.isEmpty()) return;
    std::optional<CustomerRow> found;
    if (!AccountStep(this, [&] { found = FindCustomer(run().cnData, name); })) return;
    current_ = found;
    if (!found) return;
    showCustomer(*found);
    menuDelete->setEnabled(true);
    MenuAdd->setEnabled(true);
    menuEdit->setEnabled(true);
}

// ---------------------------------------------------------------- menus

void tblEnter::menuFind_Click() {
    emptyBoxes();
    txtName->setFocus();
    refresh1();
}

// Refused to read-only users, like every change below.
void tblEnter::MenuAdd_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    emptyBoxes();
    enableBoxes(true);
    MenuSave->setEnabled(true);
    txtName->setFocus();
    MenuAdd->setEnabled(false);
    setWindowTitle(kAdding);
    menuEdit->setEnabled(false);
    menuDelete->setEnabled(false);
}

// Starts an add with given lines that go in whole; the balance box stays disabled and keeps its
// text, which a later save reads as the balance.
void tblEnter::StartAdd(const QString& name, const QString& add1, const QString& add2, const QString& add3) {
    setWindowTitle(kAdding);
    MenuSave->setEnabled(true);
    MenuAdd->setEnabled(false);
    menuEdit->setEnabled(false);
    menuDelete->setEnabled(false);
    for (QWidget* b : std::initializer_list<QWidget*>{Add1, Add2, Add3, custCrg}) b->setEnabled(true);
    txtName->setEditText(name);
    putLine(Add1, add1);
    putLine(Add2, add2);
    putLine(Add3, add3);
    custCrg->setChecked(false);
}

// Does not check current_; the save refuses an edit with no customer shown.
void tblEnter::menuEdit_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    MenuSave->setEnabled(true);
    menuEdit->setEnabled(false);
    MenuAdd->setEnabled(false);
    setWindowTitle(kEditing);
    enableBoxes(true);
}

void tblEnter::MenuSave_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    if (txtName->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Please enter a Name!"), MsgButtons::OKCancel, MsgIcon::None, QString(), this);
        return;
    }
    // Outside add and edit modes, Save does nothing.
    const bool adding = windowTitle() == kAdding;
    const bool editing = windowTitle() == kEditing;
    if (!adding && !editing) return;
    CustomerEntry entry = shownEntry();
    // The balance is money: a box that holds none is refused, not read as 0.
    const bool balanceTyped = adding || txtBalance->text() != shownBalance_;
    std::optional<Money> balance;
    if (balanceTyped) {
        balance = BoxAmount(txtBalance->text());
        if (!balance) {
            MsgBox(QStringLiteral("The balance \"%1\" is not an amount of money.").arg(txtBalance->text()),
                   MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
            txtBalance->setFocus();
            return;
        }
        entry.balance = *balance;
    }
    if (adding) {
        // The row is read back by its new number, so current_ holds what was stored.
        qint64 number = 0;
        std::optional<CustomerRow> added;
        if (!AccountStep(this, [&] {
                number = AddCustomer(run().cnData, entry);
                added = CustomerByNumber(run().cnData, number);
            }))
            return;
        current_ = added;
        // The hook is optional and only called when set.
        if (appWindows().setLastSavedCustomerID) appWindows().setLastSavedCustomerID(QString::number(number));
    } else {
        if (!current_) {
            MsgBox(QStringLiteral("No customer is shown: look the customer up by name before editing."),
                   MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
            return;
        }
        bool stored = false;
        // stored false means the customer's row was not found to update.
        if (!AccountStep(this, [&] { stored = UpdateCustomer(run().cnData, *current_, entry, balance); })) return;
        if (!stored) {
            MsgBox(QStringLiteral("This customer is no longer in the address book; nothing was saved."),
                   MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
            current_.reset();
            return;
        }
        // Keeps current_ in step with the saved name.
        current_->name = entry.name;
    }
    if (balance) {
        if (current_) current_->balance = balance->toColumn();
        // Rewrites the box in its stored form, so shownBalance_ below matches it and no balance
        // counts as typed on the next save.
        txtBalance->setText(PlainAmount(balance->toColumn()));
    }
    shownBalance_ = txtBalance->text();
    MenuSave->setEnabled(false);
    MenuAdd->setEnabled(true);
    setWindowTitle(kBrowse);
    menuEdit->setEnabled(true);
    menuDelete->setEnabled(true);
    enableBoxes(false);
}

// Returns to browse with empty, disabled boxes; current_ is left as it was.
void tblEnter::mnuCancel_Click() {
    MenuAdd->setEnabled(true);
    menuEdit->setEnabled(true);
    MenuSave->setEnabled(false);
    setWindowTitle(kBrowse);
    openNameList();
    emptyBoxes();
    enableBoxes(false);
}

void tblEnter::menuDelete_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    // Only a Yes goes on.
    if (MsgBox(QStringLiteral("Delete this Record?"), MsgButtons::YesNo, MsgIcon::None, QString(), this) !=
        MsgResult::Yes)
        return;
    // With no customer shown, nothing is deleted and the boxes are still emptied. A non-empty
    // refusal text is shown and leaves everything as it was.
    if (current_) {
        QString refusal;
        if (!AccountStep(this, [&] { refusal = DeleteCustomer(run().cnData, *current_); })) return;
        if (!refusal.isEmpty()) {
            MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
            return;
        }
        current_.reset();
    }
    openNameList();
    emptyBoxes();
    MenuSave->setEnabled(false);
}

// Pays the shown customer's charged documents from its balance, as far as
// the balance goes.
void tblEnter::cmdPayDocs_Click() {
    // The confirmation comes before the mode check, so a clerk mid-edit is asked first and then
    // told no customer is shown.
    if (txtName->currentText().isEmpty() || RefusedToReadOnlyUser(this)) return;
    if (MsgBox(QStringLiteral("This function will pay off documents using the ") +
                   QStringLiteral("current customer balance.  Would you like to continue?"),
               MsgButtons::YesNo, MsgIcon::Question, QString(), this) != MsgResult::Yes)
        return;
    if (!inBrowseMode() || !current_ || current_->custId.isNull()) {
        MsgBox(QStringLiteral("No customer is shown: look the customer up by name, with no add or edit under way."),
               MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }
    PayoffResult result;
    if (!AccountStep(this, [&] { result = PayChargedDocuments(run().cnData, current_->custId.toLongLong(), false); }))
        return;
    MsgBox(QStringLiteral("Payment complete.\r\n\r\n") + result.summary, MsgButtons::OK, MsgIcon::None, QString(),
           this);
    // Reloads the customer so the box shows the balance left after paying.
    LookUpCustomer();
}

void tblEnter::closeEvent(QCloseEvent* e) {
    // Returns focus to the entry window's custName box if that window can be found.
    if (QWidget* entry = appWindows().findEntryWindow ? appWindows().findEntryWindow() : nullptr)
        if (auto* name = entry->findChild<QWidget*>(QStringLiteral("custName"))) name->setFocus();
    // Clears onClosed before calling it, so the callback runs at most once.
    if (auto closed = std::exchange(onClosed, nullptr)) closed();
    QMainWindow::closeEvent(e);
}

}  // namespace orv
