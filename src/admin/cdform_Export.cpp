// The configuration window's export frame: its two set-ups (export copies
// and the state-network export), the rules of its boxes, and the buttons
// that start the runs of src/exchange and print the export report.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "admin/AdminWork.h"
#include "admin/SkipFailedStep.h"
#include "admin/cdform.h"
#include "core/Helpers.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "entry/FieldEvents.h"
#include "exchange/ExportCopies.h"
#include "exchange/ExportReport.h"
#include "exchange/NdrinExport.h"
#include "exchange/NdrinFiles.h"
#include "platform/Text.h"
#include "ui_cdform.h"

namespace orv {

namespace {

// This is the most characters the export-path box keeps; exportPath_Change enforces it.
constexpr qsizetype kPathLimit = 50;

// The state network's logo in the state-network mode.
QPixmap ndrinLogo() {
    // The 240 by 90 pixel logo is drawn here rather than loaded from a file.
    QPixmap pm(240, 90);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0, 45, 110);
    p.setPen(QPen(navy, 3));
    p.drawRoundedRect(QRectF(2.5, 2.5, 235, 85), 8, 8);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(40);
    big.setBold(true);
    p.setFont(big);
    p.drawText(QRect(0, 6, 240, 52), Qt::AlignCenter, QStringLiteral("NDRIN"));
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(12);
    p.setFont(small);
    p.drawText(QRect(0, 56, 240, 24), Qt::AlignCenter, QStringLiteral("State Recording Network"));
    return pm;
}

// A caption given the room up to its neighbour, drawn a little smaller
// (down to 6 points) only where even that room is too narrow.
void fitLabel(QLabel* label, int room) {
    // The label first gets the full room; then its font shrinks by half a point until the text
    // fits. For example, text 120 pixels wide in a 92-pixel room is tried at 0.5 points smaller
    // each time.
    label->resize(room, label->height());
    QFont f = label->font();
    // The loop stops at 6 points even if the text still does not fit.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(label->text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label->setFont(f);
}

// A date of the range boxes as the box takes it: four, six or eight digits
// become month, day and year with "/" between (the current year for four);
// any other text stays as typed.
QString rearranged(const QString& text, int year) {
    bool digits = !text.isEmpty();
    // isDigit also accepts digits of other scripts; the check for codes below 128 keeps only ASCII
    // 0 to 9.
    for (QChar c : text) digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits) return text;
    // The month/day prefix is built for any length but is used only for 4, 6 or 8 digits.
    const QString md = text.mid(0, 2) + QLatin1Char('/') + text.mid(2, 2) + QLatin1Char('/');
    switch (text.size()) {
    // Four digits take the year passed in, padded to four places: "0102" becomes "01/02/" followed
    // by that year.
    case 4: return md + QStringLiteral("%1").arg(year, 4, 10, QChar('0'));
    case 6: return md + text.mid(4, 2);
    // Eight digits keep their own four-digit year; six digits keep a two-digit year, so "010299"
    // becomes "01/02/99".
    case 8: return md + text.mid(4, 4);
    // Any other count of digits, such as 5 or 7, is returned unchanged.
    default: return text;
    }
}

}  // namespace

void cdform::ConnectExport() {
    // The frame's design state.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Command10, ui->Command18, ui->Command11, ui->picNDRIN,
                                                     ui->lblValidated, ui->Label18, ui->Publish, ui->Text4})
        w->hide();
    ui->picNDRIN->setPixmap(ndrinLogo());
    ui->TextType->setCurrentIndex(-1);
    // NoInsert stops a typed group from being added to the list.
    ui->TextType->setInsertPolicy(QComboBox::NoInsert);
    ui->Publish->setCurrentIndex(-1);
    ui->disksize->setCurrentIndex(-1);
    // These boxes are filled only by the run's progress prompts, so the user cannot type in them.
    for (QLineEdit* box : {ui->txtCnt, ui->txtStatus, ui->Text5}) box->setReadOnly(true);
    FitCaption(ui->Command17, ui->Command17->width() - 6);
    // Each caption may use the room up to the control beside it.
    const std::pair<QLabel*, int> captions[] = {{ui->Label10, 92}, {ui->Label11, 104}, {ui->Label13, 92},
                                                {ui->Label12, 140}, {ui->Label15, 110}, {ui->Label18, 78}};
    // Each label gets the room given in the table above.
    for (const auto& [label, room] : captions) fitLabel(label, room);

    connect(ui->Command13, &QPushButton::clicked, this, &cdform::Command13_Click);
    connect(ui->Command10, &QPushButton::clicked, this, &cdform::Command10_Click);
    connect(ui->Command18, &QPushButton::clicked, this, &cdform::Command18_Click);
    connect(ui->Command12, &QPushButton::clicked, this, &cdform::Command12_Click);
    connect(ui->Command9, &QPushButton::clicked, this, &cdform::Command9_Click);
    connect(ui->Command17, &QPushButton::clicked, this, &cdform::Command17_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &cdform::cmdClose_Click);
    // "Import" has no action.
    for (QLineEdit* box : {ui->dateS, ui->dateE})
        FieldEvents::of(box)->lostFocus = [this, box] { RangeDate_LostFocus(box); };
    connect(ui->exportPath, &QLineEdit::textChanged, this, &cdform::exportPath_Change);
    FieldEvents::of(ui->exportPath)->lostFocus = [this] { exportPath_LostFocus(); };
}

