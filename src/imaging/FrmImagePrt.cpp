/*
 * Runs the Print Images window. The clerk chooses the current page or all pages of the image
 * screen's rows, a paper size, a percent, and whether the print dialog is shown. Print checks the
 * paper size and the percent, then picks the printer: the dialog's choice, or else the office's
 * image printer, or else the current printer. It builds an ImagePrintJob from the page file paths,
 * the paper box, the resolution and an optional legend, hands it to PrintImagePages through an
 * output sink, shows any errors and closes. The dialog choice is saved as a preference on each
 * click and the paper size on close. ShowImagePrint replaces a closed window with a fresh one, and
 * ImagePrintSetup changes the program's current printer.
 */
#include "FrmImagePrt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "imaging/ImagePrint.h"
#include "imaging/ImageRows.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "entry/DataControl.h"
#include "platform/Screen.h"

namespace orv {

namespace {

// Twips of the window's layout to pixels.
QRect twips(int left, int top, int width, int height) { return Screen::rect(left, top, width, height); }

// The installed printer the office named for image prints (any letter
// case), or "" when none is named or it is not installed.
QString imagePrinter() {
    // The installed name is returned as the printer list spells it, not as the option writes it.
    const QString wanted = OptionValue(QStringLiteral("PRINTERIMAGE")).trimmed();
    if (wanted.isEmpty()) return {};
    for (const QString& p : run().printers->printers())
        if (p.compare(wanted, Qt::CaseInsensitive) == 0) return p;
    return {};
}

}  // namespace

FrmImagePrt::FrmImagePrt(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmImagePrt"));
    setWindowTitle(QStringLiteral("Print Images"));
    // Closing deletes the window. This is why ShowImagePrint checks for a window that is hidden
    // but not yet gone.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Screen::size(4560, 1755));

    Option1 = new QRadioButton(QStringLiteral("Current Page"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(twips(1560, 120, 1695, 255));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("All Pages"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(twips(1560, 360, 1575, 255));
    ShowPrt = new QCheckBox(QStringLiteral("Show Print Dlg"), this);
    ShowPrt->setObjectName(QStringLiteral("ShowPrt"));
    // As wide as the choices above it: the layout's 1455 twips cut the caption.
    ShowPrt->setGeometry(twips(1560, 720, 1695, 255));
    Command1 = new QPushButton(QStringLiteral("Print"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(1440, 1200, 1305, 390));
    Label3 = new QLabel(QStringLiteral("Paper Size"), this);
    Label3->setGeometry(twips(3480, 360, 855, 255));
    psize = new QComboBox(this);
    psize->setObjectName(QStringLiteral("psize"));
    psize->setEditable(true);
    psize->addItems(ImagePaperSizes());
    psize->setGeometry(twips(3480, 600, 975, 315));
    Label4 = new QLabel(QStringLiteral("Print %"), this);
    Label4->setGeometry(twips(3480, 1080, 855, 255));
    PrtPercent = new QComboBox(this);
    PrtPercent->setObjectName(QStringLiteral("PrtPercent"));
    PrtPercent->setEditable(true);
    // The box is editable, so any text may be typed; it is checked only when Print is pressed.
    for (int p : {10, 20, 30, 40, 50, 60, 70, 80, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100})
        PrtPercent->addItem(QString::number(p));
    PrtPercent->setGeometry(twips(3480, 1320, 1005, 315));
    PrtPercent->setCurrentText(QStringLiteral("100"));

    const QString last = GetPref(QStringLiteral("LastImagePrintSize")).trimmed();
    // With no saved size the default is "8.5x14". A saved size that is not in the list still
    // shows, because the box is editable.
    psize->setCurrentText(last.isEmpty() ? QStringLiteral("8.5x14") : last);
    // Only "YES", in any letter case, ticks the box.
    ShowPrt->setChecked(GetPref(QStringLiteral("ImagePrintShowDialog")).trimmed().toUpper() == QLatin1String("YES"));

    connect(ShowPrt, &QCheckBox::clicked, this, [this] { ShowPrt_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void FrmImagePrt::ShowPrt_Click() {
    SetPref(QStringLiteral("ImagePrintShowDialog"), ShowPrt->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
}

QStringList FrmImagePrt::pageFiles(frmMain* screen) const {
    // With no image screen or no image rows, the list is empty.
    DataControl* rows = screen ? screen->DataImage() : nullptr;
    if (!rows) return {};
    RunContext& r = run();
    // The read-only user's view-restricted pages print as the placeholder
    // page the image screen shows in their place.
    const bool restricted = r.sRestricted.toUpper() == QLatin1String("YES");
    auto file = [&]() -> QString {
        if (rows->eof()) return {};
        if (restricted) return joinPath(r.sDataPath, QStringLiteral("Restricted.tif"));
        return StoreFilePath(r.sImagePath, rows->field(QStringLiteral("Image")).toString());
    };
    // Current Page gives the current row's file, or no file when the rows are at their end.
    if (Option1->isChecked()) return rows->eof() ? QStringList{} : QStringList{file()};
    QStringList files;
    // Walking the rows moves the image screen's current row, so the shown index is kept and put
    // back after the loop.
    const int shown = rows->currentIndex();
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) files << file();
    rows->setCurrentIndex(shown);
    return files;
}

void FrmImagePrt::Command1_Click() {
    RunContext& r = run();
    const QString paper = psize->currentText();
    const double percent = ImagePrintPercent(PrtPercent->currentText());
    // The check uses portrait only to validate the size; the box used for printing is taken again
    // below with the printer's orientation.
    if (!ImagePrintBox(paper, false)) {
        MsgBox(QStringLiteral("Paper Size must be one of ") + ImagePaperSizes().join(QStringLiteral(", ")) + '.',
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Print Images"), this);
        return;
    }
    // Any text that gives 0 or less is refused before a printer is made.
    if (percent <= 0) {
        MsgBox(QStringLiteral("Print % must be a number above 0."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Print Images"), this);
        return;
    }

    // The printer of this job (with the dialog, whatever the clerk picks
    // there, a file included); the program's current printer stays as it was.
    const QString title = QStringLiteral("Print Images");
    QString device = r.printers->currentPrinter();
    int copies = 1;
    std::shared_ptr<QPrinter> printer;
    report::PrintTarget target;
    if (ShowPrt->isChecked()) {
        printer = r.printers->createPrinter(device);
        // A printer that cannot be made, or a cancelled dialog, ends the click without printing
        // and leaves the window open.
        if (!printer || !r.dialogs->printDialog(this, printer.get())) return;
        // Copies come from the dialog, at least 1; without the dialog they stay at 1.
        copies = std::max(1, printer->copyCount());
        target = report::PrintTarget::chosenIn(printer, title);
    } else {
        const QString named = imagePrinter();
        // The office's image printer replaces the current printer for this job only.
        if (!named.isEmpty()) device = named;
        printer = r.printers->createPrinter(device);
        target = report::PrintTarget::printer(device, title);
    }
    // Without a printer the box is portrait and the resolution is taken from 300.
    const bool landscape = printer && printer->pageLayout().orientation() == QPageLayout::Landscape;

    frmMain* screen = r.forms.find<frmMain>();
    ImagePrintJob job;
    job.files = pageFiles(screen);
    job.copies = copies;
    job.box = *ImagePrintBox(paper, landscape);
    job.dpi = ImagePrintResolution(printer ? printer->resolution() : 300);
    job.percent = percent;
    // The legend is added only while the active viewer's label overlay is visible. Its place is
    // converted from pixels to twips, and its text is built from today's date and the county name.
    if (Viewer* v = screen ? screen->ActiveViewer() : nullptr; v && !v->labelOverlay->isHidden())
        job.legend = LegendPlace{Screen::twips(v->labelOverlay->x()), Screen::twips(v->labelOverlay->y()),
                                 CopyLegend(r.clock->today(), r.sCountyName)};

    print::OutputSink sink(ReportOut(), target);
    const QStringList errors = PrintImagePages(sink, job);
    if (!errors.isEmpty())
        MsgBox(errors.join('\n'), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Print Images"), this);
    // The window closes even after errors, and closing saves the paper size.
    close();
}

void FrmImagePrt::closeEvent(QCloseEvent* e) {
    SetPref(QStringLiteral("LastImagePrintSize"), psize->currentText().trimmed());
    QWidget::closeEvent(e);
}

FrmImagePrt* ShowImagePrint() {
    // A window closed but not yet deleted makes way for a fresh one.
    if (FrmImagePrt* old = run().forms.find<FrmImagePrt>(); old && !old->isVisible()) run().forms.unload<FrmImagePrt>();
    FrmImagePrt* w = run().forms.get<FrmImagePrt>();
    // Showing, raising and activating brings the window forward even when it is already open
    // behind others.
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void ImagePrintSetup(QWidget* parent) {
    RunContext& r = run();
    std::unique_ptr<QPrinter> printer = r.printers->createPrinter(r.printers->currentPrinter());
    // A printer that cannot be made, or a cancelled dialog, leaves the current printer as it was.
    if (!printer || !r.dialogs->printDialog(parent, printer.get())) return;
    // A choice with no printer name keeps the current printer.
    if (!printer->printerName().isEmpty()) r.printers->setCurrentPrinter(printer->printerName());
}

}  // namespace orv
