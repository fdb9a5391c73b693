/*
 * Posts return dates, prints return labels and previews return reports for a range of documents
 * typed into the window's boxes. Each command reads the range afresh through range() and the
 * current year from the run's clock, then hands both to the return routines, which report an
 * outcome that the window turns into a message. The labels' printer comes from the PRINTERRTN
 * option or from a print dialog, whose copy count dialogCopies_ keeps for the next dialog. The
 * three date boxes are rewritten on losing focus through the event filter.
 */
#include "FormRtn.h"

#include <QApplication>
#include <QEvent>
#include <QPrinter>
#include <QScreen>

#include "FormHelpers.h"
#include "ReturnLabels.h"
#include "core/AppWindows.h"
#include "core/Busy.h"
#include "core/ReportRun.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "platform/report/TwipMetrics.h"
#include "rptRtn.h"
#include "ui_FormRtn.h"

namespace orv {

FormRtn::FormRtn(QWidget* parent) : QMainWindow(parent), ui(new ::Ui::FormRtn) {
    ui->setupUi(this);
    // Closing destroys the window, and the destructor then deletes ui.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->frmWait->hide();
    // Only these three boxes are filtered, so only they are rewritten when they lose focus.
    for (QLineEdit* box : {ui->SDate, ui->EDate, ui->Text3}) box->installEventFilter(this);
    connect(ui->Report1, &QPushButton::clicked, this, &FormRtn::Report1_Click);
    connect(ui->Cancel, &QPushButton::clicked, this, &FormRtn::Cancel_Click);
    connect(ui->menuClose, &QAction::triggered, this, &FormRtn::Cancel_Click);
    connect(ui->command1, &QPushButton::clicked, this, &FormRtn::command1_Click);
    connect(ui->command2, &QPushButton::clicked, this, &FormRtn::command2_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &FormRtn::Command3_Click);
    connect(ui->MenuGroup, &QAction::triggered, this, &FormRtn::MenuGroup_Click);
    connect(ui->MenuAll, &QAction::triggered, this, &FormRtn::MenuAll_Click);
    // Centred on the primary screen's free area; with no primary screen the window keeps its
    // position.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

FormRtn::~FormRtn() { delete ui; }

ReturnRange FormRtn::range() const {
    // Read from the boxes at each call, so a command uses whatever is typed at the moment it runs.
    return {ui->Text1->text(), ui->Text2->text(), ui->SDate->text(), ui->EDate->text(), ui->Check1->isChecked()};
}

// The year the date readers and return routines get comes from the run's clock, not the system
// date.
int FormRtn::currentYear() const { return run().clock->today().year(); }

void FormRtn::rangeWarning() {
    warn(this, InvalidRangeText());
    ui->Text1->setFocus();
}

bool FormRtn::eventFilter(QObject* watched, QEvent* event) {
    // The event is always passed on, so the box still loses focus normally.
    if (event->type() == QEvent::FocusOut)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) DateBox_LostFocus(box);
    return QMainWindow::eventFilter(watched, event);
}

void FormRtn::DateBox_LostFocus(QLineEdit* box) {
    const ReturnDate d = ReadReturnDate(box->text(), currentYear());
    // The box is written only when the read text differs, so a date already in form is left
    // untouched.
    if (d.text != box->text()) box->setText(d.text);
}

ReturnQuery FormRtn::GetQuery(bool DistinctOnly) {
    const ReturnQuery q = orv::GetQuery(range(), DistinctOnly, currentYear());
    // Only a missing range or bad dates warn here; for any other refusal the caller just sees
    // q.ok() false.
    if (q.refusal == ReturnQuery::Refusal::NoRange || q.refusal == ReturnQuery::Refusal::BadDates) rangeWarning();
    return q;
}

// ---------------------------------------------------------------- POST

void FormRtn::Report1_Click() {
    // POST writes: the read-only user is told so, also in a window a clerk
    // left open before a Login.
    if (RefusedToReadOnlyUser(this)) return;
    // Range and post date are taken once, before the retry loop, so every retry posts the same
    // values.
    const ReturnRange rg = range();
    const QString postDate = ui->Text3->text();
    PostResult result;
    try {
        // A false return ends the command without a message; a DbError ends it with the database's
        // description.
        if (!RetryWhileBusy(this, [&] { result = PostReturnDates(run().cnData, rg, postDate, currentYear()); })) return;
    } catch (const DbError& e) {
        warn(this, QStringLiteral("No return date was posted: ") + e.description());
        return;
    }
    switch (result.outcome) {
    case PostResult::Outcome::NoRange: rangeWarning(); break;
    case PostResult::Outcome::BadPostDate:
        warn(this, QStringLiteral("Please Enter a Valid Date"));
        ui->Text3->setFocus();
        break;
    case PostResult::Outcome::NoDocuments:
        MsgBox(QStringLiteral("No documents found.  Please try again."), MsgButtons::OK, MsgIcon::Exclamation,
               std::nullopt, this);
        break;
    case PostResult::Outcome::Posted:
        MsgBox(QStringLiteral("Posting complete!"), MsgButtons::OK, MsgIcon::Information, std::nullopt, this);
        break;
    }
}

void FormRtn::Cancel_Click() { close(); }

// ---------------------------------------------------------------- Labels

// The labels' printer for this command: the printer option names it, else
// the clerk picks it in the print dialog (a file included).
std::optional<report::PrintTarget> FormRtn::chooseReturnPrinter(bool* viaDialog, const QString& title) {
    RunContext& r = run();
    const Row option = OptionRow(r.cnData, QStringLiteral("PRINTERRTN"));
    *viaDialog = option.isEmpty();
    if (option.isEmpty()) {
        std::shared_ptr<QPrinter> printer = r.printers->createPrinter(r.printers->currentPrinter());
        if (!printer) return std::nullopt;
        // The dialog opens with the last confirmed count, and a confirmed count below 1 is kept as
        // 1.
        printer->setCopyCount(dialogCopies_);
        if (!r.dialogs->printDialog(this, printer.get())) return std::nullopt;
        dialogCopies_ = std::max(1, printer->copyCount());
        return report::PrintTarget::chosenIn(printer, title);
    }
    // Compared exactly: case and blanks count; an empty value names no printer.
    const QString name = option.value(QStringLiteral("OptVal")).toString();
    // A name missing from the printer list is warned about and nothing prints.
    if (r.printers->printers().contains(name)) return report::PrintTarget::printer(name, title);
    warn(this, report::printerNotFoundText(name));
    return std::nullopt;
}

namespace {

CountPrompt countPrompt(QWidget* owner) {
    // The run goes on only when the clerk presses OK on the count message.
    return [owner](qint64 count) {
        return MsgBox(LabelCountText(count), MsgButtons::OKCancel, MsgIcon::None, std::nullopt, owner) == MsgResult::OK;
    };
}

void reportLabelRun(FormRtn* w, const LabelRun& r, const std::function<void()>& rangeWarning) {
    // Other outcomes show nothing here.
    if (r.outcome == LabelRun::Outcome::NoRange) rangeWarning();
    else if (r.outcome == LabelRun::Outcome::Failed) warn(w, r.error);
}

}  // namespace

void FormRtn::printSheets(const SheetLayout& layout) {
    bool viaDialog = false;
    std::optional<report::PrintTarget> target;
    try {
        target = chooseReturnPrinter(&viaDialog, QStringLiteral("Return Labels"));
    } catch (const DbError& e) {
        warn(this, e.description());
        return;
    }
    if (!target) return;
    report::TwipMetrics metrics;
    print::OutputSink sink(ReportOut(), *target);
    print::DirectPrinter p(sink, metrics);
    // Copies follow the dialog only when it was used: a dialog confirmed with 3 gives 3, a named
    // printer gives 1.
    const LabelRun r = PrintLabelSheets(p, layout, run().cnData, range(), viaDialog ? dialogCopies_ : 1,
                                        currentYear(), countPrompt(this));
    reportLabelRun(this, r, [this] { rangeWarning(); });
}

void FormRtn::command1_Click() { printSheets(ThreeUpSheet()); }

void FormRtn::command2_Click() { printSheets(TwoUpSheet()); }

void FormRtn::Command3_Click() {
    // The count confirmed before this press; a dialog of this press counts from the next one.
    const int copies = dialogCopies_;
    report::TwipMetrics metrics;
    // The sink starts with no target; choose sets one, and returns false when no printer is
    // chosen.
    print::OutputSink sink(ReportOut(), {});
    print::DirectPrinter p(sink, metrics);
    auto choose = [&] {
        bool viaDialog = false;
        const std::optional<report::PrintTarget> target = chooseReturnPrinter(&viaDialog, QStringLiteral("Return Label"));
        if (!target) return false;
        sink.setTarget(*target);
        return true;
    };
    const LabelRun r = PrintSingleLabels(p, run().cnData, range(), copies, currentYear(), choose, countPrompt(this));
    reportLabelRun(this, r, [this] { rangeWarning(); });
}

// ---------------------------------------------------------------- Reports

void FormRtn::showWait(bool on) {
    ui->frmWait->setVisible(on);
    if (on) {
        ui->frmWait->raise();
        // The cursor override must be undone by showWait(false), which showReport reaches on every
        // path after showing the frame.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Repainting at once lets the frame appear before the report is built.
        ui->frmWait->repaint();
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void FormRtn::showReport(bool grouped) {
    const ReturnQuery q = GetQuery(false);
    if (!q.ok()) return;
    RunContext& r = run();
    try {
        // A first-row probe runs before the wait frame, so an empty search only warns.
        if (r.cnData.first(q.sql, q.params).isEmpty()) {
            warn(this, QStringLiteral("Whoops! No Records found for this Search"));
            return;
        }
    } catch (const DbError& e) {
        warn(this, e.description());
        return;
    }
    showWait(true);
    // The heading carries the county name and the time the report is started.
    const ReturnReportHeading heading{r.sCountyName, r.clock->now()};
    std::unique_ptr<report::Report> rpt;
    if (grouped) rpt = std::make_unique<rptRtn1>(heading);
    else rpt = std::make_unique<rptRtn2>(heading);
    QString error;
    try {
        const report::PageList pages = BuildReturnReport(*rpt, q, ReportServices());
        // The preview key follows the report kind, grouped or all.
        ReportOut().preview(pages, grouped ? kGroupReportKey : kAllReportKey, kReturnReportTitle, nullptr);
    } catch (const report::RunError& e) {
        error = e.text();
    } catch (const DbError& e) {
        error = e.description();
    }
    // The wait frame is hidden before any error is shown, whichever catch ran.
    showWait(false);
    if (!error.isEmpty()) warn(this, error);
}

void FormRtn::MenuGroup_Click() { showReport(true); }

void FormRtn::MenuAll_Click() { showReport(false); }

// ---------------------------------------------------------------- Showing

void FormRtn::showFocused() {
    show();
    raise();
    activateWindow();
    // Focus goes to the range's first box each time the window is brought up.
    ui->Text1->setFocus();
}

void ShowReturnPosting(QWidget*) { run().forms.get<FormRtn>()->showFocused(); }

// From here on the entry window's command opens this window through ShowReturnPosting.
void RegisterReturnPosting() { appWindows().postReturnDates = &ShowReturnPosting; }

}  // namespace orv