void cdform::DoExport() {
    // Copies mode: the state-network button and logo are hidden, and the group, disk-size and
    // range controls are shown.
    ui->Command18->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Label16, ui->TextType, ui->chkImage, ui->chkData, ui->Label15,
                                                     ui->disksize, ui->txtStatus, ui->txtCnt, ui->Command10,
                                                     ui->Command11, ui->Command9, ui->Command12})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->picNDRIN, ui->txtValidated, ui->lblValidated}) w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Label10, ui->dateS, ui->Label11, ui->dateE, ui->Label13,
                                                     ui->docS, ui->Label12, ui->docE})
        w->show();
    ui->frmExport->setTitle(QStringLiteral("Export-Import"));
    ui->frmExport->show();
    ui->frmValid->hide();

    // The default is the "Export" folder under the data path. It is set first and set again below
    // if the stored path is empty.
    const QString defaultPath = joinPath(run().sDataPath, QStringLiteral("Export"));
    ui->exportPath->setText(defaultPath);
    // The range boxes are restored from the Prefs last stored under these keys.
    SkipFailedStep([&] { ui->dateS->setText(GetPref(QStringLiteral("cdform_dates"))); });
    SkipFailedStep([&] { ui->dateE->setText(GetPref(QStringLiteral("cdform_datee"))); });
    SkipFailedStep([&] { ui->docS->setText(GetPref(QStringLiteral("cdform_docs"))); });
    SkipFailedStep([&] { ui->docE->setText(GetPref(QStringLiteral("cdform_doce"))); });
    SkipFailedStep([&] {
        const QString size = GetPref(QStringLiteral("cdform_disksize"));
        // An empty Pref leaves no size selected; a size not in the list also gives -1 from
        // findText, so no size is selected.
        ui->disksize->setCurrentIndex(size.isEmpty() ? -1 : ui->disksize->findText(size, Qt::MatchExactly));
    });
    SkipFailedStep([&] { ui->exportPath->setText(GetPref(QStringLiteral("cdform_exportpath"))); });
    // An empty stored path falls back to the default folder.
    if (ui->exportPath->text().isEmpty()) ui->exportPath->setText(defaultPath);

    // The instrument groups, each once, in order; no blank entry.
    SkipFailedStep([&] {
        ui->TextType->clear();
        QString last;
        // The loop also skips empty groups and any group equal to the one before it, so the list
        // holds each non-empty group once, sorted.
        for (const Row& r : run().cnData.select(
                 QStringLiteral("SELECT DISTINCT \"Group\" FROM instrument ORDER BY \"Group\""))) {
            const QString group = text(r, QStringLiteral("Group"));
            if (group.isEmpty() || group == last) continue;
            ui->TextType->addItem(group);
            last = group;
        }
        // No group is preselected, and the edit text is cleared.
        ui->TextType->setCurrentIndex(-1);
        ui->TextType->setEditText(QString());
    });
}

void cdform::DoNDRIN() {
    ui->frmExport->show();
    ui->frmValid->hide();
    ui->exportPath->setText(joinPath(run().sDataPath, QStringLiteral("Export")));
    // A visible Command18 marks the frame as the state-network export; exportPath_LostFocus relies
    // on this to choose its Pref key.
    ui->Command18->show();
    ui->frmExport->setTitle(QStringLiteral("NDRN Exporter"));
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Label16, ui->TextType, ui->chkImage, ui->chkData, ui->Label15,
                                                     ui->disksize, ui->txtStatus, ui->Command10, ui->Command11,
                                                     ui->Command9})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->txtCnt, ui->Command12, ui->picNDRIN, ui->txtValidated,
                                                     ui->lblValidated, ui->Publish, ui->Label18})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Label10, ui->dateS, ui->Label11, ui->dateE, ui->Label13,
                                                     ui->docS, ui->Label12, ui->docE})
        w->hide();
    // The range boxes are hidden in this mode but are still filled from the shared Prefs;
    // Command18_Click and the report read them.
    SkipFailedStep([&] { ui->dateS->setText(GetPref(QStringLiteral("cdform_dates"))); });
    SkipFailedStep([&] { ui->dateE->setText(GetPref(QStringLiteral("cdform_datee"))); });
    SkipFailedStep([&] { ui->docS->setText(GetPref(QStringLiteral("cdform_docs"))); });
    SkipFailedStep([&] { ui->docE->setText(GetPref(QStringLiteral("cdform_doce"))); });
    // The path stored under "NDRIN-Path" replaces the default folder set above, even when it is
    // empty.
    SkipFailedStep([&] { ui->exportPath->setText(GetPref(QStringLiteral("NDRIN-Path"))); });
}

