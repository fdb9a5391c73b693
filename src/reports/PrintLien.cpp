/*
 * Builds the Lien Report window by hand in twip geometry and drives its jobs. The lien report
 * preview (Command9) and the grantor name lookup run here. The UCC abstract (Command2) and the
 * credit bureau report (Command3) print through the print dialog. Selecting flags in List3
 * rebuilds List2 with their instruments; clicking a List2 entry removes it, and the entries left
 * are the types the lien query uses. Date boxes are normalized on losing focus and read again with
 * IsoDate by each run. showWait keeps the wait frame and the override cursor in step.
 */
#include "reports/PrintLien.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/AppWindows.h"
#include "core/Helpers.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "platform/Screen.h"
#include "platform/report/TwipMetrics.h"
#include "reports/CreditBureau.h"
#include "reports/FormHelpers.h"
#include "reports/LienSearch.h"
#include "reports/UccAbstract.h"
#include "reports/rptLien.h"

namespace orv {

namespace {

// Creates a child widget with the control's object name and geometry. Only buttons and labels take
// `text`; for line edits, lists and frames it is ignored.
template <class B> B* placed(QWidget* parent, const char* name, QRect r, const QString& text = {}) {
    auto* b = new B(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    if constexpr (std::is_base_of_v<QAbstractButton, B> || std::is_same_v<B, QLabel>) b->setText(text);
    return b;
}

const QString kValidRange = QStringLiteral("Please Enter a Valid Date Range");
const QString kSelectType = QStringLiteral("Please Select an Instrument Type");

}  // namespace

PrintLien::PrintLien(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("PrintLien"));
    setWindowTitle(QStringLiteral("Lien Report"));
    setAttribute(Qt::WA_DeleteOnClose);
    // build must come first: fillFlags adds to List3, which build creates.
    build();
    fillFlags();
}

void PrintLien::build() {
    auto* c = new QWidget(this);
    setCentralWidget(c);
    resize(Screen::size(8640, 6000));

    connect(placed<QPushButton>(c, "Command1", tw(240, 360, 3585, 255), QStringLiteral("Grantor/Grantee")),
            &QPushButton::clicked, this, &PrintLien::Command1_Click);
    Text1 = placed<QLineEdit>(c, "Text1", tw(240, 600, 3585, 285));
    Text2 = placed<QLineEdit>(c, "Text2", tw(240, 1080, 3585, 285));
    GrantorLook = placed<QListWidget>(c, "GrantorLook", tw(4095, 225, 4365, 2910));
    GrantorLook->hide();
    // The double-click passes a row index, and GrantorLook_DblClick looks the item up again.
    connect(GrantorLook, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { GrantorLook_DblClick(GrantorLook->row(it)); });

    auto* frame1 = placed<QGroupBox>(c, "Frame1_0", tw(240, 1560, 1980, 2520));
    frame1->setTitle(QStringLiteral("Lien Search Report"));
    List1 = placed<QListWidget>(frame1, "List1", tw(120, 300, 1740, 1260));
    connect(placed<QPushButton>(frame1, "Command5", tw(120, 1620, 840, 300), QStringLiteral("Add")),
            &QPushButton::clicked, this, &PrintLien::Command5_Click);
    connect(placed<QPushButton>(frame1, "Command6", tw(1020, 1620, 840, 300), QStringLiteral("Remove")),
            &QPushButton::clicked, this, &PrintLien::Command6_Click);
    // The list's "Clear" has no action of its own.
    placed<QPushButton>(frame1, "Command7", tw(120, 1980, 840, 300), QStringLiteral("Clear"));
    connect(placed<QPushButton>(frame1, "Command2", tw(1020, 1980, 840, 300), QStringLiteral("Print")),
            &QPushButton::clicked, this, &PrintLien::Command2_Click);
    AddUCC = placed<QLineEdit>(c, "AddUCC", tw(2400, 1680, 1440, 285));

    auto* frame3 = placed<QFrame>(c, "Frame3", tw(2280, 2040, 1560, 900));
    optGrantor = placed<QRadioButton>(frame3, "optGrantor", tw(60, 30, 1400, 270), QStringLiteral("Grantor"));
    optGrantee = placed<QRadioButton>(frame3, "optGrantee", tw(60, 310, 1400, 270), QStringLiteral("Grantee"));
    optBoth = placed<QRadioButton>(frame3, "optBoth", tw(60, 590, 1400, 270), QStringLiteral("Both"));
    optBoth->setChecked(true);

    auto* frame11 = placed<QFrame>(c, "Frame1_1", tw(2280, 3000, 1800, 960));
    optLaser = placed<QRadioButton>(frame11, "optLaser", tw(60, 30, 1400, 270), QStringLiteral("Laser"));
    optDot = placed<QRadioButton>(frame11, "optDot", tw(60, 310, 1400, 270), QStringLiteral("Dot Matrix"));
    ShowPrt = placed<QCheckBox>(frame11, "ShowPrt", tw(60, 590, 1700, 270), QStringLiteral(" Show prtDlg"));
    optLaser->setChecked(true);

    auto* frame4 = placed<QGroupBox>(c, "Frame4", tw(2415, 4170, 1500, 900));
    frame4->setTitle(QStringLiteral("Sort By"));
    optSort0 = placed<QRadioButton>(frame4, "optSort_0", tw(90, 270, 1350, 270), QStringLiteral("RecNumber"));
    optSort1 = placed<QRadioButton>(frame4, "optSort_1", tw(90, 560, 1350, 270), QStringLiteral("RecDate"));
    optSort0->setChecked(true);

    auto* frame2 = placed<QFrame>(c, "Frame2", tw(4110, 3240, 4350, 2400));
    List3 = placed<QListWidget>(frame2, "List3", tw(60, 60, 2055, 1620));
    // In MultiSelection each click toggles an entry, and every toggle runs List3_Click, which
    // rebuilds List2 from all selected flags.
    List3->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(List3, &QListWidget::itemSelectionChanged, this, &PrintLien::List3_Click);
    List2 = placed<QListWidget>(frame2, "List2", tw(2235, 60, 1935, 2010));
    // The click removes the entry once the list has finished with the click.
    connect(List2, &QListWidget::clicked, this,
            [this](const QModelIndex& i) { QTimer::singleShot(0, this, [this, r = i.row()] { List2_Click(r); }); });
    connect(placed<QPushButton>(frame2, "Command10", tw(60, 1800, 1200, 330), QStringLiteral("Cl&ear")),
            &QPushButton::clicked, this, &PrintLien::Command10_Click);

    placed<QLabel>(c, "Label7", tw(240, 4200, 1000, 240), QStringLiteral("Start Date"));
    SDate = placed<QLineEdit>(c, "SDate", tw(240, 4440, 1050, 285));
    placed<QLabel>(c, "Label1", tw(1320, 4200, 1000, 240), QStringLiteral("End Date"));
    EDate = placed<QLineEdit>(c, "EDate", tw(1320, 4440, 1050, 285));
    // The window filters these two boxes' events, so eventFilter sees their FocusOut and
    // normalizes the date.
    for (QLineEdit* b : {SDate, EDate}) b->installEventFilter(this);

    connect(placed<QPushButton>(c, "Command3", tw(240, 4800, 2055, 375), QStringLiteral("Credit Bureau Report")),
            &QPushButton::clicked, this, &PrintLien::Command3_Click);
    connect(placed<QPushButton>(c, "Command9", tw(240, 5265, 2055, 390), QStringLiteral("Lien &Report")),
            &QPushButton::clicked, this, &PrintLien::Command9_Click);
    connect(placed<QPushButton>(c, "Command8", tw(2880, 5400, 1000, 330), QStringLiteral("&Clear")),
            &QPushButton::clicked, this, &PrintLien::Command8_Click);
    // The older direct-print lien listing's button: never shown.
    placed<QPushButton>(c, "Command4", tw(240, 5820, 2055, 375), QStringLiteral("Lien &Report"))->hide();

    frmWait = placed<QFrame>(c, "frmWait", tw(3990, 0, 3975, 2175));
    frmWait->setFrameShape(QFrame::Box);
    frmWait->setAutoFillBackground(true);
    placed<QLabel>(frmWait, "progBar", tw(1500, 300, 900, 700))->setText(QStringLiteral("..."));
    auto* wait = placed<QLabel>(frmWait, "Label2", tw(120, 1200, 3735, 600),
                                QStringLiteral("Preparing Your Report - Please Wait!"));
    QFont bold = wait->font();
    bold.setBold(true);
    wait->setFont(bold);
    wait->setAlignment(Qt::AlignCenter);
    wait->setWordWrap(true);
    // Raised after every other widget is created, so none of them covers the frame when it shows.
    frmWait->raise();
    frmWait->hide();
}

int PrintLien::currentYear() const { return run().clock->today().year(); }

void PrintLien::fillFlags() {
    // A flag list that cannot be read leaves what was listed.
    try {
        // Flags are appended, so Command10 clears List3 before calling this again.
        for (const QString& f : InstrumentFlags(run().cnData)) List3->addItem(f);
    } catch (const DbError&) {
    }
}

QStringList PrintLien::types() const {
    QStringList out;
    for (int i = 0; i < List2->count(); ++i) out << List2->item(i)->text();
    return out;
}

QStringList PrintLien::fileNumbers() const {
    QStringList out;
    for (int i = 0; i < List1->count(); ++i) out << List1->item(i)->text();
    return out;
}

// ---------------------------------------------------------------- lists

void PrintLien::List3_Click() {
    // List2 is rebuilt from scratch. Deselecting a flag drops its instruments, entries removed by
    // hand come back, and a failed query leaves List2 empty.
    List2->clear();
    QStringList flags;
    for (int i = 0; i < List3->count(); ++i)
        if (List3->item(i)->isSelected()) flags << List3->item(i)->text();
    try {
        List2->addItems(InstrumentsOfFlags(run().cnData, flags));
    } catch (const DbError& e) {
        warn(this, e.description());
    }
}

void PrintLien::List2_Click(int row) {
    // The row was captured when the click was queued; the bounds test covers a list that changed
    // meanwhile. takeItem hands the item over, so it is deleted here.
    if (row >= 0 && row < List2->count()) delete List2->takeItem(row);
}

void PrintLien::Command10_Click() {
    List2->clear();
    {
        // Without the blocker, emptying List3 could run List3_Click and query the instruments
        // again, although List2 was just cleared and fillFlags refills List3.
        const QSignalBlocker quiet(List3);
        List3->clear();
    }
    fillFlags();
}

void PrintLien::Command8_Click() {
    // Only the four text boxes are cleared; the type, flag and file-number lists keep their
    // entries.
    for (QLineEdit* b : {Text1, Text2, SDate, EDate}) b->clear();
    Text1->setFocus();
}

// ---------------------------------------------------------------- name lookup

void PrintLien::Command1_Click() {
    if (Text1->text().isEmpty()) {
        warn(this, QStringLiteral("Please Enter a Starting Name!"));
        Text1->setFocus();
        return;
    }
    // The list is shown before the query, so a database error leaves it visible with its earlier
    // names.
    GrantorLook->show();
    QStringList names;
    try {
        names = LookupGrantorNames(run().cnData, Text1->text());
    } catch (const DbError&) {
        return;   // the lookup shows no new names
    }
    GrantorLook->clear();
    GrantorLook->addItems(names);
    GrantorLook->setFocus();
}

void PrintLien::GrantorLook_DblClick(int row) {
    if (QListWidgetItem* it = GrantorLook->item(row)) Text1->setText(it->text());
    Text1->setFocus();
}

// ---------------------------------------------------------------- dates

bool PrintLien::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut)
        if (auto* box = qobject_cast<QLineEdit*>(o); box && (box == SDate || box == EDate)) DateBox_LostFocus(box);
    return QMainWindow::eventFilter(o, e);
}

