/*
 * Builds and runs the Import/Export dialog. One tab bar switches between two frames that share a
 * single grid cell, and a single button runs whichever side the current tab's data names. The
 * constructor builds the widgets, then loads the departments, the stored preferences and the
 * system class ids before showing the first tab. Import and export each copy the form into an
 * input struct and hand it, with message, progress and busy callbacks, to the exchange routines
 * inside RunAdminWork; the choices are then written back to preferences. A completed import
 * reports through the replaceable showResults callback and then passes its result and folder to
 * OfferImportDelete.
 */
#include "frmImportExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/AdminWork.h"
#include "admin/ucEdge.h"
#include "core/AppWindows.h"
#include "core/Busy.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "exchange/XmlExport.h"
#include "exchange/XmlImport.h"
#include "platform/Screen.h"

namespace orv {

namespace {

// Preference keys of the five optional field boxes, in the same order as the box arrays in
// LoadSettings and SaveSettings, so entry i of one pairs with entry i of the other.
const char* const kBoxKeys[] = {"XMLExportExtended", "XMLExportParties", "XMLExportLegals", "XMLExportRelated",
                                "XMLExportImages"};

// A stored state: the text's leading number when it is 0, 1 or 2; nullopt
// for anything else (treated as missing).
std::optional<int> storedState(const QString& key) {
    const QString text = GetPref(key);
    // Text with no leading number, an empty preference included, counts as missing rather than as
    // 0.
    if (LeadingNumberText(text).isEmpty()) return std::nullopt;
    const double v = Val(text);
    // A parsed value such as 1.5 fails all three tests and is dropped; "2" passes and returns 2.
    if (v != 0 && v != 1 && v != 2) return std::nullopt;
    return int(v);
}

QGroupBox* group(const QString& caption, QWidget* parent) { return new QGroupBox(caption, parent); }

// A framed folder box with its "..." button.
QGroupBox* pathGroup(const QString& caption, QWidget* parent, QLineEdit*& box, QPushButton*& browse,
                     const QString& boxName, const QString& browseName) {
    auto* g = group(caption, parent);
    auto* row = new QHBoxLayout(g);
    box = new QLineEdit(g);
    box->setObjectName(boxName);
    browse = new QPushButton(QStringLiteral("..."), g);
    browse->setObjectName(browseName);
    // Only the button gets a fixed width, so the line edit takes the rest of the row.
    browse->setFixedWidth(Screen::px(400));
    row->addWidget(box);
    row->addWidget(browse);
    return g;
}

}  // namespace

frmImportExport::frmImportExport(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmImportExport"));
    setWindowTitle(QStringLiteral("Import/Export Documents"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    build();
    // The default results window is built on the stack for each call, filled, run modally and
    // destroyed on return; DoImport reaches it only through this member.
    showResults = [this](const QString& success, const QStringList& errors) {
        frmImportExportResults results(this);
        results.SuccessMessage = success;
        results.cErrors = errors;
        results.LoadErrors();
        results.exec();
    };
    // Opening, in this order.
    LoadDepts();
    LoadSettings();
    LoadClassIDs();
    UpdateEnableState();
    // The bar's index is already 0 after addTab, so setCurrentIndex(0) emits no currentChanged;
    // the explicit tsTabs_Click call is what hides the export frame and sets the button caption.
    // The dialog is not yet visible, so that call skips the caption fitting.
    tsTabs->setCurrentIndex(0);
    tsTabs_Click(0);
}

frmImportExport::~frmImportExport() = default;

void frmImportExport::build() {
    // Resizing first and then fixing the size locks the window at exactly that size.
    resize(Screen::px(7500), Screen::px(6195));
    setFixedSize(size());
    auto* outer = new QVBoxLayout(this);
    tsTabs = new QTabBar(this);
    tsTabs->setObjectName(QStringLiteral("tsTabs"));
    tsTabs->addTab(QStringLiteral("Import Documents"));
    // The tab data, not the captions, is what tsTabs_Click and selectedKey compare, so a caption
    // can change without breaking the dispatch.
    tsTabs->setTabData(0, QStringLiteral("import"));
    tsTabs->addTab(QStringLiteral("Export Documents"));
    tsTabs->setTabData(1, QStringLiteral("export"));
    tsTabs->setDrawBase(false);
    outer->addWidget(tsTabs);
    auto* body = new QFrame(this);
    body->setFrameShape(QFrame::StyledPanel);
    auto* stack = new QGridLayout(body);
    outer->addWidget(body, 1);

    // Import tab.
    fraImport = new QFrame(body);
    fraImport->setObjectName(QStringLiteral("fraImport"));
    auto* imp = new QVBoxLayout(fraImport);
    imp->setContentsMargins(0, 0, 0, 0);
    imp->addWidget(pathGroup(QStringLiteral("Import Path"), fraImport, txtImportPath, cmdImportBrowse,
                             QStringLiteral("txtImportPath"), QStringLiteral("cmdImportBrowse")));
    auto* dupBox = group(QStringLiteral("How would you like to handle duplicate documents?"), fraImport);
    auto* dupCol = new QVBoxLayout(dupBox);
    const QString dupCaptions[] = {QStringLiteral("Prompt before overwriting existing documents"),
                                   QStringLiteral("Allow importer to overwrite existing documents"),
                                   QStringLiteral("Do not overwrite existing documents")};
    // The three buttons share one parent, so they are mutually exclusive; the index i is what is
    // stored as XMLOverwrite and sent as the import's overwrite choice.
    for (int i = 0; i < 3; ++i) {
        optOverwrite[i] = new QRadioButton(dupCaptions[i], dupBox);
        optOverwrite[i]->setObjectName(QStringLiteral("optOverwrite_%1").arg(i));
        dupCol->addWidget(optOverwrite[i]);
    }
    imp->addWidget(dupBox);
    auto* deptBox = group(QStringLiteral("Import into this Department"), fraImport);
    auto* deptRow = new QHBoxLayout(deptBox);
    cboDept = new QComboBox(deptBox);
    cboDept->setObjectName(QStringLiteral("cboDept"));
    // Not editable, so the current text is always a listed department, or empty when the index is
    // -1.
    cboDept->setEditable(false);
    deptRow->addWidget(cboDept);
    deptRow->addStretch(1);
    imp->addWidget(deptBox);
    imp->addStretch(1);
    pbImport = new QProgressBar(fraImport);
    pbImport->setObjectName(QStringLiteral("pbImport"));
    // Both bars run from 0 to 100, and the count callback from prompts clamps every value into
    // that range.
    pbImport->setRange(0, 100);
    pbImport->setValue(0);
    pbImport->setTextVisible(false);
    imp->addWidget(pbImport);

    // Export tab.
    fraExport = new QFrame(body);
    fraExport->setObjectName(QStringLiteral("fraExport"));
    auto* exp = new QVBoxLayout(fraExport);
    exp->setContentsMargins(0, 0, 0, 0);
    auto* upper = new QHBoxLayout;
    auto* docsBox = group(QStringLiteral("Documents to Export"), fraExport);
    auto* docs = new QGridLayout(docsBox);
    chkIncludeExportClass = new QCheckBox(QStringLiteral("Include documents marked with class 'Export'"), docsBox);
    chkIncludeExportClass->setObjectName(QStringLiteral("chkIncludeExportClass"));
    // Ticked from the start and held ticked by its click handler in this method.
    chkIncludeExportClass->setChecked(true);
    chkIncludeDocRange = new QCheckBox(QStringLiteral("Include Document Number Range:"), docsBox);
    chkIncludeDocRange->setObjectName(QStringLiteral("chkIncludeDocRange"));
    chkIncludeDateRange = new QCheckBox(QStringLiteral("Include Record Date Range:"), docsBox);
    chkIncludeDateRange->setObjectName(QStringLiteral("chkIncludeDateRange"));
    // Creates a caption and its box inside docsBox and writes both back through the reference
    // parameters into the member pointers.
    auto pair = [&](QLabel*& label, QLineEdit*& box, const QString& caption, const char* labelName,
                    const char* boxName) {
        label = new QLabel(caption, docsBox);
        label->setObjectName(QLatin1String(labelName));
        box = new QLineEdit(docsBox);
        box->setObjectName(QLatin1String(boxName));
        box->setMaximumWidth(Screen::px(1300));
    };
    pair(lblStartDoc, txtStartDoc, QStringLiteral("Start Document:"), "lblStartDoc", "txtStartDoc");
    pair(lblEndDoc, txtEndDoc, QStringLiteral("End Document:"), "lblEndDoc", "txtEndDoc");
    pair(lblStartDate, txtStartDate, QStringLiteral("Start Date:"), "lblStartDate", "txtStartDate");
    pair(lblEndDate, txtEndDate, QStringLiteral("End Date:"), "lblEndDate", "txtEndDate");
    // Each range's boxes on rows of their own, so that no caption is cut.
    docs->addWidget(chkIncludeExportClass, 0, 0, 1, 2);
    docs->addWidget(chkIncludeDocRange, 1, 0, 1, 2);
    docs->addWidget(lblStartDoc, 2, 0);
    docs->addWidget(txtStartDoc, 2, 1);
    docs->addWidget(lblEndDoc, 3, 0);
    docs->addWidget(txtEndDoc, 3, 1);
    docs->addWidget(chkIncludeDateRange, 4, 0, 1, 2);
    docs->addWidget(lblStartDate, 5, 0);
    docs->addWidget(txtStartDate, 5, 1);
    docs->addWidget(lblEndDate, 6, 0);
    docs->addWidget(txtEndDate, 6, 1);
    // Column 1 stretches, so the boxes take the spare width up to their maximum width.
    docs->setColumnStretch(1, 1);
    upper->addWidget(docsBox, 1);
    auto* fieldsBox = group(QStringLiteral("Fields to Include"), fraExport);
    auto* fields = new QVBoxLayout(fieldsBox);
    auto box = [&](QCheckBox*& b, const QString& caption, const char* name) {
        b = new QCheckBox(caption, fieldsBox);
        b->setObjectName(QLatin1String(name));
        fields->addWidget(b);
    };
    box(chkExportBasic, QStringLiteral("Basic Info"), "chkExportBasic");
    box(chkExportExtended, QStringLiteral("Extended Info"), "chkExportExtended");
    box(chkExportParties, QStringLiteral("Grantors/Grantees"), "chkExportParties");
    box(chkExportLegals, QStringLiteral("Legal Descriptions"), "chkExportLegals");
    box(chkExportRelated, QStringLiteral("Relating Info"), "chkExportRelated");
    box(chkExportImages, QStringLiteral("Images"), "chkExportImages");
    box(chkIncludeXSLT, QStringLiteral("Include XSLT"), "chkIncludeXSLT");
    // Basic Info is always ticked and greyed, so the user cannot leave it out. The XSLT box is
    // hidden, yet DoExport still reads its state as styleSheet.
    chkExportBasic->setChecked(true);
    chkExportBasic->setEnabled(false);
    chkIncludeXSLT->setVisible(false);
    fields->addStretch(1);
    upper->addWidget(fieldsBox);
    exp->addLayout(upper);
    exp->addWidget(pathGroup(QStringLiteral("Export Path"), fraExport, txtExportPath, cmdExportBrowse,
                             QStringLiteral("txtExportPath"), QStringLiteral("cmdExportBrowse")));
    exp->addStretch(1);
    pbStatus = new QProgressBar(fraExport);
    pbStatus->setObjectName(QStringLiteral("pbStatus"));
    pbStatus->setRange(0, 100);
    pbStatus->setValue(0);
    pbStatus->setTextVisible(false);
    exp->addWidget(pbStatus);

    // Both frames in one place; one shows at a time.
    stack->addWidget(fraImport, 0, 0);
    stack->addWidget(fraExport, 0, 0);

    auto* buttons = new QHBoxLayout;
    cmdSetDefaults = new QPushButton(QStringLiteral("Set Defaults"), this);
    cmdSetDefaults->setObjectName(QStringLiteral("cmdSetDefaults"));
    // Hidden, although its click is still connected to SaveSettings.
    cmdSetDefaults->setVisible(false);
    cmdImportExport = new QPushButton(QStringLiteral("Import"), this);
    cmdImportExport->setObjectName(QStringLiteral("cmdImportExport"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdImportExport, cmdCancel}) b->setMinimumWidth(Screen::px(1215));
    buttons->addWidget(cmdSetDefaults);
    buttons->addStretch(1);
    buttons->addWidget(cmdImportExport);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);

    connect(tsTabs, &QTabBar::currentChanged, this, &frmImportExport::tsTabs_Click);
    connect(cmdImportExport, &QPushButton::clicked, this, &frmImportExport::cmdImportExport_Click);
    // Cancel only rejects the dialog; after a run its caption becomes Close, but the action stays
    // the same.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSetDefaults, &QPushButton::clicked, this, &frmImportExport::SaveSettings);
    connect(chkIncludeDocRange, &QCheckBox::clicked, this, &frmImportExport::chkIncludeDocRange_Click);
    connect(chkIncludeDateRange, &QCheckBox::clicked, this, &frmImportExport::chkIncludeDateRange_Click);
    // It cannot be unticked.
    connect(chkIncludeExportClass, &QCheckBox::clicked, this, [this] { chkIncludeExportClass->setChecked(true); });
    connect(cmdImportBrowse, &QPushButton::clicked, this,
            [this] { txtImportPath->setText(BrowseFolder(QStringLiteral("Select the path to import from:"), this)); });
    connect(cmdExportBrowse, &QPushButton::clicked, this,
            [this] { txtExportPath->setText(BrowseFolder(QStringLiteral("Select the path to export to:"), this)); });
    // The filter watches only the two date boxes; eventFilter acts on their focus-out.
    txtStartDate->installEventFilter(this);
    txtEndDate->installEventFilter(this);
}

bool frmImportExport::eventFilter(QObject* watched, QEvent* event) {
    // A date box put into its form as the focus leaves it.
    if (event->type() == QEvent::FocusOut && (watched == txtStartDate || watched == txtEndDate)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // An empty box is left empty rather than given a normalised date.
        if (!box->text().isEmpty()) box->setText(NormalizeDate(box->text()));
    }
    // Returns the base class result, so the focus-out still reaches the box itself.
    return QDialog::eventFilter(watched, event);
}

void frmImportExport::LoadClassIDs() {
    // The member of the same name hides the free function, hence the orv:: qualification. The ids
    // read here are used later by DoExport and DoImport.
    RunAdminWork(this, [&] { ids_ = orv::LoadClassIDs(run().cnData); });
}

void frmImportExport::LoadDepts() {
    // Cleared first, so a second call does not list each department twice.
    cboDept->clear();
    RunAdminWork(this, [&] {
        for (const Row& r : run().cnData.select(QStringLiteral("SELECT Department FROM Department ORDER BY Department")))
            cboDept->addItem(text(r, QStringLiteral("Department")));
    });
    // currentDept is a callable that may be unset; the lookup then uses an empty name.
    const QString current = appWindows().currentDept ? appWindows().currentDept() : QString();
    // MatchFixedString compares without regard to case. With no match the index becomes -1,
    // nothing is selected, and DoImport then sends an empty department.
    cboDept->setCurrentIndex(cboDept->findText(current, Qt::MatchFixedString));
}

void frmImportExport::LoadSettings() {
    txtImportPath->setText(GetPref(QStringLiteral("XMLImportPath")));
    txtExportPath->setText(GetPref(QStringLiteral("XMLExportPath")));
    QCheckBox* boxes[] = {chkExportExtended, chkExportParties, chkExportLegals, chkExportRelated, chkExportImages};
    for (int i = 0; i < 5; ++i) {
        // A greyed box (2) is treated as missing: unticked.
        const auto state = storedState(QLatin1String(kBoxKeys[i]));
        // Only a stored exact 1 ticks the box; 0, 2 or a missing value leave it unticked.
        boxes[i]->setChecked(state && *state == 1);
    }
    const auto choice = storedState(QStringLiteral("XMLOverwrite"));
    // A stored "1" ticks "Allow importer to overwrite"; a missing or invalid value falls back to
    // the first button, the prompt.
    optOverwrite[choice ? *choice : 0]->setChecked(true);
}

void frmImportExport::SaveSettings() {
    SetPref(QStringLiteral("XMLImportPath"), txtImportPath->text());
    SetPref(QStringLiteral("XMLExportPath"), txtExportPath->text());
    const QCheckBox* boxes[] = {chkExportExtended, chkExportParties, chkExportLegals, chkExportRelated,
                                chkExportImages};
    for (int i = 0; i < 5; ++i)
        SetPref(QLatin1String(kBoxKeys[i]), boxes[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // overwriteChoice gives 0 when no button is ticked, so the stored choice is always 0, 1 or 2.
    SetPref(QStringLiteral("XMLOverwrite"), QString::number(overwriteChoice()));
}

// Each range's labels and boxes follow its check box, so unticked ranges cannot be typed into.
void frmImportExport::UpdateEnableState() {
    const bool docs = chkIncludeDocRange->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtStartDoc, txtEndDoc, lblStartDoc, lblEndDoc})
        w->setEnabled(docs);
    const bool dates = chkIncludeDateRange->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtStartDate, txtEndDate, lblStartDate, lblEndDate})
        w->setEnabled(dates);
}

