/*
 * Runs the Print Reports dialog: a tab bar picks one of four reports, each tab's data key shows
 * its own option frame, and shared date, number and filter boxes sit above them. Controls are laid
 * out in twips, and every edit, pick or toggle calls sync(), which copies the whole form through
 * params() into run().reportParams, opened by the constructor and closed by the destructor. Print
 * and Preview first check a date box that still has the focus, then build the criteria line, sync
 * and hand the parameters to DoReport. DoReport picks a runner by tab key and shows the wait frame
 * while that runner works. ShowPrintReports keeps at most one dialog open at a time.
 */
#include "Printform1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "EditListRun.h"
#include "FormHelpers.h"
#include "IndexBook.h"
#include "ReceptionIndex.h"
#include "core/AppWindows.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "platform/Database.h"
#include "platform/Screen.h"

namespace orv {

namespace {

// Gives the widget its object name as well as its place, since later code finds controls by name:
// ShowPrintReports finds "Text1", and DoReport focuses the box a customer charge run names.
template <class W> W* place(W* w, const char* name, QRect twips) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(tw(twips.x(), twips.y(), twips.width(), twips.height()));
    return w;
}

QLabel* caption(QWidget* parent, const QString& text, QRect twips, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(tw(twips.x(), twips.y(), twips.width(), twips.height()));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QComboBox* editableCombo(QWidget* parent, const char* name, QRect twips) {
    auto* c = place(new QComboBox(parent), name, twips);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Goes null by itself when the dialog deletes itself on close, so the next ShowPrintReports builds
// a new one.
QPointer<Printform1> gOpenPrintform1;

}  // namespace

// The parameter block is opened before any control exists. sync() at the end stores the loaded
// starting state, since load() fills the lists without going through the handlers' own sync calls
// for every change.
Printform1::Printform1(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Printform1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Reports"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Screen::size(7770, 5115));
    run().reportParams.open();
    build();
    load();
    sync();
}

Printform1::~Printform1() { run().reportParams.close(); }

void Printform1::build() {
    tsReports = place(new QTabBar(this), "tsReports", {75, 105, 7635, 400});
    // The first entry is the tab caption, where "&&" shows a single ampersand instead of marking a
    // shortcut. The second entry is the key that SwitchTab and DoReport match.
    const char* tabs[][2] = {{"Fee && Reception", "FNR"},
                             {"Fee && Reception Edit", "FNREDIT"},
                             {"Index", "INDEX"},
                             {"Customer Charge", "CUSTCHARGE"}};
    for (const auto& t : tabs) tsReports->setTabData(tsReports->addTab(QString::fromLatin1(t[0])), QString::fromLatin1(t[1]));

    auto* period = place(new QFrame(this), "Frame12", {300, 555, 5070, 540});
    caption(period, QStringLiteral("Start Date:"), {15, 0, 975, 240});
    Text1 = place(new QLineEdit(period), "Text1", {15, 240, 975, 300});
    caption(period, QStringLiteral("End Date:"), {1020, 0, 975, 240});
    Text2 = place(new QLineEdit(period), "Text2", {1020, 240, 975, 300});
    caption(period, QStringLiteral("OR"), {2280, 255, 400, 240}, true);
    caption(period, QStringLiteral("Start Number:"), {2820, 0, 1035, 240})->adjustSize();
    NumberStart = place(new QLineEdit(period), "NumberStart", {2820, 240, 1035, 300});
    caption(period, QStringLiteral("End Number:"), {3900, 0, 1035, 240})->adjustSize();
    NumberEnd = place(new QLineEdit(period), "NumberEnd", {3900, 240, 1035, 300});
    for (QLabel* l : period->findChildren<QLabel*>()) {   // the captions fit over their boxes
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        l->setFont(f);
        l->adjustSize();
    }
    for (QLineEdit* box : {Text1, Text2, NumberStart}) box->installEventFilter(this);

    auto* filter = place(new QGroupBox(QStringLiteral("Filter By"), this), "Frame11", {5460, 525, 2145, 2850});
    caption(filter, QStringLiteral("Group:"), {120, 270, 1800, 240});
    TextType = editableCombo(filter, "TextType", {120, 510, 1905, 315});
    caption(filter, QStringLiteral("Department:"), {120, 900, 1800, 240});
    Department = editableCombo(filter, "Department", {120, 1140, 1905, 315});
    caption(filter, QStringLiteral("Class:"), {120, 1530, 1800, 240});
    cboDocClass = editableCombo(filter, "cboDocClass", {120, 1770, 1905, 315});
    caption(filter, QStringLiteral("User:"), {120, 2160, 1800, 240});
    cboUsers = editableCombo(filter, "cboUsers", {120, 2400, 1905, 315});

    auto* options = place(new QGroupBox(QStringLiteral("Options"), this), "Frame7", {5460, 3420, 2145, 1050});
    chkExpand = place(new QCheckBox(QStringLiteral("Expanded Format"), options), "chkExpand", {120, 300, 1950, 300});
    chkPdf = place(new QCheckBox(QStringLiteral("Export Adobe PDF"), options), "chkPdf", {120, 660, 1950, 300});
    chkPrtPre = place(new QCheckBox(QStringLiteral("Print Preview"), this), "chkPrtPre", {0, 0, 1500, 300});
    chkPrtPre->hide();

    cmdPrint = place(new QPushButton(QStringLiteral("Print"), this), "cmdPrint", {3990, 4575, 1170, 375});
    cmdPreview = place(new QPushButton(QStringLiteral("Preview"), this), "cmdPreview", {5220, 4575, 1170, 375});
    Cancel = place(new QPushButton(QStringLiteral("&Close"), this), "Cancel", {6450, 4575, 1170, 375});
    // Enter in any box runs a preview, not a print.
    cmdPreview->setDefault(true);
    cmdPreview->setAutoDefault(true);
    cmdPrint->setAutoDefault(false);
    Cancel->setAutoDefault(false);

    // Fee & Reception
    Frame2 = place(new QFrame(this), "Frame2", {195, 1095, 5250, 3300});
    auto* type = place(new QGroupBox(QStringLiteral("Report Type"), Frame2), "Frame9", {120, 120, 2400, 1400});
    // Shared by the Fee & Reception and Customer Charge report-type buttons.
    const char* types[] = {"Detail", "Total by Day", "Total Only"};
    for (int i = 0; i < 3; ++i)
        feeOpt[i] = place(new QRadioButton(QString::fromLatin1(types[i]), type),
                          QStringLiteral("feeOpt%1").arg(i + 1).toLatin1().constData(), {150, 300 + 330 * i, 2100, 300});
    feeOpt[0]->setChecked(true);

    // Fee & Reception Edit
    Frame3 = place(new QFrame(this), "Frame3", {195, 1095, 5265, 3315});
    auto* include = place(new QGroupBox(QStringLiteral("Include"), Frame3), "Frame10", {120, 120, 2400, 1400});
    legal = place(new QCheckBox(QStringLiteral("Legal"), include), "legal", {150, 300, 2100, 300});
    Relate = place(new QCheckBox(QStringLiteral("Relate To/From"), include), "Relate", {150, 630, 2100, 300});
    Notes = place(new QCheckBox(QStringLiteral("Notes"), include), "Notes", {150, 960, 2100, 300});

    // Index
    Frame4 = place(new QFrame(this), "Frame4", {195, 1095, 5070, 3375});
    auto* sorts = new QButtonGroup(Frame4);
    // Each option keeps its number n in Option[n-1] while the screen lists them by block: 1, 4, 6
    // under grantor, 2, 5, 7 under grantee and 3, 8, 9 under the legal-size block.
    // UpdateIndexReportOptions and DoReport test these numbers.
    const struct { const char* heading; int options[3]; const char* captions[3]; } blocks[] = {
        {"Grantor / Mortgagor", {1, 4, 6}, {"Sort by Grantor", "Sort by RecDate / Grantor", "Sort by Grantor (1st Let) / DocNo "}},
        {"Grantee / Mortgagee", {2, 5, 7}, {"Sort by Grantee", "Sort by RecDate / Grantee", "Sort by Grantee (1st Let) / DocNo"}},
        {"8.5\" x 14\"", {3, 8, 9}, {"Sort by Reception #", "Sort by Grantor", "Sort by Grantee"}},
    };
    int y = 60;
    for (const auto& b : blocks) {
        caption(Frame4, QString::fromLatin1(b.heading), {60, y, 2900, 240}, true);
        y += 240;
        for (int i = 0; i < 3; ++i) {
            const int n = b.options[i];
            Option[n - 1] = place(new QRadioButton(QString::fromLatin1(b.captions[i]), Frame4),
                                  QStringLiteral("Option%1").arg(n).toLatin1().constData(), {180, y, 2900, 255});
            // One group makes all nine choices exclusive across the three blocks, and its click
            // runs UpdateIndexReportOptions.
            sorts->addButton(Option[n - 1]);
            y += 255;
        }
        y += 60;
    }
    Option[0]->setChecked(true);
    auto* indexOptions = place(new QGroupBox(QStringLiteral("Options"), Frame4), "Frame13", {3060, 60, 2000, 1300});
    // The choices start nearer the box's edge than the layout's 90 twips, which cut their last letters.
    chkLetter = place(new QCheckBox(QStringLiteral("PageBreak by Letter"), indexOptions), "chkLetter", {30, 270, 1965, 300});
    chkIndexNotes = place(new QCheckBox(QStringLiteral("Notes"), indexOptions), "chkIndexNotes", {30, 600, 1965, 300});
    chkExcludeDocsWithLegals = place(new QCheckBox(QStringLiteral("Exclude docs w/ legal"), indexOptions),
                                     "chkExcludeDocsWithLegals", {30, 930, 1965, 300});
    // Starts disabled because Option1 starts checked, and only options 3, 8 and 9 enable it.
    chkExcludeDocsWithLegals->setEnabled(false);

    // Customer Charge
    FrmCharge = place(new QFrame(this), "FrmCharge", {195, 1095, 5265, 3360});
    caption(FrmCharge, QStringLiteral("Customer:"), {120, 60, 2565, 240});
    Customer = editableCombo(FrmCharge, "Customer", {120, 300, 2565, 315});
    custAll = place(new QCheckBox(QStringLiteral("All Customers"), FrmCharge), "custAll", {2800, 300, 1800, 300});
    auto* layout = place(new QGroupBox(QStringLiteral("Layout"), FrmCharge), "Frame8", {120, 780, 2200, 1300});
    const char* layouts[] = {"Detail", "Summary", "Statement"};
    for (int i = 0; i < 3; ++i)
        optCCLayout[i] = place(new QRadioButton(QString::fromLatin1(layouts[i]), layout),
                               QStringLiteral("optCCLayout%1").arg(i).toLatin1().constData(), {150, 270 + 300 * i, 1900, 280});
    optCCLayout[0]->setChecked(true);
    auto* crgType = place(new QGroupBox(QStringLiteral("Report Type"), FrmCharge), "Frame5", {2500, 780, 2200, 1300});
    for (int i = 0; i < 3; ++i)
        crgOpt[i] = place(new QRadioButton(QString::fromLatin1(types[i]), crgType),
                          QStringLiteral("crgOpt%1").arg(i + 1).toLatin1().constData(), {150, 270 + 300 * i, 1900, 280});
    crgOpt[0]->setChecked(true);

    // The wait frame, over the tabs while a run works.
    frmWait = place(new QFrame(this), "frmWait", {1575, 1230, 3975, 2175});
    frmWait->setFrameShape(QFrame::Box);
    frmWait->setAutoFillBackground(true);
    auto* wait = caption(frmWait, QStringLiteral("Preparing Your Report - Please Wait!"), {0, 900, 3975, 300}, true);
    wait->setAlignment(Qt::AlignCenter);
    frmWait->hide();
    buildHiddenCommands();

    // The frame is switched before sync, so the stored tab key and the frame on view agree.
    connect(tsReports, &QTabBar::currentChanged, this, [this] { SwitchTab(); sync(); });
    connect(sorts, &QButtonGroup::buttonClicked, this, [this] { UpdateIndexReportOptions(); sync(); });
    // The class ID comes from the picked item's data. A class box that is typed empty resets it to
    // 0.
    connect(cboDocClass, &QComboBox::activated, this, [this](int i) {
        lSelectedClassID = cboDocClass->itemData(i).toLongLong();
        sync();
    });
    connect(cboDocClass, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty()) lSelectedClassID = 0;
        sync();
    });
    // The customer name and "All Customers" exclude each other. Checking the box empties the name,
    // and that empty text does not uncheck the box again.
    connect(custAll, &QCheckBox::toggled, this, [this](bool on) {
        if (on) Customer->setEditText(QString());
        sync();
    });
    connect(Customer, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) custAll->setChecked(false);
        sync();
    });
    for (QLineEdit* box : {Text1, Text2, NumberStart, NumberEnd}) connect(box, &QLineEdit::textChanged, this, [this] { sync(); });
    for (QComboBox* box : {TextType, Department, cboUsers}) connect(box, &QComboBox::editTextChanged, this, [this] { sync(); });
    // Covers every check box and radio button, the hidden chkPrtPre included, but no push button.
    // It must run after all of them are built.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (!qobject_cast<QPushButton*>(b)) connect(b, &QAbstractButton::toggled, this, [this] { sync(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { press(true); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { press(false); });
    // After closing, brings the entry window forward when one has been registered.
    connect(Cancel, &QPushButton::clicked, this, [this] {
        close();
        if (QWidget* entry = appWindows().findEntryWindow ? appWindows().findEntryWindow() : nullptr) {
            entry->show();
            entry->raise();
            entry->update();
        }
    });
}

