/*
 * Runs the Options dialog, where a tree on the left picks which of seven frames is shown and the
 * controls on those frames are filled from, and read back into, a single OptionsValues. Call Load
 * after construction. It fills the label-type combos first, because LoadData reads that list back
 * out of cboLabel1 to pass to LoadOptions. It then builds the tree, fills the values and shows the
 * root page. TextFields and CheckFields pair each control with a member pointer of OptionsValues,
 * so LoadData and Values walk one table in opposite directions. OK refuses, validates, then stores
 * through RunAdminWork, and the dialog closes only when the store succeeded.
 */
#include "FrmOptions.h"

#include "core/AppWindows.h"
#include "ui_FrmOptions.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <map>

#include "admin/ucEdge.h"

#include "admin/AdminWork.h"
#include "admin/frmAEConfig.h"
#include "core/Helpers.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "platform/Screen.h"

namespace orv {

namespace {
// Each tag names a label found by object name: "lblInsert" plus the tag with its first letter
// raised, so "twp" finds lblInsertTwp. Every such label must exist on the form for the constructor
// to hook it.
const QStringList kTags{"lot", "block", "city", "sub", "twp", "rge", "sec", "legal", "notes"};
// Column 0 is a narrow unlabelled column holding empty items; the department and its last document
// number sit in these two.
constexpr int kDeptColumn = 1, kLastDocColumn = 2;
}  // namespace

FrmOptions::FrmOptions(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::FrmOptions>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Locks the dialog at the size the form gave it, together with the fixed-size hint above.
    setFixedSize(size());
    ui->ucEdgeMisc->setFrameType(2);
    ui->flexAutoDoc->verticalHeader()->hide();
    ui->flexAutoDoc->setColumnCount(3);
    ui->flexAutoDoc->setHorizontalHeaderLabels({QString(), QStringLiteral("Department"), QStringLiteral("Last Document")});
    ui->flexAutoDoc->setColumnWidth(0, Screen::px(200));
    ui->flexAutoDoc->setColumnWidth(kDeptColumn, Screen::px(2150));
    ui->flexAutoDoc->setColumnWidth(kLastDocColumn, Screen::px(2150));
    ui->flexAutoDoc->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Each box is tied two ways to its scroll bar within these bounds; for example, zoom runs from
    // 1 to 400.
    bindSpinner(ui->upZoom, ui->txtZoom, 1, 400);
    bindSpinner(ui->udRecNumLength, ui->txtRecNumLength, 1, 20);
    bindSpinner(ui->udTwpLength, ui->txtTwpLength, 0, 3);
    bindSpinner(ui->udRgeLength, ui->txtRgeLength, 0, 3);

    // The three enabling rules hold whenever a box changes, also while loading.
    connect(ui->chkApplicationXtender, &QCheckBox::toggled, ui->cmdAEConfig, &QWidget::setEnabled);
    // These fire only on a change, so LoadData toggles each box twice and the grid and book box
    // start disabled there; cmdAEConfig starts disabled here for the same reason.
    connect(ui->chkAutoIncrement, &QCheckBox::toggled, ui->flexAutoDoc, &QWidget::setEnabled);
    connect(ui->chkEnableAutoBook, &QCheckBox::toggled, ui->txtCurrentBook, &QWidget::setEnabled);
    ui->cmdAEConfig->setEnabled(false);

    // A page is found by the key stored under Qt::UserRole, not by the item's text, so renaming a
    // tree caption does not break the lookup.
    connect(ui->tvwMain, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowPage(item->data(0, Qt::UserRole).toString()); });
    connect(ui->flexAutoDoc, &QTableWidget::cellDoubleClicked, this, [this] { flexAutoDoc_DblClick(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &FrmOptions::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &FrmOptions::cmdCancel_Click);
    connect(ui->cmdAEConfig, &QPushButton::clicked, this, &FrmOptions::cmdAEConfig_Click);
    connect(ui->cmdPT55Headers, &QPushButton::clicked, this, &FrmOptions::cmdPT55Headers_Click);
    // Each insert label gets this dialog as its event filter, so a left click on it inserts its
    // text into the legal format box.
    for (const QString& tag : kTags) {
        QLabel* l = findChild<QLabel*>(QStringLiteral("lblInsert") + tag.at(0).toUpper() + tag.mid(1));
        l->installEventFilter(this);
    }
}

FrmOptions::~FrmOptions() = default;

// Only a left-button release on a label whose name starts with "lblInsert" is taken, and returning
// true ends its handling there; everything else goes on to QDialog.
bool FrmOptions::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (auto* l = qobject_cast<QLabel*>(watched); l && l->objectName().startsWith(QLatin1String("lblInsert"))) {
            InsertLabel(l->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// A scroll-bar change writes the number into the box. Typing sets the scroll bar with its signals
// blocked, so it cannot write the text back over what was typed. Because the scroll bar clamps to
// its range, typing 500 in the zoom box keeps "500" as text while the bar sits at 400.
void FrmOptions::bindSpinner(QScrollBar* spinner, QLineEdit* box, int lowest, int highest) {
    spinner->setRange(lowest, highest);
    spinner->setSingleStep(1);
    spinner->setPageStep(1);
    connect(spinner, &QScrollBar::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
    connect(box, &QLineEdit::textChanged, spinner, [spinner](const QString& t) {
        QSignalBlocker quiet(spinner);
        spinner->setValue(int(Val(t)));
    });
}

// The order matters: LoadData needs the label types already in the combos, and ShowPage needs the
// tree to find the header text.
void FrmOptions::Load() {
    setWindowTitle(kAppTitle + QStringLiteral(" Options"));
    LoadLabelTypes();
    LoadOptionsTree();
    LoadData();
    ShowPage(QStringLiteral("root"));
}

// The tree is cleared and rebuilt; the icon lambdas swap the folder icon as any item expands or
// collapses, using the dialog's style.
void FrmOptions::LoadOptionsTree() {
    QTreeWidget* t = ui->tvwMain;
    t->clear();
    QStyle* s = style();
    auto* root = new QTreeWidgetItem(t, {QStringLiteral("Options")});
    root->setData(0, Qt::UserRole, QStringLiteral("root"));
    root->setIcon(0, s->standardIcon(QStyle::SP_DirClosedIcon));
    connect(t, &QTreeWidget::itemExpanded, this,
            [s](QTreeWidgetItem* i) { i->setIcon(0, s->standardIcon(QStyle::SP_DirOpenIcon)); });
    connect(t, &QTreeWidget::itemCollapsed, this,
            [s](QTreeWidgetItem* i) { i->setIcon(0, s->standardIcon(QStyle::SP_DirClosedIcon)); });
    const QList<std::pair<QString, QString>> pages{{"General", "general"},   {"Printers", "printers"},
                                                   {"Defaults", "defaults"}, {"Advanced", "advanced"},
                                                   {"AutoDoc", "autodoc"},   {"PT 55 Report", "pt55"}};
    for (const auto& [text, key] : pages) {
        auto* item = new QTreeWidgetItem(root, {text});
        item->setData(0, Qt::UserRole, key);
        item->setIcon(0, s->standardIcon(QStyle::SP_FileIcon));
    }
    root->setExpanded(true);
}

// An unknown key returns before anything is hidden, so the current page stays. Otherwise every
// frame is hidden and one is shown, and the header takes the matching tree item's text with a
// leading space, so "pt55" gives " PT 55 Report".
void FrmOptions::ShowPage(const QString& key) {
    const std::map<QString, QWidget*> frames{{"root", ui->fraNothing},       {"general", ui->fraGeneral},
                                             {"printers", ui->fraPrinters},  {"defaults", ui->fraDefaults},
                                             {"advanced", ui->fraAdvanced},  {"autodoc", ui->fraAutoDoc},
                                             {"pt55", ui->fraPT55}};
    const auto it = frames.find(key);
    if (it == frames.end()) return;
    for (const auto& [k, f] : frames) f->hide();
    it->second->show();
    for (QTreeWidgetItemIterator i(ui->tvwMain); *i; ++i)
        if ((*i)->data(0, Qt::UserRole).toString() == key) ui->lblHeader->setText(QLatin1Char(' ') + (*i)->text(0));
}

// Both combos get the same list with no selection; LoadData then picks the stored labels.
void FrmOptions::LoadLabelTypes() {
    const QStringList types = LabelTypes(joinPath(run().sDataPath, QStringLiteral("labels")));
    for (QComboBox* c : {ui->cboLabel1, ui->cboLabel2}) {
        c->clear();
        c->addItems(types);
        c->setCurrentIndex(-1);
    }
}

// The grid and book box are disabled first so that their check boxes' toggles alone decide their
// state.
void FrmOptions::LoadData() {
    ui->txtCurrentBook->setEnabled(false);
    ui->flexAutoDoc->setEnabled(false);
    QStringList types;
    for (int i = 0; i < ui->cboLabel1->count(); ++i) types << ui->cboLabel1->itemText(i);
    const OptionsLoad load = LoadOptions(run().cnData, types);
    const OptionsValues& v = load.values;
    LoadDepartments(v.departments);

    for (const auto& [box, value] : TextFields()) box->setText(v.*value);
    for (const auto& [box, on] : CheckFields()) {
        // The second call always changes the state, so toggled fires with the final value even
        // when the box already held it. For example, autoIncrement true leaves the box checked and
        // the grid enabled.
        box->setChecked(!(v.*on));   // so that the enabling rules run for the loaded state
        box->setChecked(v.*on);
    }
    // findText gives -1 when the stored label is not in the list, which leaves the combo with no
    // selection.
    ui->cboLabel1->setCurrentIndex(ui->cboLabel1->findText(v.docLabel1, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    ui->cboLabel2->setCurrentIndex(ui->cboLabel2->findText(v.docLabel2, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    // One identical message is shown per missing label file.
    for (int i = 0; i < load.missingLabels.size(); ++i)
        MsgBox(QStringLiteral("Custom label file is missing.  Please select another label."), MsgButtons::OK,
               MsgIcon::Exclamation, std::nullopt, this);
}

// departments_ keeps the departments in grid row order, and Values relies on that order to match
// each row's last number back to its department.
void FrmOptions::LoadDepartments(const QList<DepartmentNumber>& departments) {
    departments_ = departments;
    QTableWidget* g = ui->flexAutoDoc;
    g->setRowCount(0);
    for (const DepartmentNumber& d : departments) {
        const int row = g->rowCount();
        g->insertRow(row);
        g->setItem(row, 0, new QTableWidgetItem());
        g->setItem(row, kDeptColumn, new QTableWidgetItem(d.department));
        g->setItem(row, kLastDocColumn, new QTableWidgetItem(d.lastDoc));
    }
}

// Matches the department case-insensitively and changes only the first matching row; when none
// matches, nothing changes.
void FrmOptions::SetLastDocCell(const QString& sDept, const QString& sLastDoc) {
    QTableWidget* g = ui->flexAutoDoc;
    for (int row = 0; row < g->rowCount(); ++row) {
        if (g->item(row, kDeptColumn)->text().compare(sDept, Qt::CaseInsensitive) == 0) {
            g->item(row, kLastDocColumn)->setText(sLastDoc);
            return;
        }
    }
}

// Editing works only while auto-increment has the grid enabled and a row is current. A cancelled
// or empty answer leaves the cell as it was.
void FrmOptions::flexAutoDoc_DblClick() {
    QTableWidget* g = ui->flexAutoDoc;
    const int row = g->currentRow();
    if (!g->isEnabled() || row < 0 || row >= g->rowCount()) return;
    const std::optional<QString> answer =
        run().dialogs->inputBox(this, QStringLiteral("Enter last document number:"),
                                QStringLiteral("Change Document Number"), g->item(row, kLastDocColumn)->text());
    if (answer && !answer->isEmpty()) g->item(row, kLastDocColumn)->setText(*answer);
}

// InsertTag returns the new text and caret. The caret is set after setText, because setText moves
// it to the end.
void FrmOptions::InsertLabel(const QString& sLabel) {
    QLineEdit* box = ui->txtLegalFormat;
    const TagInserted r = InsertTag(box->text(), box->cursorPosition(), sLabel);
    box->setText(r.text);
    box->setCursorPosition(r.caret);
}

// Adding a text setting means adding its pair here, since loading and reading both walk this list.
// The spinner boxes are included, so their text is stored as typed.
std::vector<std::pair<QLineEdit*, QString OptionsValues::*>> FrmOptions::TextFields() const {
    using V = OptionsValues;
    return {{ui->txtClerkName, &V::clerk},         {ui->txtCountySeat, &V::countySeat},
            {ui->txtAddress1, &V::address1},        {ui->txtAddress2, &V::address2},
            {ui->txtAddress3, &V::address3},        {ui->txtOfficeName, &V::officeName},
            {ui->txtCustomField1, &V::custom1},     {ui->txtCustomField2, &V::custom2},
            {ui->txtCustomField3, &V::custom3},     {ui->txtLienSearch, &V::lien},
            {ui->txtFeeReports, &V::fee},           {ui->txtImage, &V::image},
            {ui->txtReceipt, &V::receipt},          {ui->txtLocateResults, &V::locate},
            {ui->txtFileReports, &V::fileReports},  {ui->txtReturnLabel, &V::returnLabel},
            {ui->txtLabel1, &V::label1},            {ui->txtLabel2, &V::label2},
            {ui->txtZoom, &V::zoom},                {ui->txtRecNumLength, &V::recNumLength},
            {ui->txtTwpLength, &V::twpLength},      {ui->txtRgeLength, &V::rgeLength},
            {ui->txtCurrentBook, &V::bookStep},     {ui->txtValidated, &V::validated},
            {ui->txtLegalFormat, &V::legalFormat}};
}

std::vector<std::pair<QCheckBox*, bool OptionsValues::*>> FrmOptions::CheckFields() const {
    using V = OptionsValues;
    return {{ui->chkAllowRestrictedPrint, &V::allowRestrictedPrint},
            {ui->chkPay, &V::pay},
            {ui->chkUseTRSPrefix, &V::useTrsPrefix},
            {ui->chkRememberWindowPos, &V::rememberWindowPos},
            {ui->chkAutoRecordTime, &V::autoRecTime},
            {ui->chkAutoDocDate, &V::autoDocDate},
            {ui->chkKeepTogether, &V::keepTogether},
            {ui->chkEnableAutoBook, &V::autoBook},
            {ui->chkEnableWebExport, &V::webExport},
            {ui->chkApplicationXtender, &V::axEnabled},
            {ui->chkAutoIncrement, &V::autoIncrement}};
}

// A combo with no selection gives a null string. Departments are copied from departments_ with
// each lastDoc replaced by its grid cell, up to the shorter of the list and the grid.
OptionsValues FrmOptions::Values() const {
    OptionsValues v;
    for (const auto& [box, value] : TextFields()) v.*value = box->text();
    for (const auto& [box, on] : CheckFields()) v.*on = box->isChecked();
    v.docLabel1 = ui->cboLabel1->currentIndex() >= 0 ? ui->cboLabel1->currentText() : QString();
    v.docLabel2 = ui->cboLabel2->currentIndex() >= 0 ? ui->cboLabel2->currentText() : QString();
    v.departments = departments_;
    for (int row = 0; row < v.departments.size() && row < ui->flexAutoDoc->rowCount(); ++row)
        v.departments[row].lastDoc = ui->flexAutoDoc->item(row, kLastDocColumn)->text();
    return v;
}

// The question is asked only when LongDocNumber reports the length as long. Any answer other than
// No lets the save go on.
bool FrmOptions::Validate() {
    if (!LongDocNumber(ui->txtRecNumLength->text())) return true;
    Message m;
    m.title = kAppTitle;
    m.text = QStringLiteral("Setting a document number length of greater than 10 will cause the document number to "
                            "wrap or be truncated on reports.\r\n\r\nAre you sure you want to continue?");
    m.icon = MsgIcon::Exclamation;
    m.buttons = MsgButtons::YesNo;
    m.defaultButton = 1;
    return run().dialogs->message(this, m) != MsgResult::No;
}

// The window-position flag is taken into a local that the store is given, and it is written back
// to run() only when RunAdminWork succeeds. A failed store therefore leaves the run flag as it
// was. Departments not changed are named together in one message.
bool FrmOptions::SaveData() {
    const OptionsValues v = Values();
    OptionsSaved saved;
    bool useWindowPos = run().bUseWindowPos;
    if (!RunAdminWork(this, [&] { saved = StoreOptions(run().cnData, v, useWindowPos); })) return false;
    run().bUseWindowPos = useWindowPos;
    if (!saved.departmentsLeft.isEmpty())
        MsgBox(QStringLiteral("The last document number of %1 was changed on another workstation while the Options "
                              "window was open; it was left as it is.")
                   .arg(saved.departmentsLeft.join(QStringLiteral(", "))),
               MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
    return true;
}

// The dialog stays open when the user is read-only, declines the warning, or the store fails.
void FrmOptions::cmdOK_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    if (!Validate()) return;
    if (SaveData()) accept();
}

void FrmOptions::cmdCancel_Click() { reject(); }

void FrmOptions::cmdAEConfig_Click() { ShowAEConfig(this); }

void FrmOptions::cmdPT55Headers_Click() {
    Connected(appWindows().pt55Headers, "pt55Headers")(this);
}

// Load runs inside OpenFilled, which per the header gives nullptr when filling failed.
FrmOptions* ShowOptionsWindow(QWidget* owner) {
    auto* w = new FrmOptions(owner);
    return OpenFilled(w, owner, [w] { w->Load(); });
}

}  // namespace orv