void frmImportExport::chkIncludeDocRange_Click() {
    // The two ranges exclude each other, though both may be unticked. setChecked from code does
    // not emit clicked, so the other handler does not run; UpdateEnableState refreshes both ranges
    // instead.
    if (chkIncludeDocRange->isChecked()) chkIncludeDateRange->setChecked(false);
    UpdateEnableState();
}

void frmImportExport::chkIncludeDateRange_Click() {
    if (chkIncludeDateRange->isChecked()) chkIncludeDocRange->setChecked(false);
    UpdateEnableState();
}

// With no current tab, tabData is invalid and the key comes back empty, so cmdImportExport_Click
// runs neither side.
QString frmImportExport::selectedKey() const { return tsTabs->tabData(tsTabs->currentIndex()).toString(); }

int frmImportExport::overwriteChoice() const {
    // Returns the index of the first ticked button, or 0 when none is ticked.
    for (int i = 0; i < 3; ++i)
        if (optOverwrite[i]->isChecked()) return i;
    return 0;
}

void frmImportExport::tsTabs_Click(int index) {
    const QString key = tsTabs->tabData(index).toString();
    if (key == QLatin1String("import")) {
        fraImport->setVisible(true);
        fraExport->setVisible(false);
        cmdImportExport->setText(QStringLiteral("Import"));
    } else if (key == QLatin1String("export")) {
        fraExport->setVisible(true);
        fraImport->setVisible(false);
        cmdImportExport->setText(QStringLiteral("Export"));
        // The long caption drawn a little smaller where its group is narrower
        // than it, measured once the frame shows at its real width.
        if (isVisible()) {
            // Activating the layout first makes the group's contentsRect reflect its current
            // width.
            layout()->activate();
            QWidget* group = chkIncludeExportClass->parentWidget();
            // Resetting to the group's font first makes each fit start from the full size rather
            // than from an earlier, smaller fit.
            chkIncludeExportClass->setFont(group->font());
            // The caption is fitted to the group's inner width less a fixed margin.
            FitCaption(chkIncludeExportClass, group->contentsRect().width() - 34);
        }
    }
}