// SwitchTab first, so the frame of the current tab shows before the lists fill.
void Printform1::load() {
    SwitchTab();
    chkPrtPre->setChecked(ReportParameterBlock::startValues().chkPrtPre);
    Database& db = run().cnData;
    // Each list is read on its own: one that fails leaves the others.
    try {
        for (const Row& r : db.select(QStringLiteral("SELECT Name FROM address ORDER BY Name")))
            Customer->addItem(text(r, QStringLiteral("Name")));
    } catch (const DbError&) {
    }
    try {
        QString last;
        // Blank groups are skipped, and a group equal to the last non-blank one is not added
        // twice. The list is sorted again after filling.
        for (const Row& r : db.select(QStringLiteral("SELECT DISTINCT \"Group\" FROM instrument ORDER BY \"Group\""))) {
            const QString g = text(r, QStringLiteral("Group"));
            if (!g.isEmpty() && g != last) TextType->addItem(g);
            last = g.isEmpty() ? last : g;
        }
        TextType->model()->sort(0);
    } catch (const DbError&) {
    }
    LoadClasses();
    LoadUsers();
    try {
        for (const Row& r : db.select(QStringLiteral("SELECT Department FROM Department ORDER BY rowid")))
            Department->addItem(text(r, QStringLiteral("Department")));
    } catch (const DbError&) {
    }
    // Every filter box starts with empty text even though its list is filled. With no class text,
    // the class ID is also reset to 0.
    for (QComboBox* c : {TextType, Department, cboDocClass, cboUsers, Customer}) c->setEditText(QString());
    lSelectedClassID = 0;
}

