/*
 * Runs the Scan window. Opening it makes sure the image folder exists, offering to create it, and
 * the window closes itself as it is shown if that fails or is refused. The Scan button checks the
 * entry window's recording number and first page number, then drives the scanner with fixed
 * settings and passes each acquired page to LEAD1_Page. Each page opens a viewer on the image
 * screen and, if filed, goes under the number that the side choice and the Next Page boxes give;
 * it marks the document changed and may get a Web copy, and then the advanced numbering is written
 * back to the boxes. stoppedHere_ links the page callback to the button handler, so a stop that
 * was already explained is not reported again as a device failure.
 */
#include "FrmScan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/AppWindows.h"
#include "core/Helpers.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "entry/MTFORM1.h"
#include "imaging/ImageRows.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/Screen.h"

namespace orv {

namespace {


// The settings of a Scan: the whole feeder, line art at 200 dpi, the
// device's full width and Legal height.
ScanSettings ScanCommandSettings(bool showTwain) {
    ScanSettings s;
    s.maxPages = -1;
    s.frameLeft = s.frameTop = s.frameWidth = s.frameHeight = -1;
    s.bits = 1;
    s.pixelType = 0;
    s.resolution = 200;
    s.contrast = s.intensity = 2000;
    s.feeder = s.autoFeed = true;
    // This comes after the line that set all four frame values to -1, so only the height is
    // bounded; moving it above that line would lose it.
    s.frameHeight = 20160;
    s.showUi = showTwain;
    return s;
}

}  // namespace

FrmScan::FrmScan(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmScan"));
    setWindowTitle(QStringLiteral("Scan"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Next Page"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    // Builds one row of the grid (radio button, "Next Page" label, number box), returns the radio
    // button and stores the box through the reference. Each member box pointer is therefore set
    // before the next row is built. The back side starts at "2", the other two at "1".
    auto choice = [&](int row, const char* name, const char* caption, const char* boxName, const char* start,
                      QLineEdit*& box) {
        auto* o = new QRadioButton(QLatin1String(caption), Frame1);
        o->setObjectName(QLatin1String(name));
        auto* label = new QLabel(QStringLiteral("Next Page"), Frame1);
        box = new QLineEdit(QLatin1String(start), Frame1);
        box->setObjectName(QLatin1String(boxName));
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(60);
        label->setBuddy(box);
        grid->addWidget(o, row, 0);
        grid->addWidget(label, row, 1);
        grid->addWidget(box, row, 2);
        return o;
    };
    Option1 = choice(0, "Option1", "Single Sided Document", "NextSingle", "1", NextSingle);
    Option2 = choice(1, "Option2", "Front of Double Sided Document", "NextDouble", "1", NextDouble);
    Option3 = choice(2, "Option3", "Back of Double Sided Document", "NextBack", "2", NextBack);
    Option1->setChecked(true);
    layout->addWidget(Frame1);
    auto* foot = new QHBoxLayout;
    ShowTwain = new QCheckBox(QStringLiteral("Show Twain"), this);
    ShowTwain->setObjectName(QStringLiteral("ShowTwain"));
    Command1 = new QPushButton(QStringLiteral("Scan"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    foot->addWidget(ShowTwain);
    foot->addStretch();
    foot->addWidget(Command1);
    layout->addLayout(foot);
    resize(Screen::size(4725, 3420));
    // Centring runs after the resize, so rect() already has the new size.
    if (QScreen* sc = QWidget::screen()) move(sc->availableGeometry().center() - rect().center());
    connect(Command1, &QPushButton::clicked, this, &FrmScan::Command1_Click);
    // Runs before the window is shown; a refusal here only sets folderRefused_, which showEvent
    // acts on.
    Form_Load();
}

// May be null when no image screen is open, so every caller checks it.
frmMain* FrmScan::imageScreen() const { return run().forms.find<frmMain>(); }

void FrmScan::Form_Load() {
    RunContext& r = run();
    // An empty path is taken to mean the subfolder lies outside the image root, as the message
    // below says.
    const QString folder = StoreFolderPath(r.sImagePath, r.sImageFolder);
    if (folder.isEmpty()) {
        // A folder is made only inside the image root.
        MsgBox(QStringLiteral("The image subfolder ") + r.sImageFolder +
                   QStringLiteral(" lies outside the image folder ") + r.sImagePath +
                   QStringLiteral(": set it in the configuration's paths."),
               MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        folderRefused_ = true;
        return;
    }
    // The folder already exists: folderRefused_ stays false and the window opens normally.
    if (QFileInfo(folder).isDir()) return;
    if (MsgBox(QStringLiteral("The current image folder ") + folder + QStringLiteral(" was not found.  ") +
                   QStringLiteral("Would you like to create it?"),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Image Folder Not Found"), this) != MsgResult::Yes) {
        folderRefused_ = true;
        return;
    }
    // One folder level, as asked; a root that is not there cannot take it.
    if (!QDir().mkdir(folder)) {
        MsgBox(QStringLiteral("The image folder ") + folder + QStringLiteral(" could not be created."), MsgButtons::OK,
               MsgIcon::Exclamation, std::nullopt, this);
        folderRefused_ = true;
    }
}

void FrmScan::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The close is deferred by a zero-delay timer so the show finishes first; with
    // WA_DeleteOnClose the window is then deleted.
    if (folderRefused_) QTimer::singleShot(0, this, &QWidget::close);
}

ScanNumbering FrmScan::numbering() const {
    ScanNumbering n;
    // Front wins over Back if both were somehow checked; with neither checked the side is Single.
    n.side = Option2->isChecked() ? ScanNumbering::Front : Option3->isChecked() ? ScanNumbering::Back : ScanNumbering::Single;
    n.nextSingle = NextSingle->text();
    n.nextDouble = NextDouble->text();
    n.nextBack = NextBack->text();
    return n;
}

void FrmScan::showNumbering(const ScanNumbering& n) {
    NextSingle->setText(n.nextSingle);
    NextDouble->setText(n.nextDouble);
    NextBack->setText(n.nextBack);
}

void FrmScan::Command1_Click() {
    // Read-only users get no message; the button does nothing.
    if (IsReadOnlyUser()) return;
    RunContext& r = run();
    // A page is filed only under a number, and only under its own page.
    if (EntryWindowText("TextRNumber").trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter the recording number of the document before scanning."), MsgButtons::OK,
               MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    // The first page number is checked before the device is touched, so a number over 9999 refuses
    // the whole scan at once.
    const QString first = numbering().pageText();
    if (CheckPageText(first) == PageFiling::TooHigh) {
        MsgBox(QStringLiteral("Page ") + first.trimmed() + QStringLiteral(" cannot be filed: page numbers go up to 9999."),
               MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    const ScanSettings settings = ScanCommandSettings(ShowTwain->isChecked());
    // The running page counter restarts at 1 on every scan and goes up by one per page at the end
    // of LEAD1_Page.
    r.sScanPage = QStringLiteral("1");
    // Cleared so that a stop from an earlier scan does not hide a device failure in this one.
    stoppedHere_ = false;
    // acquire calls LEAD1_Page once per page; a false return ends the acquisition.
    const int rc = RunScanner().acquire(this, settings, [this](const QImage& page) { return LEAD1_Page(page); });
    // A nonzero result is reported only when this window did not stop the scan itself, so the
    // clerk never gets two messages for one stop.
    if (rc != 0 && !stoppedHere_) MsgBox(QStringLiteral("TWAIN device was not ready"), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
    // The session is closed on every path after acquire, whether or not it succeeded.
    r.scanner->closeSession();
    if (frmMain* s = imageScreen()) {
        s->ShowScannedRows();
        s->CMDImageSaveAdd->hide();
        s->ImageCancel->hide();
        s->CMDImageDel->show();
    }
    Command1->setFocus();
}

bool FrmScan::LEAD1_Page(const QImage& page) {
    RunContext& r = run();
    // Counts every page, filed or not, and titles the viewers "Twain Image 1", "Twain Image 2" and
    // so on.
    ++viewerCount_;
    frmMain* s = imageScreen();
    if (s) {
        Viewer* v = s->NewViewer();
        v->InitTheForm(QStringLiteral("Twain Image ") + QString::number(viewerCount_));
        v->subWindow()->show();
        v->LEAD1->setBitmap(page);
        v->ViewSnap();
    }
    ScanNumbering n = numbering();
    const QString p = n.pageText();
    // A Skip page is shown but not filed, yet the numbering below still advances past it.
    switch (CheckPageText(p)) {
    case PageFiling::Skip: break;
    case PageFiling::TooHigh:
        MsgBox(QStringLiteral("Page ") + p.trimmed() +
                   QStringLiteral(" cannot be filed: page numbers go up to 9999. The scan stops here."),
               MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        stoppedHere_ = true;
        return false;
    case PageFiling::File: {
        // Without an image screen there is no document to file under, so the acquisition stops.
        if (!s) return false;
        const ImageDocument doc = s->CurrentDocument();
        const ScanTarget target = ScanTargetOf(r.sImagePath, r.sImageFolder, doc.number, p);
        DataControl* rows = s->DataImage();
        if (!rows) return false;
        const FilingOutcome out =
            FileScannedPage(r.cnData, *rows, doc, EntryWindowText("RBook"), page, target, [this](const QString& file) {
                Message m;
                m.title = kAppTitle;
                m.text = QStringLiteral("Do you want to replace the existing image file ") + file + QStringLiteral(" ?");
                m.buttons = MsgButtons::YesNo;
                m.defaultButton = 1;
                return run().dialogs->message(this, m) == MsgResult::Yes;
            });
        // Declining returns true but skips the numbering step at the end, and it also moves the
        // image scroll bar back to its minimum.
        if (out.kind == FilingOutcome::Declined) {
            // The next page is offered the same number.
            s->ScrollImage->setValue(s->ScrollImage->minimum());
            return true;
        }
        if (out.kind == FilingOutcome::Failed) {
            MsgBox(out.error + QStringLiteral(" The scan stops here."), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt,
                   this);
            stoppedHere_ = true;
            return false;
        }
        // Only a newly added row of a document whose owner differs from its own number is noted
        // with the image screen.
        if (out.added && doc.owner != doc.number) s->NoteEnteredRow(doc.owner, out.rowId);
        // A database error here is swallowed, so the page still gets its Web copy and the
        // numbering still advances.
        try {
            MarkDocChanged(doc.number);
        } catch (const DbError&) {
        }
        WebCopy(doc.number, target, page);
        break;
    }
    }
    // Val reads the counter as a number; "1" becomes "2".
    r.sScanPage = QString::number(qint64(Val(r.sScanPage)) + 1);
    // The advanced numbering is shown in the boxes so the next page, or the next scan, starts from
    // it.
    n.advance();
    showNumbering(n);
    return true;
}

void FrmScan::WebCopy(const QString& number, const ScanTarget& target, const QImage& page) {
    RunContext& r = run();
    Row opt;
    try {
        // If the option cannot be read or has no row, no Web copy is made; the comparison ignores
        // case, so "yes" and "Yes" both count.
        opt = OptionRow(r.cnData, QStringLiteral("WEBEXPORT"));
    } catch (const DbError&) {
        return;
    }
    if (opt.isEmpty() || opt.value(QStringLiteral("OptVal")).toString().toUpper() != QLatin1String("YES")) return;
    const QString web = joinPath(r.sImagePath, QStringLiteral("Web"));
    if (!QFileInfo(web).isDir()) {
        if (MsgBox(QStringLiteral("The WebbExport folder ") + web +
                       QStringLiteral(" does not exist, would like to create it now?"),
                   MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) != MsgResult::Yes)
            return;
        // Unlike the single-level mkdir in Form_Load, mkpath also creates any missing parent
        // folders.
        QDir().mkpath(web);
    }
    WriteCheckedPage(target.web, page);
}

}  // namespace orv