void frmImportExport::cmdImportExport_Click() {
    const QString key = selectedKey();
    if (key == QLatin1String("import")) DoImport();
    else if (key == QLatin1String("export")) DoExport();
    // Settings are saved after every run, whatever its outcome, and Cancel becomes Close.
    SaveSettings();
    cmdCancel->setText(QStringLiteral("Close"));
}

ExchangePrompts frmImportExport::prompts(QProgressBar* bar) {
    ExchangePrompts p;
    // Every message carries the application title and is shown through run().dialogs with this
    // window as owner.
    p.message = [this](const QString& text, MsgButtons buttons, MsgIcon icon) {
        Message m;
        m.title = kAppTitle;
        m.text = text;
        m.buttons = buttons;
        m.icon = icon;
        // "Document ... exists.  Would you like to overwrite?" offers No first.
        if (text.endsWith(QLatin1String("Would you like to overwrite?"))) m.defaultButton = 1;
        return run().dialogs->message(this, m);
    };
    // The bar is captured by pointer; a percent of 130 shows as 100 and -5 as 0.
    p.count = [bar](int percent) { bar->setValue(std::clamp(percent, 0, 100)); };
    return p;
}

void frmImportExport::DoExport() {
    XmlExportInput in;
    in.folder = txtExportPath->text();
    in.byNumber = chkIncludeDocRange->isChecked();
    in.startDoc = txtStartDoc->text();
    in.endDoc = txtEndDoc->text();
    in.byDate = chkIncludeDateRange->isChecked();
    in.startDate = txtStartDate->text();
    in.endDate = txtEndDate->text();
    // Only a fully checked state counts.
    in.groups.extended = chkExportExtended->checkState() == Qt::Checked;
    in.groups.parties = chkExportParties->checkState() == Qt::Checked;
    in.groups.legals = chkExportLegals->checkState() == Qt::Checked;
    in.groups.related = chkExportRelated->checkState() == Qt::Checked;
    in.groups.images = chkExportImages->checkState() == Qt::Checked;
    in.groups.styleSheet = chkIncludeXSLT->isChecked();
    // The class ids come from LoadClassIDs at opening.
    in.exportClass = ids_.exportId;
    in.previousClass = ids_.previouslyExportedId;
    in.imageRoot = run().sImagePath;
    in.dataPath = run().sDataPath;
    ExchangePrompts p = prompts(pbStatus);
    // The busy callback holds this pointer by reference, so the callback is valid only while
    // DoExport runs.
    std::unique_ptr<BusyPointer> hourglass;
    p.busy = [this, &hourglass](bool on) {
        // The whole window is disabled while the export reports itself busy.
        setEnabled(!on);
        if (on) hourglass = std::make_unique<BusyPointer>();
        else hourglass.reset();
    };
    RunAdminWork(this, [&] { RunXmlExport(run().cnData, in, p); });
    // Re-enabled and reset after the run, whether or not the export ever called busy(false).
    setEnabled(true);
    pbStatus->setValue(0);
}