void PrintLien::DateBox_LostFocus(QLineEdit* box) {
    // An empty box is accepted here; the report runs refuse it later through IsoDate.
    if (box->text().isEmpty()) return;
    const QString shown = NormalizeDate(box->text(), currentYear());
    if (!shown.isEmpty()) {
        box->setText(shown);
        return;
    }
    warn(this, QStringLiteral("Please Enter a Valid Date"));
    box->setFocus();
}

// ---------------------------------------------------------------- Lien Report

void PrintLien::showWait(bool on) {
    // Qt keeps override cursors on a stack, so skipping a repeated state keeps each set paired
    // with one restore; Command9 turns it off and on again around the no-rows question.
    if (on == waiting_) return;
    waiting_ = on;
    frmWait->setVisible(on);
    if (on) {
        frmWait->raise();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The queries that follow run on this thread, so the frame is painted now rather than when
        // the event loop next runs.
        frmWait->repaint();
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void PrintLien::Command9_Click() {
    RunContext& r = run();
    const std::optional<QString> from = IsoDate(SDate->text(), currentYear()), to = IsoDate(EDate->text(), currentYear());
    // Either date failing sends the focus to SDate, even when only EDate is wrong.
    if (!from || !to) {
        warn(this, kValidRange);
        SDate->setFocus();
        return;
    }
    // Types are needed because the IN list would otherwise be empty. No box takes the focus here.
    if (List2->count() == 0) {
        warn(this, kSelectType);
        return;
    }
    showWait(true);
    LienCriteria c;
    c.name = Text1->text();
    c.startIso = *from;
    c.endIso = *to;
    c.side = optGrantor->isChecked()   ? LienCriteria::Side::Grantor
             : optGrantee->isChecked() ? LienCriteria::Side::Grantee
                                       : LienCriteria::Side::Both;
    c.byRecDate = optSort1->isChecked();
    c.types = types();
    const SqlStatement q = LienQuery(c);
    if (r.bDebug) {
        // In debug mode the statement and its values go to the clipboard before the query runs.
        QGuiApplication::clipboard()->setText(DebugText(q));
        MsgBox(QStringLiteral("Query text copied to clipboard"), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Debug Mode"), this);
    }
    bool noRows = false;
    QString clerk, footerFile;
    try {
        // Only the first row is fetched, to learn whether any exists; the report runs the full
        // query again as its row source.
        noRows = r.cnData.first(q.sql, q.params).isEmpty();
        QString unused;
        GetOption(QStringLiteral("CLERK"), unused, clerk);
    } catch (const DbError& e) {
        showWait(false);
        warn(this, e.description());
        return;
    }
    if (noRows) {
        // The wait frame is hidden while the question is open and shown again only on Yes.
        showWait(false);
        if (MsgBox(QStringLiteral("No documents found.  Would you like to display the report anyway?"), MsgButtons::YesNo,
                   MsgIcon::Question, std::nullopt, this) != MsgResult::Yes)
            return;
        showWait(true);
    }
    // Department, letter size and index option come from the Print Reports dialog's stored values,
    // not from this window.
    const ReportParams dialog = r.reportParams.values();
    LienReportParams p;
    p.county = r.sCountyName;
    p.name = Text1->text();
    p.startDate = SDate->text();
    p.endDate = EDate->text();
    p.types = c.types;
    p.department = dialog.Department;
    p.chkLetter = dialog.chkLetter;
    p.indexOption = dialog.indexOption;
    p.now = r.clock->now();
    // Text1 as typed is the footer's grantor, trimmed by FillLienFooter; the clerk is the CLERK
    // option read above.
    p.footer = FillLienFooter(ReadLienFooter(r.sDataPath), p.now, Text1->text(), clerk);
    QString error;
    try {
        rptLien report(r.cnData, p);
        // ShowNoDocsFound is called only when the probe found no row and the clerk chose to go on.
        if (noRows) report.ShowNoDocsFound();
        report.setSource(report::RowSource::query(q.sql, q.params));
        const report::PageList pages = report.run(ReportServices());
        ReportOut().preview(pages, kLienPreviewKey, kLienPreviewTitle, nullptr);
    } catch (const report::RunError& e) {
        error = e.text();
    } catch (const DbError& e) {
        error = e.description();
    }
    // The wait frame closes before any error is shown, whether the preview succeeded or failed.
    showWait(false);
    if (!error.isEmpty()) warn(this, error);
}

// ---------------------------------------------------------------- printer

// The print dialog on the current printer; the job prints on whatever the
// clerk picks there, a file included.
std::shared_ptr<QPrinter> PrintLien::askPrinter(int* copies) {
    RunContext& r = run();
    // With no printer, or when the dialog is cancelled, the result is null and no job starts;
    // copies is at least 1.
    std::shared_ptr<QPrinter> printer = r.printers->createPrinter(r.printers->currentPrinter());
    if (!printer) return nullptr;
    if (!r.dialogs->printDialog(this, printer.get())) return nullptr;
    if (copies) *copies = std::max(1, printer->copyCount());
    return printer;
}

// ---------------------------------------------------------------- UCC abstract

void PrintLien::Command5_Click() {
    // A typed file number is added as is and the box emptied. With the box empty, the numbers
    // GrantorFileNumbers gives for Text1 are appended instead.
    if (!AddUCC->text().isEmpty()) {
        List1->addItem(AddUCC->text());
        AddUCC->clear();
        return;
    }
    try {
        List1->addItems(GrantorFileNumbers(run().cnData, Text1->text()));
    } catch (const DbError& e) {
        warn(this, e.description());
    }
}

void PrintLien::Command6_Click() {
    const int row = List1->currentRow();
    // An entry is removed only when it is both current and selected, so a current but unselected
    // entry stays.
    if (row >= 0 && List1->item(row)->isSelected()) delete List1->takeItem(row);
}

void PrintLien::Command2_Click() {
    const QStringList entries = fileNumbers();
    // The first bad entry stops the job before the print dialog opens.
    if (const std::optional<QString> bad = FirstBadFileNumber(entries)) {
        warn(this, BadFileNumberText(*bad));
        return;
    }
    const std::shared_ptr<QPrinter> printer = askPrinter(nullptr);
    if (!printer) return;
    RunContext& r = run();
    report::TwipMetrics metrics;
    print::OutputSink sink(ReportOut(), report::PrintTarget::chosenIn(printer, QStringLiteral("UCC Lien Search")));
    print::DirectPrinter p(sink, metrics);
    UsePrinterPaper(p, *printer);
    const report::Result result =
        PrintUccAbstract(p, r.cnData, {entries, Text1->text(), Text2->text(), r.sCountyName, r.clock->now()});
    if (!result) warn(this, result.error);
}

// ---------------------------------------------------------------- credit bureau

void PrintLien::Command3_Click() {
    // Same date check as Command9. The printer is asked for before the query, so a cancelled
    // dialog runs no query.
    const std::optional<QString> from = IsoDate(SDate->text(), currentYear()), to = IsoDate(EDate->text(), currentYear());
    if (!from || !to) {
        warn(this, kValidRange);
        SDate->setFocus();
        return;
    }
    int copies = 1;
    const std::shared_ptr<QPrinter> printer = askPrinter(&copies);
    if (!printer) return;
    RunContext& r = run();
    Rows docs;
    try {
        docs = CreditBureauDocuments(r.cnData, *from, *to);
    } catch (const DbError& e) {
        warn(this, e.description());
        return;
    }
    // With no documents the message comes after the printer was chosen, and nothing prints.
    if (docs.isEmpty()) {
        warn(this, kNoRecordsText);
        return;
    }
    report::TwipMetrics metrics;
    print::OutputSink sink(ReportOut(), report::PrintTarget::chosenIn(printer, QStringLiteral("Credit Bureau Report")));
    print::DirectPrinter p(sink, metrics);
    UsePrinterPaper(p, *printer);
    const report::Result result =
        PrintCreditBureau(p, r.cnData, docs, {SDate->text(), EDate->text(), r.sCountyName, r.clock->today(), copies});
    if (!result) warn(this, result.error);
}

// ---------------------------------------------------------------- showing

void ShowLienReport(QWidget*) {
    // The window comes from the run's form registry and is shown, raised and activated, so it
    // comes to the front.
    PrintLien* w = run().forms.get<PrintLien>();
    w->show();
    w->raise();
    w->activateWindow();
}

// Other code opens this window through appWindows().lienReport.
void RegisterLienReport() { appWindows().lienReport = &ShowLienReport; }

}  // namespace orv
