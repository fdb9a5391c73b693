/*
 * Edits the classes of the entry window's current document. Each row is a class, ticked when the
 * document has it. Adding, renaming and deleting reach the database at once through the popup
 * menu, but ticks reach the entry window only on OK, which writes the ticked ids to cDocClassList
 * and their names to txtClasses. Cancel has the entry window read its class list again. filling_
 * guards itemChanged so that rows changed by the code are not taken as user renames.
 */
#include "frmClasses.h"

#include "core/AppWindows.h"
#include "ui_frmClasses.h"

#include <QLineEdit>
#include <QTimer>

#include "admin/AdminWork.h"
#include "admin/DocClasses.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/MTFORM1.h"
#include "platform/Text.h"

namespace orv {

namespace {
// Holds "C" followed by the class id; for example, "C12" gives 12 through ClassIdOfKey.
constexpr int kKeyRole = Qt::UserRole;
// The row's name as stored, to tell a finished rename from a tick.
constexpr int kNameRole = Qt::UserRole + 1;

// Names sort without regard to case, as the list view sorts them.
class ClassItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // For example, "apple" sorts before "Banana".
    bool operator<(const QTreeWidgetItem& other) const override {
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};
}  // namespace

// Drops the first character and reads the rest as a number; text that is not a number gives 0.
int ClassIdOfKey(const QString& key) { return key.mid(1).toInt(); }

frmClasses::frmClasses(MTFORM1* entry) : QDialog(entry), ui(std::make_unique<Ui::frmClasses>()), entry_(entry) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->lvwMain->setHeaderLabels({QStringLiteral("Class")});
    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuAddItem = mnuPopup->addAction(QStringLiteral("Add Class"), this, &frmClasses::mnuAddItem_Click);
    mnuAddItem->setObjectName(QStringLiteral("mnuAddItem"));
    mnuEditItem = mnuPopup->addAction(QStringLiteral("Edit Class"), this, &frmClasses::mnuEditItem_Click);
    mnuEditItem->setObjectName(QStringLiteral("mnuEditItem"));
    mnuDeleteItem = mnuPopup->addAction(QStringLiteral("Delete Class"), this, &frmClasses::mnuDeleteItem_Click);
    mnuDeleteItem->setObjectName(QStringLiteral("mnuDeleteItem"));
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmClasses::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmClasses::cmdCancel_Click);
    connect(ui->cmdManageList, &QPushButton::clicked, this, &frmClasses::cmdManageList_Click);
    // itemChanged fires both for ticks and for text edits; nameEdited tells them apart by the
    // stored name.
    connect(ui->lvwMain, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!filling_) nameEdited(item);
    });
}

frmClasses::~frmClasses() = default;

