// The image screen's row commands: Add, Save, update, Delete, Cancel, the
// change mark, Browse and Attach, and its part of being opened from the
// entry window.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "core/AppWindows.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/MTFORM1.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"

namespace orv {

namespace {

// Looks the named control up inside the given window and returns a line edit's text or a combo
// box's current text; any other kind of control gives an empty string.
QString boxText(QWidget* window, const char* name) {
    QObject* c = FindControl(window, QLatin1String(name));
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
    if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentText();
    return {};
}

void fieldInto(QLineEdit* box, const QVariant& v) {
    // A Null column leaves the box as it was.
    if (!v.isNull()) box->setText(v.toString());
}

// The Save, update and Attach commands all use this message, with %1 as the image root and %2 as
// the rejected name; each \r starts a new line in the box.
const QString kImageNameOutside =
    QStringLiteral("The image name must name a file inside the image folder %1:\r%2\rNothing was saved.");

}  // namespace

// The entry window is taken from the run's form registry and may be absent, so every caller checks
// the result for null.
MTFORM1* frmMain::entry() const { return run().forms.find<MTFORM1>(); }

// Returns null when there is no entry window; otherwise it returns that window's row control,
// bound if needed to the current document's owner in page order.
DataControl* frmMain::DataImage() const {
    MTFORM1* e = entry();
    if (!e) return nullptr;
    DataControl* d = e->DataImage;
    // Rows are written through it: a source that cannot take them (none
    // chosen yet) becomes the document's rows.
    if (d->table().isEmpty() && d->database())
        d->setRecordSource(ImageRowsSource(ImageOrder::Page), {CurrentDocument().owner});
    return d;
}

// The number is the entry window's trimmed TextRNumber. The owner is the entry key while the
// record is new, otherwise the number. Rows added before the first save are therefore held under
// the key; for a new record with key K and number 123, owner is K. RenameEnteredPages later moves
// such rows to the number.
ImageDocument frmMain::CurrentDocument() const {
    ImageDocument d;
    MTFORM1* e = entry();
    if (!e) return d;
    d.number = boxText(e, "TextRNumber").trimmed();
    d.owner = e->recordState() == kStateNew ? e->entryKey() : d.number;
    d.instrument = boxText(e, "ListType");
    return d;
}

// True when the rights table withholds this command on the image screen; each guarded command
// checks it first and returns without a message.
bool frmMain::ImageRightsWithheld(const char* control) {
    return CommandWithheld(RightsWindow::ImageScreen, QLatin1String(control));
}

// Does nothing when there are no rows or the cursor is past the end. Null columns keep the box's
// old text, so a box can still show the previous row's value.
void frmMain::ShowRowBoxes() {
    DataControl* d = DataImage();
    if (!d || d->eof()) return;
    fieldInto(TextImage, d->field(QStringLiteral("Image")));
    fieldInto(TextBook, d->field(QStringLiteral("Book")));
    fieldInto(TextPage, d->field(QStringLiteral("Page")));
}

// Rebinds the rows to the document and places the cursor according to why it was called. Cancel
// switches to Book/Page order without re-reading. Scan re-reads in Book/Page order, and the others
// re-read in page order. A failed re-read is ignored and keeps the rows already held.
void frmMain::ReloadRows(Reload how) {
    DataControl* d = DataImage();
    if (!d) return;
    const ImageDocument doc = CurrentDocument();
    if (how == Reload::Cancel) {
        // The new order takes effect at the next re-read.
        d->setRecordSource(ImageRowsSource(ImageOrder::BookPage), {doc.owner});
        d->moveFirst();
    } else {
        d->setRecordSource(ImageRowsSource(how == Reload::Scan ? ImageOrder::BookPage : ImageOrder::Page), {doc.owner});
        try {
            d->refresh();
        } catch (const DbError&) {
        }
        // Save and Scan put the cursor on the last row, at index rowCount - 1 (which is -1 when
        // there are no rows). The other reasons start from the first row.
        if (how == Reload::Save || how == Reload::Scan) d->setCurrentIndex(d->rowCount() - 1);
        else d->moveFirst();
    }
    ShowRowBoxes();
    const int n = d->rowCount();
    LabelImageTotal->setText(QString::number(n));
    // Starts at 1 and is corrected to 0 just below when there are no rows.
    LabelImageCnt->setText(QStringLiteral("1"));
    if (d->eof()) {
        LabelImageCnt->setText(QStringLiteral("0"));
        ScrollImage->setRange(0, 0);
        // The open pages are closed and the Image and Page boxes cleared only when a delete
        // removes the last row; the Book box keeps its text.
        if (how == Reload::Delete) {
            CloseAllViewers();
            TextImage->clear();
            TextPage->clear();
        }
    } else {
        ScrollImage->setRange(1, n);
    }
    // ScrollImage_Change moves the cursor by the scroll value minus the counter label. With the
    // label at 1 and the value at the minimum 1, the move is 0 and the cursor stays on the first
    // row.
    ScrollImage->setValue(ScrollImage->minimum());
    // For Save and Scan the label is set to n before the value is set to n. For 5 rows, the label
    // is "5", the value is 5 and the move is 0, so the cursor stays on the last row chosen above.
    if (how != Reload::Save && how != Reload::Scan) return;
    LabelImageTotal->setText(QString::number(n));
    if (d->eof()) {
        LabelImageCnt->setText(QStringLiteral("0"));
        ScrollImage->setRange(0, 0);
    } else {
        ScrollImage->setRange(1, n);
        LabelImageCnt->setText(QString::number(ScrollImage->maximum()));
    }
    ScrollImage->setValue(ScrollImage->maximum());
}

// After a scan the rows are re-read in Book/Page order and the last one is shown.
void frmMain::ShowScannedRows() { ReloadRows(Reload::Scan); }

// Puts the buttons back in their browsing state: save-edit and delete are shown, add-save and
// cancel are hidden.
void frmMain::SetBrowsing() {
    CMDImageSaveAdd->hide();
    ImageCancel->hide();
    CMDImageSaveEdit->show();
    CMDImageDel->show();
}

// Marks the document's images as changed under its number. A database error is ignored, so a
// failed mark never undoes a row that was already written.
void frmMain::cngFlag() {
    try {
        MarkImagesChanged(run().cnData, CurrentDocument().number);
    } catch (const DbError&) {
    }
}

// Only prepares the boxes and buttons for a new row; nothing is written until
// CMDImageSaveAdd_Click. The book is preset from the entry window's RBook.
void frmMain::CMDImageAdd_Click() {
    if (ImageRightsWithheld("CMDImageAdd")) return;
    TextImage->clear();
    TextPage->clear();
    if (MTFORM1* e = entry()) TextBook->setText(boxText(e, "RBook"));
    CMDImageDel->hide();
    CMDImageSaveEdit->hide();
    CMDImageSaveAdd->show();
    ImageCancel->show();
}

void frmMain::CMDImageSaveAdd_Click() {
    if (ImageRightsWithheld("CMDImageSaveAdd")) return;
    // A book is required. An empty image name is allowed, but a non-empty one must resolve under
    // the image root, which StoreFilePath shows by returning a non-empty path.
    if (TextBook->text().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter a Valid Book,Page"), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        TextPage->setFocus();
        return;
    }
    const QString image = TextImage->text();
    if (!image.isEmpty() && StoreFilePath(run().sImagePath, image).isEmpty()) {
        MsgBox(kImageNameOutside.arg(run().sImagePath, image), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    DataControl* d = DataImage();
    if (!d) return;
    try {
        AddImageRow(*d, CurrentDocument(), {TextBook->text(), TextPage->text(), image});
    } catch (const DbError& e) {
        // Nothing was stored: the clerk stays with the row being added.
        MsgBox(QStringLiteral("The image row was not saved: ") + e.description(), MsgButtons::OK, MsgIcon::Exclamation,
               std::nullopt, this);
        return;
    }
    // The rows are reloaded first, so the new row is current before the buttons return to browsing
    // and the change mark is written.
    ReloadRows(Reload::Save);
    SetBrowsing();
    cngFlag();
}

// Unlike the add command, this one does not require a book. The boxes are not reloaded after the
// update, so they keep the edited text. The change mark is written even when there is no row
// control.
void frmMain::CMDImageSaveEdit_Click() {
    if (ImageRightsWithheld("CMDImageSaveEdit")) return;
    const QString image = TextImage->text();
    if (!image.isEmpty() && StoreFilePath(run().sImagePath, image).isEmpty()) {
        MsgBox(kImageNameOutside.arg(run().sImagePath, image), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    if (DataControl* d = DataImage()) {
        try {
            UpdateImageRow(*d, CurrentDocument(), {TextBook->text(), TextPage->text(), image});
        } catch (const DbError& e) {
            MsgBox(QStringLiteral("The image row was not updated: ") + e.description(), MsgButtons::OK,
                   MsgIcon::Exclamation, std::nullopt, this);
            return;
        }
    }
    cngFlag();
}

void frmMain::CMDImageDel_Click() {
    if (ImageRightsWithheld("CMDImageDel")) return;
    // The confirmation comes before the check for rows, so it is asked even when nothing is left
    // to delete.
    if (MsgBox(QStringLiteral("Are you sure you want to delete this record?"), MsgButtons::OKCancel, MsgIcon::None,
               std::nullopt, this) != MsgResult::OK)
        return;
    DataControl* d = DataImage();
    if (!d || d->eof()) {
        MsgBox(QStringLiteral("There are no more records to delete!"), MsgButtons::OKCancel, MsgIcon::None, std::nullopt,
               this);
        return;
    }
    try {
        d->deleteRow(d->currentIndex());
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The image row was not deleted: ") + e.description(), MsgButtons::OK,
               MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    // The Delete reload goes to the first row; when the last row was removed, it closes the open
    // pages and clears the boxes.
    ReloadRows(Reload::Delete);
}

void frmMain::ImageCancel_Click() {
    ImageCancel->hide();
    CMDImageDel->show();
    // The Cancel reload changes the order to Book/Page and moves to the first row without
    // re-reading.
    ReloadRows(Reload::Cancel);
    CMDImageSaveAdd->hide();
    CMDImageSaveEdit->show();
    CMDImageAdd->show();
}

// Only fills the Image box with the chosen file. Nothing is saved until one of the save commands
// runs, which then requires the name to lie under the image root.
void frmMain::Command5_Click() {
    if (ImageRightsWithheld("Command5")) return;
    FileDialogSpec spec;
    spec.title = QStringLiteral("Image");
    spec.filter = QStringLiteral("Image Files|*.tif;|ALL|*.*|");
    spec.initialDir = run().sImagePath;
    spec.mustExist = true;
    const QString chosen = run().dialogs->openFile(this, spec);
    // A cancelled dialog leaves the box as it was.
    if (!chosen.isEmpty()) TextImage->setText(chosen);
}

void frmMain::Command6_Click() {
    if (ImageRightsWithheld("Command6")) return;
    if (TextPage->text().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter a Valid Page"), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        TextPage->setFocus();
        return;
    }
    RunContext& r = run();
    const ImageDocument doc = CurrentDocument();
    // The stored name is built from the image folder, the document number and the page. It must
    // resolve under the image root, or nothing is moved.
    const QString store = StoreName(r.sImageFolder, doc.number, TextPage->text());
    const QString target = StoreFilePath(r.sImagePath, store);
    if (target.isEmpty()) {
        MsgBox(kImageNameOutside.arg(r.sImagePath, store), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    const QString source = TextImage->text();
    // When the Image box already names the target file itself, the move is skipped. Replacement is
    // still asked whenever the target exists.
    const bool same = QFileInfo(source).isFile() && QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath();
    if (QFileInfo::exists(target) && !ReplaceAgreed(this, target)) return;
    if (!same) {
        const MoveOutcome moved = MovePageFile(source, target);
        if (!moved.ok) {
            MsgBox(moved.error + QStringLiteral("\rThe page was not attached."), MsgButtons::OK, MsgIcon::Exclamation,
                   std::nullopt, this);
            return;
        }
    }
    DataControl* d = DataImage();
    if (!d) return;
    try {
        // The row records the stored name, not the full path. For a document not yet saved (owner
        // differs from number), the row id is remembered under the key so it can be renamed later.
        const qint64 id = AddImageRow(*d, doc, {TextBook->text(), TextPage->text(), store});
        if (doc.owner != doc.number) entered_->rowsByKey[doc.owner] << id;
    } catch (const DbError& e) {
        // By this point the file has already been moved, so the message tells where it now lies.
        MsgBox(QStringLiteral("The page file is now ") + target + QStringLiteral(", but its image row was not saved: ") +
                   e.description(),
               MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    ReloadRows(Reload::Save);
    SetBrowsing();
    cngFlag();
}

// Used when the screen is opened from the entry window. It shows and raises the screen, goes to
// the first row, resets the counter and range, and enables or disables controls for the user's
// rights.
void frmMain::ShowImageRows() {
    DataControl* d = DataImage();
    if (!d) return;
    if (!isVisible()) show();
    raise();
    const int n = d->rowCount();
    if (n > 0) {
        d->moveFirst();
        fieldInto(TextImage, d->field(QStringLiteral("Image")));
    } else {
        TextImage->clear();
        TextBook->clear();
        TextPage->clear();
        for (QObject* c : {static_cast<QObject*>(MainImage), static_cast<QObject*>(MainView),
                           static_cast<QObject*>(MainPrint)})
            SetControlEnabled(c, false);
    }
    ImageCancel->hide();
    CMDImageDel->show();
    LabelImageTotal->setText(QString::number(n));
    LabelImageCnt->setText(n > 0 ? QStringLiteral("1") : QStringLiteral("0"));
    const int before = ScrollImage->value();
    ScrollImage->setRange(n > 0 ? 1 : 0, n);
    // setRange can clamp the old value into the new range; moved records whether that clamping
    // already changed the value.
    const bool moved = before != ScrollImage->value();
    ScrollImage->setValue(ScrollImage->minimum());
    // The first row's page is shown also when the navigator stood there already.
    if (!moved && before == ScrollImage->value() && n > 0) ScrollImage_Change();
    // A read-only user loses every editing control. Otherwise only the listed controls are
    // enabled, so View and Image return even with no rows, while Print, save-edit, Browse and
    // Attach keep their present state.
    const bool readOnly = IsReadOnlyUser();
    if (readOnly) {
        for (QObject* c : {static_cast<QObject*>(MainFile), static_cast<QObject*>(MainEdit),
                           static_cast<QObject*>(MenuScan), static_cast<QObject*>(CMDImageAdd),
                           static_cast<QObject*>(CMDImageDel), static_cast<QObject*>(CMDImageSaveAdd),
                           static_cast<QObject*>(CMDImageSaveEdit), static_cast<QObject*>(Command5),
                           static_cast<QObject*>(Command6)})
            SetControlEnabled(c, false);
    } else {
        for (QObject* c : {static_cast<QObject*>(MainFile), static_cast<QObject*>(MainEdit),
                           static_cast<QObject*>(MainView), static_cast<QObject*>(MainImage),
                           static_cast<QObject*>(MainWindow), static_cast<QObject*>(MenuScan),
                           static_cast<QObject*>(CMDImageAdd), static_cast<QObject*>(CMDImageDel),
                           static_cast<QObject*>(CMDImageSaveAdd)})
            SetControlEnabled(c, true);
    }
}

// Takes the rows noted under the key out of the list before renaming them, so they are not tried
// again even when renaming fails. A database error becomes one entry in the failure list, and
// every failure is named in a single message.
void frmMain::RenameEnteredPages(EnteredPages& entered, QWidget* owner, const QString& key, const QString& number) {
    const QList<qint64> rows = entered.rowsByKey.take(key);
    if (rows.isEmpty()) return;
    QStringList failed;
    try {
        failed = RenameSavedPages(run().cnData, rows, number, run().sImagePath);
    } catch (const DbError& e) {
        failed << e.description();
    }
    if (failed.isEmpty()) return;
    MsgBox(QStringLiteral("The document was saved as ") + number +
               QStringLiteral(", but these page files keep the number they were attached under:\r") + failed.join('\r'),
           MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, owner);
}

}  // namespace orv