void Printform1::LoadClasses() {
    try {
        for (const Row& r : run().cnData.select(QStringLiteral("SELECT ClassID, ClassName FROM Classes ORDER BY ClassName")))
            cboDocClass->addItem(text(r, QStringLiteral("ClassName")), r.value(QStringLiteral("ClassID")).toLongLong());
    } catch (const DbError&) {
    }
}

void Printform1::LoadUsers() {
    try {
        for (const Row& r : run().cnData.select(QStringLiteral("SELECT UserName FROM cddrive ORDER BY UserName")))
            cboUsers->addItem(text(r, QStringLiteral("UserName")));
    } catch (const DbError&) {
    }
}

// Hides all four frames, then shows only the one whose key matches the current tab, at the same
// spot. It also sets whether the Expanded and PDF choices apply to that report. An unknown key
// leaves no frame shown.
void Printform1::SwitchTab() {
    for (QFrame* f : {Frame2, Frame3, Frame4, FrmCharge}) f->hide();
    const QString key = tsReports->tabData(tsReports->currentIndex()).toString().toUpper();
    struct Rule { const char* key; QFrame* frame; bool expand, pdf; };
    const Rule rules[] = {{"FNR", Frame2, true, true},
                          {"FNREDIT", Frame3, true, true},
                          {"INDEX", Frame4, true, false},
                          {"CUSTCHARGE", FrmCharge, false, false}};
    for (const Rule& r : rules) {
        if (key != QLatin1String(r.key)) continue;
        r.frame->move(Screen::point(195, 1095));
        r.frame->show();
        chkExpand->setEnabled(r.expand);
        chkPdf->setEnabled(r.pdf);
    }
    // Keeps the wait frame above whichever tab frame was just shown.
    frmWait->raise();
}