void frmImportExport::DoImport() {
    // Cleared first, so a run that fails to complete leaves no errors from an earlier one.
    cErrors_.clear();
    XmlImportInput in;
    in.folder = txtImportPath->text();
    in.overwrite = overwriteChoice();
    in.department = cboDept->currentIndex() >= 0 ? cboDept->currentText() : QString();
    in.importedClass = ids_.importedId;
    in.imageRoot = run().sImagePath;
    in.dataPath = run().sDataPath;
    const ExchangePrompts p = prompts(pbImport);
    XmlImportResult result;
    // Preset to NoFolder, so if the work lambda never assigns a result, the method returns at the
    // next check.
    result.outcome = XmlImportOutcome::NoFolder;
    RunAdminWork(this, [&] { result = RunXmlImport(run().cnData, in, p); });
    // Any outcome other than Completed ends here, with no results window, no errors kept and the
    // bar left as it is.
    if (result.outcome != XmlImportOutcome::Completed) return;
    cErrors_ = result.errors;
    // The success line is passed only when there are no errors; otherwise the list shows only the
    // errors.
    showResults(cErrors_.isEmpty() ? kXmlImportSuccess : QString(), cErrors_);
    pbImport->setValue(0);
    // A second set of prompts on the same bar; its busy callback shows the hourglass but, unlike
    // the export's, does not disable the window.
    ExchangePrompts offer = prompts(pbImport);
    std::unique_ptr<BusyPointer> hourglass;
    offer.busy = [&hourglass](bool on) {
        if (on) hourglass = std::make_unique<BusyPointer>();
        else hourglass.reset();
    };
    OfferImportDelete(result, in.folder, offer);
}

