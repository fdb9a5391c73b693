// The image screen's scanning: TWAIN Select Source and Acquire, the page
// event of its own acquisitions, the Scan window, the hidden feeder, Scan+,
// Attach and Magic commands, and the three ISIS commands.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "core/AppWindows.h"
#include "core/Helpers.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/MTFORM1.h"
#include "imaging/FrmScan.h"
#include "imaging/ISISStatus.h"
#include "imaging/ScanFiling.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/Scanner.h"

namespace orv {

namespace {

// Reports a scanner error code together with its decoded text under the FileInfo Error title.
void fileInfoError(QWidget* parent, int n) {
    MsgBox(QStringLiteral("Error '") + QString::number(n) + QStringLiteral(", ") + frmMain::DecodeError(n) +
               QStringLiteral("' was generated."),
           MsgButtons::OK, MsgIcon::None, QStringLiteral("FileInfo Error"), parent);
}

}  // namespace

// Creates the scanner on first use and keeps it in the run context, so every command here shares
// one scanner and its session.
Scanner& RunScanner() {
    RunContext& r = run();
    if (!r.scanner) r.scanner = std::make_unique<Scanner>();
    return *r.scanner;
}

// Works like the rows file's box lookup but finds the entry window itself, and returns empty text
// when that window is not open.
QString EntryWindowText(const char* name) {
    QWidget* e = run().forms.find<MTFORM1>();
    if (!e) return {};
    QObject* c = FindControl(e, QLatin1String(name));
    if (auto* l = qobject_cast<QLineEdit*>(c)) return l->text();
    if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentText();
    return {};
}

// ---------------------------------------------------------------- TWAIN

void frmMain::FileSelectSource_Click() {
    const int rc = RunScanner().selectSource(this);
    // A cancelled source dialog is not reported.
    if (rc && rc != scan::kDialogCancelled) fileInfoError(this, rc);
}

void frmMain::FileAcquire_Click() {
    // Check1 is cleared so pages are only shown, not filed. The feeder flags stay in
    // scanSettings_, which command1 and Command3 reuse later.
    Check1->setChecked(false);
    ScanSettings& s = scanSettings_;
    s.feeder = s.autoFeed = true;
    const int rc = RunScanner().acquire(this, s, [this](const QImage& p) { return LEAD1_Page(p); });
    if (rc && rc != scan::kDialogCancelled) fileInfoError(this, rc);
}

// Each acquired page opens a new window numbered by nTwainPages. It is filed only when Check1 is
// set, under sScanPage as its page. A declined replacement returns true without advancing, and a
// failure closes the window and returns false.
bool frmMain::LEAD1_Page(const QImage& page) {
    RunContext& r = run();
    ++nTwainPages;
    const QString pageText = r.sScanPage.trimmed();
    Viewer* v = NewViewer();
    v->InitTheForm(QStringLiteral("Twain Image ") + QString::number(nTwainPages));
    v->subWindow()->show();
    v->LEAD1->setBitmap(page);
    v->ViewSnap();
    if (!Check1->isChecked()) return true;
    const ImageDocument doc = CurrentDocument();
    // Filed only under a number and under its own page.
    if (doc.number.isEmpty() || CheckPageText(pageText) == PageFiling::TooHigh) {
        v->Unload();
        MsgBox(doc.number.isEmpty() ? QStringLiteral("The page was not filed: the document has no recording number.")
                                    : QStringLiteral("Page ") + pageText +
                                          QStringLiteral(" cannot be filed: page numbers go up to 9999."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("FileInfo Error"), this);
        return false;
    }
    DataControl* rows = DataImage();
    if (!rows) return false;
    const ScanTarget target = ScanTargetOf(r.sImagePath, r.sImageFolder, doc.number, pageText);
    const FilingOutcome out = FileScannedPage(r.cnData, *rows, doc, EntryWindowText("RBook"), page, target,
                                              [this](const QString& f) { return ReplaceAgreed(this, f); });
    if (out.kind == FilingOutcome::Declined) return true;   // the next page is offered the same number
    if (out.kind == FilingOutcome::Failed) {
        HideHourglass();
        v->Unload();
        MsgBox(out.error, MsgButtons::OK, MsgIcon::None, QStringLiteral("FileInfo Error"), this);
        return false;
    }
    // A row added for a document not yet saved is noted under the key for later renaming.
    if (out.added && doc.owner != doc.number) NoteEnteredRow(doc.owner, out.rowId);
    // The page counter advances numerically, so "12" becomes "13".
    r.sScanPage = QString::number(qint64(Val(r.sScanPage)) + 1);
    cngFlag();
    return true;
}

void frmMain::MenuScan_Click() {
    // Read-only users get nothing. The Image, View and Print menus are enabled here, since
    // ShowImageRows disables them when there are no rows.
    if (IsReadOnlyUser()) return;
    FrmScan* f = run().forms.get<FrmScan>();
    f->show();
    f->raise();
    for (QObject* c : {static_cast<QObject*>(MainImage), static_cast<QObject*>(MainView),
                       static_cast<QObject*>(MainPrint)})
        SetControlEnabled(c, true);
}

void frmMain::MenuADF_Click() {
    if (ImageRightsWithheld("MenuADF")) return;
    Check1->setChecked(true);
    if (EntryWindowText("TextPages").isEmpty()) {
        MsgBox(QStringLiteral("Please enter the number of pages"), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        if (QWidget* e = run().forms.find<MTFORM1>())
            if (auto* w = qobject_cast<QWidget*>(FindControl(e, QStringLiteral("TextPages")))) w->setFocus();
        return;
    }
    ScanSettings& s = scanSettings_;
    // The settings are reset to their defaults with resolution 250, dropping the feeder flags left
    // by FileAcquire_Click. Pages are filed from RPage upward.
    s = ScanSettings();
    s.resolution = 250;
    run().sScanPage = QString::number(qint64(Val(EntryWindowText("RPage"))));
    const int rc = RunScanner().acquire(this, s, [this](const QImage& p) { return LEAD1_Page(p); });
    // Any non-zero result, including a cancel, gets this message. The session is then closed and
    // the rows reloaded so the last filed row is shown.
    if (rc) MsgBox(QStringLiteral("TWAIN device was not ready"), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
    RunScanner().closeSession();
    ReloadRows(Reload::Scan);
    SetBrowsing();
}

namespace {
// The page part of the hidden buttons' names: five characters when the box
// ends in a capital letter, else four.
QString hiddenPagePart(const QString& box) {
    // The test uses the untrimmed last character, so a trailing space takes the PaddedPage branch.
    // For "12A", "0000012A" keeps its right five characters, giving "0012A".
    const bool letter = !box.isEmpty() && box.back() >= 'A' && box.back() <= 'Z';
    return letter ? (QStringLiteral("00000") + box.trimmed()).right(5) : PaddedPage(box);
}
}  // namespace

// Saves the active image window's page as N under the image root and records
// N in the current row. False when it ends the command.
static bool saveIntoCurrentRow(frmMain* screen, const QString& name) {
    Viewer* v = screen->ActiveViewer();
    DataControl* rows = screen->DataImage();
    const QString file = StoreFilePath(run().sImagePath, name);
    // Returns false when there is no active page or row control, or when the name leaves the image
    // root; also when replacement is refused, the write fails or the row update fails.
    if (!v || !v->LEAD1->hasBitmap() || !rows || file.isEmpty()) return false;
    if (QFileInfo::exists(file) && !ReplaceAgreed(screen, file)) return false;
    // The dialog control prepared as Save prepares it, not shown; the page is
    // one-bit Group 4 with the quality factor and stamp of the last Save.
    screen->LEADDlg1.filter = QStringLiteral("All Files|*.*");
    screen->LEADDlg1.title = QStringLiteral("Save File");
    screen->LEADDlg1.fileName = screen->StatFileName->text();
    const int rc = WriteCheckedPage(file, v->LEAD1->bitmap(), screen->LEADDlg1.save);
    if (rc) {
        // Nothing names a page that was not written.
        MsgBox(QStringLiteral("Error '") + QString::number(rc) + QStringLiteral(", ") + frmMain::DecodeError(rc) +
                   QStringLiteral("' was generated."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("SaveFile Error"), screen);
        return false;
    }
    try {
        // At the end of the rows the file is written but no row records it, and the function still
        // returns true.
        if (!rows->eof()) rows->updateValue(rows->currentIndex(), QStringLiteral("Image"), name);
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("'") + QString::number(e.number()) + QStringLiteral("' - ") + e.description() + '.',
               MsgButtons::OK, MsgIcon::None, QStringLiteral("SaveFile Error"), screen);
        return false;
    }
    return true;
}

void frmMain::command2_Click() {
    if (ImageRightsWithheld("command2")) return;
    // With no page number nothing is saved.
    if (TextPage->text().trimmed().isEmpty()) return;
    saveIntoCurrentRow(this, CurrentDocument().number + '-' + hiddenPagePart(TextPage->text()) + QStringLiteral(".tif"));
}

void frmMain::command1_Click() {
    if (ImageRightsWithheld("command1")) return;
    Check1->setChecked(false);
    // Pages from this scan are only shown, because Check1 is cleared. A scanner error is reported,
    // but the attach question still follows. Answering No closes the session.
    const int rc = RunScanner().acquire(this, scanSettings_, [this](const QImage& p) { return LEAD1_Page(p); });
    if (rc) fileInfoError(this, rc);
    if (TextPage->text().trimmed().isEmpty()) return;
    const QString name = CurrentDocument().number + '-' + hiddenPagePart(TextPage->text()) + QStringLiteral(".tif");
    if (MsgBox(QStringLiteral("Attach ") + name + QStringLiteral(" ?"), MsgButtons::YesNo, MsgIcon::None, std::nullopt,
               this) != MsgResult::Yes) {
        RunScanner().closeSession();
        return;
    }
    saveIntoCurrentRow(this, name);
}

void frmMain::Command3_Click() {
    if (ImageRightsWithheld("Command3")) return;
    // The page to continue from is the highest numeric page in the entry window's book, with ties
    // broken by the newest row. For a last page of "0041" the next page is 42.
    const QString book = EntryWindowText("RBook");
    const QVariant last = run().cnData.scalar(
        QStringLiteral("SELECT Page FROM image WHERE Book = ? ORDER BY val(page) DESC, rowid DESC LIMIT 1"), {book});
    if (last.isNull()) return;   // nothing to continue from
    const QString next = QString::number(qint64(Val(last.toString())) + 1);
    Message q;
    q.title = kAppTitle;
    q.text = QStringLiteral("Do you want to Save Image as Page: ") + next;
    q.buttons = MsgButtons::YesNo;
    q.defaultButton = 1;
    if (run().dialogs->message(this, q) != MsgResult::Yes) return;
    CMDImageDel->hide();
    CMDImageSaveEdit->hide();
    CMDImageSaveAdd->show();
    TextImage->clear();
    TextBook->setText(book);
    TextPage->setText(PaddedPage(next));
    DataControl* rows = DataImage();
    if (!rows) return;
    try {
        const ImageDocument doc = CurrentDocument();
        const qint64 id = AddImageRow(*rows, doc, {book, TextPage->text(), QString()});
        if (doc.owner != doc.number) NoteEnteredRow(doc.owner, id);
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The image row was not saved: ") + e.description(), MsgButtons::OK, MsgIcon::Exclamation,
               std::nullopt, this);
        return;
    }
    // The Scan reload goes to the last row in Book/Page order, and saveIntoCurrentRow later writes
    // into that row.
    ReloadRows(Reload::Scan);
    CMDImageSaveAdd->hide();
    ImageCancel->hide();
    CMDImageDel->show();
    Check1->setChecked(false);
    const int rc = RunScanner().acquire(this, scanSettings_, [this](const QImage& p) { return LEAD1_Page(p); });
    if (rc) fileInfoError(this, rc);
    // Unlike command1 and command2, this name always uses PaddedPage for the page part.
    const QString name = CurrentDocument().number + '-' + PaddedPage(TextPage->text()) + QStringLiteral(".tif");
    if (MsgBox(QStringLiteral("Attach ") + name + QStringLiteral(" ?"), MsgButtons::YesNo, MsgIcon::None, std::nullopt,
               this) != MsgResult::Yes) {
        RunScanner().closeSession();
        return;
    }
    // The session is closed when the user answers No or when the page was saved.
    if (saveIntoCurrentRow(this, name)) RunScanner().closeSession();
}

// ---------------------------------------------------------------- ISIS

namespace {
// Shows the source label, the error number and its decoded text.
void failureReport(QWidget* parent, const QString& source, int n) {
    MsgBox(source + ' ' + QString::number(n) + '\r' + frmMain::DecodeError(n), MsgButtons::OK, MsgIcon::None,
           std::nullopt, parent);
}
}  // namespace

void frmMain::FileISISSelect_Click() {
    const int rc = RunScanner().selectSource(this);
    // Both the dialog cancel code and the ISIS cancel code end the command silently.
    if (rc == 0 || rc == scan::kDialogCancelled || rc == scan::kIsisCancelled) return;
    failureReport(this, QStringLiteral("LEADISIS1"), rc);
}

void frmMain::FileISISAcquire_Click() {
    Scanner& s = RunScanner();
    ShowHourglass();
    QImage page;
    int rc = s.openDriver();
    if (rc == 0) {
        rc = s.acquireOne(this, page);
        // The driver is released after any attempt that opened it, whether the attempt succeeded
        // or failed.
        s.releaseDriver();
    }
    HideHourglass();
    if (rc == scan::kIsisCancelled) return;
    if (rc) {
        MsgBox(QStringLiteral("Error ") + QString::number(rc) + QStringLiteral("during ISIS Scan!"), MsgButtons::OK,
               MsgIcon::None, std::nullopt, this);
        return;
    }
    // The scanned page opens in a new window numbered by nIsisPages and becomes the active window.
    ++nIsisPages;
    Viewer* v = NewViewer();
    v->InitTheForm(QStringLiteral("ISIS Image ") + QString::number(nIsisPages));
    v->subWindow()->show();
    mdi_->setActiveSubWindow(v->subWindow());
    v->LEAD1->setBitmap(page);
    v->ViewSnap();
}

void frmMain::FileISISAcquireMulti_Click() {
    FileDialogSpec spec;
    spec.title = QStringLiteral("Select Base FileName");
    spec.filter = QStringLiteral("All Files|*.*");
    const QString base = run().dialogs->saveFile(this, spec);
    if (base.isEmpty()) return;   // cancelled
    // One multi-page file, or a file per page.
    const MsgResult multi = MsgBox(QStringLiteral("Save all pages in one multi-page file?"), MsgButtons::YesNoCancel,
                                   MsgIcon::Question, QStringLiteral("Select Base FileName"), this);
    // Cancel at this question ends the command; Yes asks the ISIS status dialog for one multi-page
    // file, No for one file per page.
    if (multi == MsgResult::Cancel) return;
    ISISStatus dlg(base, 29, multi == MsgResult::Yes, this);
    dlg.exec();
}

}  // namespace orv