// Options 3, 8 and 9 are the legal-size block, and 4 and 5 sort by recording date. A page break by
// letter needs neither kind. Notes and Expanded are off for legal size, and excluding docs with
// legals applies only to legal size.
void Printform1::UpdateIndexReportOptions() {
    int selected = 0;
    for (int i = 0; i < 9; ++i)
        if (Option[i]->isChecked()) selected = i + 1;
    const bool tall = selected == 3 || selected == 8 || selected == 9;
    const bool byDate = selected == 4 || selected == 5;
    chkLetter->setEnabled(!tall && !byDate);
    chkIndexNotes->setEnabled(!tall);
    chkExcludeDocsWithLegals->setEnabled(tall);
    chkExpand->setEnabled(!tall);
}

// Expands typed digits without a slash. Four digits split 2/2 and take the given year, so "1234"
// becomes "12/34/" plus the year. Six digits split 2/2/2 and eight split 2/2/4. Any other length,
// or any text with a slash, is returned as it is. Whether the result is a real date is left to
// leaveDateBox.
QString Printform1::DateShorthand(const QString& t, int year) {
    if (t.contains(QLatin1Char('/'))) return t;
    switch (t.size()) {
    case 4: return t.mid(0, 2) + '/' + t.mid(2, 2) + '/' + QString::number(year);
    case 6: return t.mid(0, 2) + '/' + t.mid(2, 2) + '/' + t.mid(4, 2);
    case 8: return t.mid(0, 2) + '/' + t.mid(2, 2) + '/' + t.mid(4, 4);
    default: return t;
    }
}

