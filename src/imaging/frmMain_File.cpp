// The image screen's File and Edit commands of the image tools: New, Open,
// Save, Convert, Color Merge, Capture Screen, About; Copy and Paste.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "core/AppWindows.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "core/Startup.h"
#include "imaging/About.h"
#include "imaging/GetValue.h"
#include "imaging/NewForm.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/ImagingErrors.h"

namespace orv {

using namespace imaging;

namespace {

const char* const kPlaneNames[5][4] = {
    {"Blue Plane", "Green Plane", "Red Plane", nullptr},
    {"Cyan Plane", "Magenta Plane", "Yellow Plane", "Black Plane"},
    {"Hue Plane", "Saturation Plane", "Value Plane", nullptr},
    {"Hue Plane", "Lightness Plane", "Saturation Plane", nullptr},
    {"Cyan Plane", "Magenta Plane", "Yellow Plane", nullptr},
};

QString resultText(int n) {
    return QStringLiteral("Error '") + QString::number(n) + QStringLiteral(", ") + ErrorText(n) +
           QStringLiteral("' was generated.");
}

}  // namespace

// ---------------------------------------------------------------- menu

void frmMain::BuildFileTools() {
    AddItem(MainFile, "FileNew", QStringLiteral("&New..."), [this] { FileNew_Click(); });
    AddItem(MainFile, "FileOpen", QStringLiteral("&Open..."), [this] { FileOpen_Click(); });
    AddItem(MainFile, "FileSave", QStringLiteral("&Save..."), [this] { FileSave_Click(); });
    AddItem(MainFile, "FileConvert", QStringLiteral("&Convert..."), [this] { FileConvert_Click(); });
    QMenu* merge = AddMenu(MainFile, "FileColorMerge", "Color &Merge");
    const char* models[] = {"&RGB...", "CMY&K...", "HS&V...", "H&LS...", "&CMY..."};
    for (int i = 0; i < 5; ++i)
        AddItem(merge, "FileColorMergeItem", QLatin1String(models[i]), [this, i] { FileColorMerge_Click(i); })
            ->setObjectName(QStringLiteral("FileColorMerge(%1)").arg(i));
    AddItem(MainFile, "FileCaptureScreen", QStringLiteral("Ca&pture Screen"), [this] { FileCaptureScreen_Click(); });
}

// ---------------------------------------------------------------- helpers

QString frmMain::FileTypeFilter() {
    if (sFileTypeFilter_.isEmpty())
        for (int i = 0; i < sFileTypeNames.size() && i < sFileTypePatterns.size(); ++i)
            sFileTypeFilter_ += sFileTypeNames[i] + '|' + sFileTypePatterns[i] + '|';
    return sFileTypeFilter_;
}

Viewer* frmMain::ShowNewViewer(const QString& title) {
    Viewer* v = NewViewer();
    v->InitTheForm(title);
    v->subWindow()->show();
    mdi_->setActiveSubWindow(v->subWindow());
    return v;
}

// ---------------------------------------------------------------- New

void frmMain::FileNew_Click() {
    NewForm dlg(this);
    dlg.exec();
    if (!dlg.UserResult()) return;
    ShowHourglass();
    Viewer* v = ShowNewViewer(QStringLiteral("New Data"));
    const Bitmap b = Bitmap::create(dlg.GetWidth(), dlg.GetHeight(), dlg.GetBitsPerPixel());
    HideHourglass();
    if (b.isNull()) {
        // No half-made window stays.
        v->Unload();
        CommandFailed(ErrorExit::None, kNoMemory);
        return;
    }
    v->LEAD1->setBitmap(b);
    v->ViewSnap();
    v->Activate();
}

// ---------------------------------------------------------------- Open

void frmMain::FileOpen_Click() {
    LEADDlg1.filter = FileTypeFilter();
    LEADDlg1.title = QStringLiteral("Open File");
    if (LEADDlg1.ShowOpen()) {
        const QString file = LEADDlg1.fileName;
        const int page = LEADDlg1.pageNumber;
        Viewer* v = NewViewer();
        if (v->InitTheForm(file, file, page, bPaintWhileLoad, 3)) {
            v->Unload();   // the initialisation told the user
        } else {
            ShowHourglass();
            v->subWindow()->show();
            mdi_->setActiveSubWindow(v->subWindow());
            // Every page is loaded; the one asked for is shown.
            const int rc = v->LEAD1->load(file, 0, 1, -1);
            HideHourglass();
            if (rc) {
                MsgBox(QStringLiteral("The file '") + file + QStringLiteral("' generated error '") + QString::number(rc) +
                           QStringLiteral("', ") + DecodeError(rc) + '.',
                       MsgButtons::OK, MsgIcon::None, QStringLiteral("LoadFile Error"), this);
                v->Unload();
            } else {
                v->LEAD1->setBitmapListIndex(std::clamp(page, 1, v->LEAD1->bitmapListCount()) - 1);
                v->LEAD1->setAutoRepaint(true);
                v->Activate();
            }
        }
    }
    if (nKidCount > 0)
        for (QMenu* m : {MainImage, MainView, MainPrint}) SetControlEnabled(m, true);
}

// ---------------------------------------------------------------- Save and Convert

namespace {

// Where a write to `path` lands: a file that is there through its links (a
// save follows a link to its target), a new one in its folder's real place.
QString landingPath(const QString& path) {
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
    const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((dir.isEmpty() ? fi.absolutePath() : dir) + '/' + fi.fileName());
}

// The program's database that a write to `path` would replace: either
// database file, or a file that SQLite keeps beside it (its journal, its
// write-ahead log and shared memory, a super-journal), in the data folder,
// the configuration folder or beside the file the run has open. The names
// are compared without regard to case, as the office's file servers compare
// them. Empty when `path` is none of these.
QString programDatabaseAt(const QString& path) {
    const QFileInfo target(landingPath(path));
    const RunContext& r = run();
    QStringList folders = {r.sDataPath, r.sConfigPath};
    if (!r.cnData.fileName().isEmpty()) folders << QFileInfo(r.cnData.fileName()).absolutePath();
    for (const QString& folder : folders) {
        if (folder.trimmed().isEmpty() || landingPath(folder) != target.path()) continue;
        const QString name = target.fileName();
        for (const QString& db : {kMainFile, kConfigFile}) {
            for (const char* companion : {"", "-journal", "-wal", "-shm"})
                if (name.compare(db + QLatin1String(companion), Qt::CaseInsensitive) == 0) return db;
            if (name.startsWith(db + QStringLiteral("-mj"), Qt::CaseInsensitive)) return db;
        }
    }
    return {};
}

// No image is written over the program's databases, whoever asks: the
// clerk is told why and nothing is written.
bool refusedOverDatabase(QWidget* screen, const QString& target, const QString& title) {
    const QString db = programDatabaseAt(target);
    if (db.isEmpty()) return false;
    MsgBox(QStringLiteral("The file ") + target + QStringLiteral(" belongs to the program's database ") + db +
               QStringLiteral(", which an image must never replace. Nothing was written; choose another file name."),
           MsgButtons::OK, MsgIcon::Exclamation, title, screen);
    return true;
}

// An existing file is replaced only when the clerk answers Yes.
bool replaceAgreed(QWidget* screen, const QString& target) {
    const QFileInfo fi(target);
    return !fi.exists() || fi.isDir() || ReplaceAgreed(screen, target);
}

}  // namespace

bool ReplaceAgreed(QWidget* parent, const QString& file) {
    Message m;
    m.title = kAppTitle;
    m.text = QStringLiteral("Do you want to replace the existing file ") + file + QStringLiteral(" ?");
    m.buttons = MsgButtons::YesNo;
    m.defaultButton = 1;   // No
    return run().dialogs->message(parent, m) == MsgResult::Yes;
}

// Save and Convert write files, which the read-only user may not: each
// asks in its own handler, so that nothing that reaches it (a menu item, a
// key, a screen the earlier user left open) writes for that user.
void frmMain::FileSave_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    Viewer* v = ActiveViewer();
    if (!v) return;
    LEADDlg1.filter = QStringLiteral("All Files|*.*");
    LEADDlg1.title = QStringLiteral("Save File");
    LEADDlg1.fileName = StatFileName->text();
    if (!LEADDlg1.ShowSave() || LEADDlg1.fileName.isEmpty()) return;
    const QString target = LEADDlg1.fileName;
    if (refusedOverDatabase(this, target, QStringLiteral("SaveFile Error"))) return;
    if (!replaceAgreed(this, target)) return;
    v = ActiveViewer();
    if (!v || !v->LEAD1->hasBitmap()) return CommandFailed(ErrorExit::None, kGeneralFailure);
    const ImageDoc& doc = v->LEAD1->doc();
    // A format of one page takes the page shown.
    const QList<Bitmap> pages = WritesEveryPage(LEADDlg1.save) ? doc.frames : QList<Bitmap>{doc.bitmap()};
    ShowHourglass();
    const int rc = SaveImage(target, pages, LEADDlg1.save);
    HideHourglass();
    if (rc) MsgBox(resultText(rc), MsgButtons::OK, MsgIcon::None, QStringLiteral("SaveFile Error"), this);
}