frmImportExportResults::frmImportExportResults(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmImportExportResults"));
    setWindowTitle(QStringLiteral("Import/Export Results"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Resizing first and then fixing the size locks the results window at exactly that size.
    resize(Screen::px(6240), Screen::px(4155));
    setFixedSize(size());
    auto* col = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Results:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    col->addWidget(label);
    lvwErrors = new QTreeWidget(this);
    lvwErrors->setObjectName(QStringLiteral("lvwErrors"));
    lvwErrors->setHeaderLabels({QStringLiteral("Message")});
    lvwErrors->setRootIsDecorated(false);
    lvwErrors->header()->setStretchLastSection(true);
    col->addWidget(lvwErrors, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setMinimumWidth(Screen::px(1215));
    row->addWidget(cmdOK);
    col->addLayout(row);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void frmImportExportResults::LoadErrors() {
    lvwErrors->clear();
    // Error rows get the critical icon and the success row the apply icon.
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon ok = style()->standardIcon(QStyle::SP_DialogApplyButton);
    auto add = [this](const QString& text, const QIcon& icon, const char* key) {
        auto* item = new QTreeWidgetItem(lvwErrors, {text});
        item->setIcon(0, icon);
        // The key is stored under Qt::UserRole, marking each row as "ok" or "error".
        item->setData(0, Qt::UserRole, QLatin1String(key));
    };
    // An empty error list gives a single success row; otherwise there is one row per error and no
    // success row.
    if (cErrors.isEmpty()) add(SuccessMessage, ok, "ok");
    for (const QString& e : std::as_const(cErrors)) add(e, error, "error");
}

void ShowImportExport(QWidget* owner) {
    // A stack-owned window: exec blocks until it closes, and it is destroyed on return.
    frmImportExport window(owner);
    window.exec();
}

}  // namespace orv