// Returns false only for a non-empty entry that NormalizeDate turns into an empty string. An empty
// box passes. A valid one is replaced by its normalized text.
bool Printform1::leaveDateBox(QLineEdit* box) {
    const QString rewritten = DateShorthand(box->text(), run().clock->today().year());
    if (rewritten != box->text()) box->setText(rewritten);
    if (rewritten.isEmpty()) return true;
    const QString shown = NormalizeDate(rewritten);
    if (shown.isEmpty()) {
        // The message box takes the focus away from the date box. The flag stops eventFilter from
        // checking the box again while the message is open.
        checkingDate_ = true;
        MsgBox(QStringLiteral("Please Enter a Valid Date"), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        box->setFocus();
        checkingDate_ = false;
        return false;
    }
    box->setText(shown);
    return true;
}

bool Printform1::eventFilter(QObject* watched, QEvent* event) {
    // Entering the start date empties the number range, because a run uses the dates or the
    // numbers, not both.
    if (event->type() == QEvent::FocusIn && watched == Text1) {
        NumberStart->clear();
        NumberEnd->clear();
    } else if (event->type() == QEvent::FocusOut && !checkingDate_ && (watched == Text1 || watched == Text2)) {
        leaveDateBox(static_cast<QLineEdit*>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

QString Printform1::BuildCriteria(const QString& group, const QString& department, const QString& docClass,
                                  const QString& user) {
    // Group and the next two parts are joined by two blanks and the user by one. For example, an
    // empty group, department "D" and user "U" give "  D U", which is trimmed to "D U".
    QString line;
    if (!group.isEmpty()) line = group;
    if (!department.isEmpty()) line += QStringLiteral("  ") + department;
    if (!docClass.isEmpty()) line += QStringLiteral("  ") + docClass;
    if (!user.isEmpty()) line += QLatin1Char(' ') + user;
    // Blanks inside stay; only the ends are cut.
    qsizetype b = 0, e = line.size();
    while (b < e && line.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && line.at(e - 1) == QLatin1Char(' ')) --e;
    return line.mid(b, e - b);
}

// Stores the line that press() builds just before a run, so params() carries it.
void Printform1::BuildCriteria() {
    sReportCriteria = BuildCriteria(TextType->currentText(), Department->currentText(), cboDocClass->currentText(),
                                    cboUsers->currentText());
    sync();
}

// The options are 1-based for fee type, index sort (1 to 9) and charge type, but optCCLayout is
// 0-based. A group with nothing checked leaves that field at its default.
ReportParams Printform1::params() const {
    ReportParams p;
    p.Text1 = Text1->text();
    p.Text2 = Text2->text();
    p.NumberStart = NumberStart->text();
    p.NumberEnd = NumberEnd->text();
    p.TextType = TextType->currentText();
    p.Department = Department->currentText();
    p.cboDocClass = cboDocClass->currentText();
    p.cboUsers = cboUsers->currentText();
    p.lSelectedClassID = lSelectedClassID;
    p.chkExpand = chkExpand->isChecked();
    p.chkPdf = chkPdf->isChecked();
    p.chkPrtPre = chkPrtPre->isChecked();
    for (int i = 0; i < 3; ++i)
        if (feeOpt[i]->isChecked()) p.feeOpt = i + 1;
    p.legal = legal->isChecked();
    p.Relate = Relate->isChecked();
    p.Notes = Notes->isChecked();
    for (int i = 0; i < 9; ++i)
        if (Option[i]->isChecked()) p.indexOption = i + 1;
    p.chkLetter = chkLetter->isChecked();
    p.chkIndexNotes = chkIndexNotes->isChecked();
    p.chkExcludeDocsWithLegals = chkExcludeDocsWithLegals->isChecked();
    p.Customer = Customer->currentText();
    p.custAll = custAll->isChecked();
    for (int i = 0; i < 3; ++i)
        if (optCCLayout[i]->isChecked()) p.optCCLayout = i;
    for (int i = 0; i < 3; ++i)
        if (crgOpt[i]->isChecked()) p.crgOpt = i + 1;
    p.tsReports = tsReports->tabData(tsReports->currentIndex()).toString();
    p.sReportCriteria = sReportCriteria;
    return p;
}

// Needed because params() reads every control, so it must not run while any of them is still null.
void Printform1::sync() {
    if (!Cancel) return;   // still building
    run().reportParams.open() = params();
}

void Printform1::showWait(bool on) {
    frmWait->setVisible(on);
    if (on) {
        frmWait->raise();
        setCursor(Qt::WaitCursor);
        // Paints at once, since the report run that follows blocks the event loop.
        frmWait->repaint();
    } else {
        unsetCursor();
    }
}

void Printform1::press(bool preview) {
    // A date box still holding the focus is checked before the run reads it.
    if (QWidget* f = focusWidget(); (f == Text1 || f == Text2) && !leaveDateBox(static_cast<QLineEdit*>(f))) return;
    // The criteria line and the preview flag are set before sync, so the stored parameters say
    // whether this run previews or prints.
    BuildCriteria();
    chkPrtPre->setChecked(preview);
    sync();
    DoReport();
}

void Printform1::runEditList(const ReportParams& p) {
    showWait(true);
    const bool ran = pdfEdit(p, this);
    showWait(false);
    if (!ran) Text1->setFocus();   // which empties the number boxes
}

void Printform1::runFeeReport(const ReportParams& p) {
    showWait(true);
    const bool ran = pdfFee(p, this);
    showWait(false);
    if (!ran) Text1->setFocus();
}

void Printform1::DoReport() {
    const ReportParams p = params();
    // The tab key chooses the runner. A key that matches no branch does nothing.
    const QString key = p.tsReports.toUpper();
    if (key == QLatin1String("FNR")) {
        runFeeReport(p);
    } else if (key == QLatin1String("FNREDIT")) {
        runEditList(p);
    } else if (key == QLatin1String("INDEX")) {
        const int o = p.indexOption;
        showWait(true);
        // Legal-size options (3, 8, 9) go to pdfIndex and all others to pdfIndex3. A refusal that
        // names the end date focuses Text2. Any other refusal focuses Text1, which also empties
        // the number boxes.
        const PeriodRefusal refused = (o == 3 || o == 8 || o == 9) ? pdfIndex(p, this) : pdfIndex3(p, this);
        showWait(false);
        if (refused == PeriodRefusal::EndDate) Text2->setFocus();
        else if (refused != PeriodRefusal::None) Text1->setFocus();
    } else if (key == QLatin1String("CUSTCHARGE")) {
        // The runner turns the wait frame on and off itself through the callback. It returns the
        // object name of a control to focus, or an empty string. The wait frame is hidden again
        // afterwards in any case.
        const QString focus = Connected(appWindows().customerChargeReport, "customerChargeReport")(
            p, this, [this](bool on) { showWait(on); });
        showWait(false);
        if (QWidget* box = focus.isEmpty() ? nullptr : findChild<QWidget*>(focus)) box->setFocus();
    }
}

void Printform1::closeEvent(QCloseEvent* event) { QDialog::closeEvent(event); }

void ShowPrintReports(QWidget* owner) {
    // Builds the dialog only when none is open, then brings the open one forward, modeless, with
    // the focus in the start date box.
    if (!gOpenPrintform1) gOpenPrintform1 = new Printform1(owner);
    gOpenPrintform1->setModal(false);
    gOpenPrintform1->show();
    gOpenPrintform1->raise();
    gOpenPrintform1->activateWindow();
    gOpenPrintform1->findChild<QLineEdit*>(QStringLiteral("Text1"))->setFocus();
}

}  // namespace orv