// Only texts of digits are rearranged: a date typed with its separators is
// checked as it stands.
void cdform::RangeDate_LostFocus(QLineEdit* box) {
    // An empty box is left as it is.
    if (box->text().isEmpty()) return;
    const int year = run().clock->today().year();
    // The digit-only shorthand is expanded first, then NormalizeDate checks the result against the
    // current year.
    const QString typed = rearranged(box->text(), year);
    if (typed != box->text()) box->setText(typed);
    const QString date = NormalizeDate(typed, year);
    // A valid date is written back in its normalized form.
    if (!date.isEmpty()) {
        box->setText(date);
        return;
    }
    // An invalid date keeps its text, and the cursor returns to the box.
    MsgBox(QStringLiteral("Please Enter a Valid Date"), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    box->setFocus();
}

void cdform::exportPath_Change() {
    const QString text = ui->exportPath->text();
    // Longer text is cut to its first 50 characters with a warning. The setText fires textChanged
    // again, but the text is then within the limit and returns here.
    if (text.size() <= kPathLimit) return;
    ui->exportPath->setText(text.left(kPathLimit));
    MsgBox(QStringLiteral("Export path cannot exceed 50 characters in length."), MsgButtons::OK, MsgIcon::Exclamation,
           std::nullopt, this);
}

// The box belongs to the state-network export while its button shows.
void cdform::exportPath_LostFocus() {
    // The stored path goes under the state-network key while its export button is shown, else
    // under the copies key.
    const QString key = ui->Command18->isHidden() ? QStringLiteral("cdform_exportpath") : QStringLiteral("NDRIN-Path");
    const QString value = Trim(ui->exportPath->text());
    // The trimmed path is stored through RunAdminWork.
    RunAdminWork(this, [&] { SetPref(key, value); });
}

void cdform::Command13_Click() {
    // The folder dialog opens at the box's current path; an empty answer leaves the box unchanged.
    const QString folder = run().dialogs->browseFolderFrom(this, QStringLiteral("Target Folder"), ui->exportPath->text());
    if (!folder.isEmpty()) ui->exportPath->setText(folder);
    // Focus returns to the box, so its lost-focus handler later stores the chosen path.
    ui->exportPath->setFocus();
}

void cdform::Command9_Click() { close(); }
void cdform::cmdClose_Click() { close(); }

// The work is done by ndrin::RemoveTRSPrefix; this method only passes the value on.
QString cdform::RemoveTRSPrefix(const QVariant& sInput) { return ndrin::RemoveTRSPrefix(sInput); }

namespace {

// The runs' prompts on this window: messages, the input box, the progress
// boxes (repainted now and then while the run works) and the wait panel.
struct FramePrompts {
    ExchangePrompts prompts;
    QElapsedTimer since;

    FramePrompts(QWidget* window, QLineEdit* number, QLineEdit* count, QLineEdit* status,
                 const std::function<void(bool)>& wait) {
        // The clock starts with the prompts, so updates in the first 100 ms are only set, not
        // repainted.
        since.start();
        prompts.message = [window](const QString& text, MsgButtons b, MsgIcon icon) {
            return MsgBox(text, b, icon, std::nullopt, window);
        };
        prompts.input = [window](const QString& prompt, const QString& title) {
            return run().dialogs->inputBox(window, prompt, title, QString());
        };
        // These callbacks capture this, so a FramePrompts must live until its run ends; each
        // button keeps it local across the call.
        prompts.document = [this, number](const QString& n) { show(number, n); };
        prompts.count = [this, count](int n) { show(count, QString::number(n)); };
        prompts.status = [this, status](const QString& t) { show(status, t); };
        prompts.busy = wait;
    }
    void show(QLineEdit* box, const QString& text) {
        box->setText(text);
        // At most one repaint happens per 100 ms, except that "Done" is always painted so the
        // final state shows.
        if (since.elapsed() < 100 && text != QLatin1String("Done")) return;
        since.restart();
        box->repaint();
        // Input events are excluded, so the window keeps painting but ignores clicks and keys
        // while the run is working.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
};

}  // namespace

void cdform::Command10_Click() {
    // Copies the frame's choices, range boxes and the run's paths into CopiesInput for
    // RunExportCopies.
    CopiesInput in;
    in.images = ui->chkImage->isChecked();
    in.data = ui->chkData->isChecked();
    in.dateS = ui->dateS->text();
    in.dateE = ui->dateE->text();
    in.docS = ui->docS->text();
    in.docE = ui->docE->text();
    in.group = ui->TextType->currentText();
    in.diskSize = ui->disksize->currentText();
    in.exportPath = ui->exportPath->text();
    in.imageRoot = run().sImagePath;
    in.dataPath = run().sDataPath;
    in.currentYear = run().clock->today().year();
    FramePrompts p(this, ui->Text5, ui->txtCnt, ui->txtStatus, [this](bool on) { showWait(on); });
    CopiesResult res;
    try {
        res = RunExportCopies(run().cnData, in, p.prompts);
    } catch (const DbError& e) {
        // The run may have left the wait panel shown, so it is hidden before the message.
        showWait(false);
        MsgBox(QStringLiteral("The export did not complete: ") + e.description(), MsgButtons::OK,
               MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    // The focus goes to the box the outcome points at: the start date for a bad range, the path
    // for a missing path or an existing file.
    if (res.outcome == CopiesOutcome::BadRange) ui->dateS->setFocus();
    if (res.outcome == CopiesOutcome::NoPath || res.outcome == CopiesOutcome::FileExists) ui->exportPath->setFocus();
}

void cdform::Command18_Click() {
    NdrinRunInput in;
    // The validation date, publish choice and hidden range boxes all go into the state-network
    // run.
    in.validated = ui->txtValidated->text();
    in.exportPath = ui->exportPath->text();
    in.publish = ui->Publish->currentText();
    in.dateS = ui->dateS->text();
    in.dateE = ui->dateE->text();
    in.docS = ui->docS->text();
    in.docE = ui->docE->text();
    in.imageRoot = run().sImagePath;
    in.currentYear = run().clock->today().year();
    FramePrompts p(this, ui->Text5, ui->txtCnt, ui->txtStatus, [this](bool on) { showWait(on); });
    NdrinResult res;
    try {
        res = RunNdrinExport(run().cnData, in, p.prompts);
    } catch (const DbError& e) {
        showWait(false);
        // The run lets a database error through only before it writes a file of its own.
        MsgBox(QStringLiteral("The export did not complete: ") + e.description() + QLatin1Char('\n') +
                   kNdrinNothingSent,
               MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    // The sent recording numbers are appended whatever the outcome, so the list grows over every
    // run while the window stays open.
    cExportList << res.exported;
    // A bad validation date puts the cursor in txtValidated; a missing path puts it in the path
    // box.
    if (res.outcome == NdrinOutcome::BadDate) ui->txtValidated->setFocus();
    if (res.outcome == NdrinOutcome::NoPath) ui->exportPath->setFocus();
}

void cdform::Command12_Click() {
    RunContext& r = run();
    ExportPrinter printer;
    // If choosing the printer fails, RunAdminWork returns false and nothing is printed.
    if (!RunAdminWork(this, [&] { printer = ChooseExportPrinter(r.cnData, *r.printers); })) return;
    // A printer that cannot be found is reported by its device name.
    if (printer.kind == ExportPrinter::Kind::Missing) {
        MsgBox(report::printerNotFoundText(printer.device), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }
    ExportReportData d;
    d.countyName = r.sCountyName;
    // The count is taken as the last run left it in txtCnt.
    d.count = ui->txtCnt->text();
    d.dateS = ui->dateS->text();
    d.dateE = ui->dateE->text();
    d.docS = ui->docS->text();
    d.docE = ui->docE->text();
    d.validated = ui->txtValidated->text();
    d.exported = cExportList;
    d.now = r.clock->now();
    print::OutputSink sink(ReportOut(), report::PrintTarget::printer(printer.device, QStringLiteral("Export Report")));
    // printer.letter is passed with the data to PrintExportReport.
    const report::Result sent = PrintExportReport(sink, d, printer.letter);
    // A failed print shows its error text; the success message appears only when the result is ok.
    if (!sent.ok) {
        MsgBox(QStringLiteral("The export report was not printed: ") + sent.error, MsgButtons::OK, MsgIcon::Exclamation,
               std::nullopt, this);
        return;
    }
    MsgBox(kExportReportDone, MsgButtons::OK, MsgIcon::Information, std::nullopt, this);
}

}  // namespace orv