// filling_ stays set while the row is built, so the itemChanged signals that setData and
// setCheckState raise are ignored.
QTreeWidgetItem* frmClasses::addRow(int id, const QString& name, bool ticked) {
    filling_ = true;
    auto* item = new ClassItem(ui->lvwMain, {name});
    item->setData(0, kKeyRole, QStringLiteral("C") + QString::number(id));
    item->setData(0, kNameRole, name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
    return item;
}

void frmClasses::LoadClasses() {
    ui->lvwMain->clear();
    // The trimmed TextRNumber of the entry window picks the document whose classes come ticked;
    // the entry window must hold a QLineEdit of that name.
    const QString number = Trim(qobject_cast<QLineEdit*>(FindControl(entry_, QStringLiteral("TextRNumber")))->text());
    for (const ClassEntry& c : orv::LoadClasses(run().cnData, number)) addRow(c.id, c.name, c.ticked);
}

// Sorts once and leaves sorting off, so rows stay where they are through later edits until the
// next call.
void frmClasses::ResortClasses() {
    ui->lvwMain->setSortingEnabled(false);
    ui->lvwMain->sortItems(0, Qt::AscendingOrder);
}

void frmClasses::cmdOK_Click() {
    QStringList ids, names;
    // Only ticked rows are taken, in list order.
    for (int i = 0; i < ui->lvwMain->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ui->lvwMain->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        ids << QString::number(ClassIdOfKey(item->data(0, kKeyRole).toString()));
        names << item->text(0);
    }
    entry_->cDocClassList = ids;
    qobject_cast<QLineEdit*>(FindControl(entry_, QStringLiteral("txtClasses")))->setText(names.join(QStringLiteral(", ")));
    accept();
}

void frmClasses::cmdCancel_Click() {
    // Add, rename and delete have already reached the database, so the entry window reads its
    // class list from the database again.
    RunAdminWork(this, [&] { entry_->GetDocClassList(); });
    reject();
}

void frmClasses::cmdManageList_Click() {
    ui->lvwMain->setFocus();
    mnuPopup->popup(ui->cmdManageList->mapToGlobal(QPoint(0, ui->cmdManageList->height())));
}

bool frmClasses::refusedToReadOnly() {
    if (!IsReadOnlyUser()) return false;
    MsgBox(QStringLiteral("The read-only user cannot change the list of classes."), MsgButtons::OK,
           MsgIcon::Exclamation, std::nullopt, this);
    return true;
}

void frmClasses::mnuAddItem_Click() {
    if (refusedToReadOnly()) return;
    const std::optional<QString> answer = run().dialogs->inputBox(
        this, QStringLiteral("Please enter the name of the class you would like to add:"), kAppTitle, QString());
    // A cancelled or blank answer adds nothing. The untrimmed answer goes to AddClassToDB, and the
    // row shows it cut to kClassNameWidth, unticked.
    if (!answer || Trim(*answer).isEmpty()) return;
    int id = 0;
    if (!RunAdminWork(this, [&] { id = AddClassToDB(run().cnData, *answer); })) return;
    addRow(id, answer->left(kClassNameWidth), false);
    ResortClasses();
}

void frmClasses::mnuEditItem_Click() {
    QTreeWidgetItem* item = ui->lvwMain->currentItem();
    if (!item || refusedToReadOnly()) return;
    ui->lvwMain->editItem(item, 0);
}

void frmClasses::nameEdited(QTreeWidgetItem* item) {
    const QString name = item->text(0);
    const QString stored = item->data(0, kNameRole).toString();
    if (name == stored) return;   // a tick, not a rename
    // The text is set under filling_, so the change does not re-enter nameEdited.
    auto restore = [&](const QString& text) {
        filling_ = true;
        item->setText(0, text);
        filling_ = false;
    };
    if (Trim(name).isEmpty()) {
        MsgBox(QStringLiteral("Class name cannot be blank.  Please enter a valid class name."), MsgButtons::OK,
               MsgIcon::Exclamation, std::nullopt, this);
        restore(stored);
        const QString key = item->data(0, kKeyRole).toString();
        // Reopening the editor waits for the next pass of the event loop, after the current edit
        // has closed; the row is found again by its key.
        QTimer::singleShot(0, this, [this, key] {
            for (int i = 0; i < ui->lvwMain->topLevelItemCount(); ++i)
                if (ui->lvwMain->topLevelItem(i)->data(0, kKeyRole).toString() == key)
                    ui->lvwMain->editItem(ui->lvwMain->topLevelItem(i), 0);
        });
        return;
    }
    const int id = ClassIdOfKey(item->data(0, kKeyRole).toString());
    // When the rename fails, the row shows its stored name again.
    if (!RunAdminWork(this, [&] { RenameClass(run().cnData, id, name); })) {
        restore(stored);
        return;
    }
    // Both the shown name and the stored name are cut to kClassNameWidth, so later ticks compare
    // against the name the row actually shows.
    restore(name.left(kClassNameWidth));
    item->setData(0, kNameRole, name.left(kClassNameWidth));
    ResortClasses();
}

void frmClasses::mnuDeleteItem_Click() {
    QTreeWidgetItem* item = ui->lvwMain->currentItem();
    if (!item || refusedToReadOnly()) return;
    if (MsgBox(QStringLiteral("Warning.  Deleting a class will remove any references to that class from existing "
                              "documents.\r\n\r\nAre you sure you want to delete this class?"),
               MsgButtons::YesNo, MsgIcon::Exclamation, std::nullopt, this) != MsgResult::Yes)
        return;
    const int id = ClassIdOfKey(item->data(0, kKeyRole).toString());
    if (!RunAdminWork(this, [&] { DeleteClass(run().cnData, id); })) return;
    // Deleting the item removes its row from the list.
    delete item;
}

frmClasses* ShowClassesWindow(MTFORM1* entry) {
    auto* w = new frmClasses(entry);
    // Opened through OpenFilled, with LoadClasses as its filling step.
    return OpenFilled(w, entry, [w] { w->LoadClasses(); });
}

}  // namespace orv