void frmMain::FileConvert_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    LEADDlg1.filter = FileTypeFilter();
    LEADDlg1.title = QStringLiteral("Convert From...");
    if (!LEADDlg1.ShowOpen() || LEADDlg1.fileName.isEmpty()) return;
    const QString source = LEADDlg1.fileName;
    const int page = LEADDlg1.pageNumber;
    LEADDlg1.title = QStringLiteral("Convert To...");
    LEADDlg1.filter = QStringLiteral("All Files|*.*");
    if (!LEADDlg1.ShowSave() || LEADDlg1.fileName.isEmpty()) return;
    const QString target = LEADDlg1.fileName;
    if (refusedOverDatabase(this, target, QStringLiteral("ConvertFile Error"))) return;
    if (!replaceAgreed(this, target)) return;
    ShowHourglass();
    QString title = QStringLiteral("LoadFile Error");
    QList<QImage> read;
    int rc = LoadPages(source, 1, -1, read);
    if (rc == 0) {
        // The work control holds the file only while it is converted.
        for (const QImage& p : read) LEAD1.frames << Bitmap::from(p);
        LEAD1.index = std::clamp(page, 1, int(LEAD1.frames.size())) - 1;
        // A format of one page takes the page chosen.
        const QList<Bitmap> pages = WritesEveryPage(LEADDlg1.save) ? LEAD1.frames : QList<Bitmap>{LEAD1.bitmap()};
        rc = SaveImage(target, pages, LEADDlg1.save);
        if (rc) title = QStringLiteral("SaveFile Error");
        LEAD1 = ImageDoc();
    }
    HideHourglass();
    if (rc)
        MsgBox(QStringLiteral("Error '") + QString::number(rc) + QStringLiteral("', ") + DecodeError(rc) +
                   QStringLiteral("' was generated converting file '") + source + QStringLiteral("' to '") + target +
                   QStringLiteral("'."),
               MsgButtons::OK, MsgIcon::None, title, this);
}

// ---------------------------------------------------------------- Color Merge

void frmMain::FileColorMerge_Click(int Index) {
    if (Index < 0 || Index > 4) return;
    Viewer* active = ActiveViewer();
    if (!active) return;
    QPointer<Viewer> collector = active;
    const int planes = PlaneCount(Index);
    const QString titles = BuildKidList();
    GetFilter dlg(this);
    dlg.InitTheForm(QLatin1String(kPlaneNames[Index][0]), titles);
    int chosen[4] = {};
    for (int k = 0; k < planes; ++k) {
        dlg.exec();
        if (!dlg.UserResult()) return;   // nothing changed
        chosen[k] = dlg.GetAmount();
        if (k + 1 < planes) dlg.InitTheForm(QLatin1String(kPlaneNames[Index][k + 1]), QString());
    }
    for (int k = 0; k < planes; ++k) {
        MakeKidActive(chosen[k]);
        if (Viewer* v = ActiveViewer(); v && collector) collector->LEAD1->doc().planes[size_t(k)] = v->LEAD1->current();
    }
    if (!collector) return;
    Viewer* merged = NewViewer();
    merged->InitTheForm(QStringLiteral("Color Merged Data"));
    int rc = 0;
    {
        Busy busy(this);
        merged->LEAD1->doc().planes = collector->LEAD1->doc().planes;
        Bitmap out;
        rc = ColorMerge(merged->LEAD1->doc().planes, Index, out);
        if (rc == 0) merged->LEAD1->setBitmap(out);
        merged->LEAD1->doc().planes = {};
        collector->LEAD1->doc().planes = {};
    }
    if (rc) {
        // No window without a picture stays.
        merged->Unload();
        CommandFailed(ErrorExit::None, rc);
        return;
    }
    merged->subWindow()->show();
    mdi_->setActiveSubWindow(merged->subWindow());
    merged->ViewSnap();
    merged->Activate();
}

// ---------------------------------------------------------------- Capture Screen

void frmMain::FileCaptureScreen_Click() {
    ShowHourglass();
    Viewer* v = ShowNewViewer(QStringLiteral("The DeskTop"));
    QPointer<Viewer> window = v;
    hide();
    // The desktop repaints without the image screen meanwhile; the wait runs
    // on the monotonic clock, so a change of the wall clock does not stretch it.
    {
        QEventLoop wait;
        QTimer::singleShot(std::max(0, nCaptureWaitMs), Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
    }
    QImage shot;
    if (captureScreen) {
        shot = captureScreen();
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        shot = s->grabWindow(0, 0, 0, s->geometry().width(), s->geometry().height()).toImage();
    }
    HideHourglass();
    show();
    if (!window) return;
    if (shot.isNull() || shot.width() < 1) {
        window->Unload();
        MsgBox(resultText(kGeneralFailure), MsgButtons::OK, MsgIcon::None, QStringLiteral("Capture Error"), this);
        return;
    }
    window->LEAD1->setBitmap(shot);
    window->ViewSnap();
    window->Activate();
}

void frmMain::FileAbout_Click() {
    About dlg(this);
    dlg.exec();
}

// ---------------------------------------------------------------- Edit

void frmMain::EditCopy_Click() {
    if (!ActiveViewer()) return;
    int rc = 0;
    {
        Busy busy(this);
        if (Viewer* v = ActiveViewer()) rc = v->LEAD1->copy();
    }
    if (rc) CommandFailed(ErrorExit::None, rc);
}

void frmMain::EditPaste_Click() {
    Viewer* v = ShowNewViewer(QStringLiteral("ClipBoard Data: ") + QString::number(nPasteCount));
    ++nPasteCount;
    int rc = 0;
    {
        Busy busy(this);
        rc = v->LEAD1->paste();
        if (rc == 0) v->ViewSnap();
    }
    if (rc) {
        // A window that received no picture does not stay.
        v->Unload();
        CommandFailed(ErrorExit::None, rc);
        return;
    }
    v->Activate();
}

}  // namespace orv
