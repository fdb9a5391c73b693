// The image screen driven offscreen beside the real entry window: opening a
// document's images, Attach, Save, Delete, the Zoom command, the navigator,
// CheckZoom, the windows' registry and closing while busy.
#include <QComboBox>
#include <QEventLoop>
#include <QListWidget>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

#include "core/AppWindows.h"
#include "entry/EntryFixture.h"
#include "imaging/ImageRows.h"
#include "imaging/ImagingWindows.h"
#include "imaging/TiffSamples.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "core/Settings.h"
#include "platform/Screen.h"
#include "platform/imaging/ImageFiles.h"

namespace orv::test {

// Registers the imaging windows and loads the entry window. screen stays null until openDocument()
// finds the image screen.
class ImageScreen : public EntryFixture {
protected:
    frmMain* screen = nullptr;
    QString number = QStringLiteral("012345");

    ImageScreen() {
        RegisterImagingWindows();
        loadEntry();
    }

    QString store(const QString& name) { return t.ctx().sImagePath + "/2026/" + name; }
    QString scans() const { return t.path("scans"); }
    // A page scanned elsewhere, waiting to be attached.
    QString scanned(const QString& name, int w = 400, int h = 500, int seed = 0) {
        QDir().mkpath(scans());
        const QString p = scans() + '/' + name;
        WriteG4Pages(p, {MakePage(w, h, seed)});
        return p;
    }
    // Opens the image screen on a saved document, as the Image command does.
    void openDocument(const QString& cngSent = QString()) {
        t.db().exec("INSERT INTO document (RNumber, Type, RBook, CngSent) VALUES (?, 'WD', '12', ?)", {number, cngSent});
        type(ctl<QLineEdit>("TextRNumber"), number);
        form->DataImage->setRecordSource(QStringLiteral("SELECT * FROM image WHERE RNumber = ? ORDER BY Image;"),
                                         {number});
        form->DataImage->refresh();
        appWindows().imageScreen();
        appWindows().showImageRows();
        screen = run().forms.find<frmMain>();
        ASSERT_NE(screen, nullptr);
    }
    // A row with its page file in the store.
    void storedPage(const QString& page, int w = 300, int h = 400) {
        // The file name comes from StoreName for 2026 and the page, and the page number seeds its
        // content, so pages of one document differ.
        const QString name = StoreName("2026", number, page);
        WriteG4Pages(StoreFilePath(t.ctx().sImagePath, name), {MakePage(w, h, page.toInt())});
        t.db().exec("INSERT INTO image (RNumber, Book, Page, Image) VALUES (?, '12', ?, ?)", {number, page, name});
    }
    void attach(const QString& file, const QString& page) {
        screen->TextImage->setText(file);
        screen->TextPage->setText(page);
        // Command6 is the Attach button.
        screen->Command6->click();
    }
    int rows() { return sql("SELECT count(*) FROM image WHERE RNumber = ?", {number}).toInt(); }
    // Shows the current row and the total as "current/total".
    QString counter() const { return screen->LabelImageCnt->text() + '/' + screen->LabelImageTotal->text(); }
};

TEST_F(ImageScreen, AClerkAttachesTwoPagesMovesThroughThemZoomsAndDeletesOne) {
    // Opening with change mark "S" lets the test see Attach turn it into "C".
    openDocument("S");
    EXPECT_EQ(counter(), "0/0");
    EXPECT_EQ(screen->nKidCount, 0);

    // Browse picks the file; Attach moves it into the store under the document's name.
    t.dialogs().answerFile(scanned("a.tif"));
    screen->Command5->click();
    EXPECT_EQ(t.dialogs().records().last().file.title, "Image");
    EXPECT_EQ(t.dialogs().records().last().file.filter, "Image Files|*.tif;|ALL|*.*|");
    screen->TextBook->setText("12");
    screen->TextPage->setText("7");
    screen->Command6->click();
    EXPECT_TRUE(QFileInfo::exists(store("012345-0007.tif")));
    EXPECT_FALSE(QFileInfo::exists(scans() + "/a.tif"));
    EXPECT_EQ(sql("SELECT Page || '|' || Image || '|' || Book FROM image WHERE RNumber = ?", {number}),
              "7|2026\\012345-0007.tif|12");
    EXPECT_EQ(sql("SELECT CngSent FROM document WHERE RNumber = ?", {number}), "C");
    EXPECT_EQ(counter(), "1/1");
    ASSERT_EQ(screen->nKidCount, 1);

    // The page text "10" sorts before "7", so "7" is the last row, and Attach ends on the last
    // row.
    attach(scanned("b.tif", 500, 600, 2), "10");
    EXPECT_EQ(rows(), 2);
    // Page text order: "10" before "7"; Attach ends on the last row.
    EXPECT_EQ(counter(), "2/2");
    EXPECT_EQ(screen->TextPage->text(), "7");

    // The navigator: one viewer, the row's page reduced to the Zoom box's 5 %.
    screen->ScrollImage->setValue(1);
    EXPECT_EQ(screen->TextPage->text(), "10");
    EXPECT_EQ(screen->LabelImageCnt->text(), "1");
    ASSERT_EQ(screen->nKidCount, 1);
    Viewer* v = screen->ActiveViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), store("012345-0010.tif"));
    EXPECT_EQ(v->LEAD1->bitmapWidth(), 25);
    EXPECT_EQ(v->LEAD1->bitmapHeight(), 30);
    EXPECT_EQ(v->LEAD1->bitmapBits(), 8);
    EXPECT_TRUE(v->subWindow()->isMaximized());
    EXPECT_EQ(screen->nZoomPercent, 5);

    // Zoom at 50 %.
    screen->Zoom->setEditText("50");
    // Command4 applies the Zoom box: 500 at 50 % gives 250.
    screen->Command4->click();
    v = screen->ActiveViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->LEAD1->bitmapWidth(), 250);
    EXPECT_EQ(screen->nZoomPercent, 50);

    // Delete the row shown; the other stays, its file with it.
    t.dialogs().answer(MsgResult::OK);
    screen->CMDImageDel->click();
    EXPECT_EQ(t.dialogs().texts().last(), "Are you sure you want to delete this record?");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(counter(), "1/1");
    EXPECT_TRUE(QFileInfo::exists(store("012345-0010.tif")));
}

TEST_F(ImageScreen, ZoomReducesTheLetterPageToHalfAndRefusesMoreThanAHundred) {
    // A 2550 × 3300 page; 50 % gives 1275 × 1650.
    storedPage("1", 2550, 3300);
    openDocument();
    struct Case {
        const char* zoom;
        int width, height;
        qint64 percent;
        const char* message;
    } cases[] = {
        {"50", 1275, 1650, 50, nullptr},
        {"100", 2550, 3300, 100, nullptr},
        {"150", 2550, 3300, 100, "Zoom cannot exceed 100%.  Please choose a smaller zoom."},
        {"abc", 2550, 3300, 100, nullptr},
    };
    // The cases run in order on one screen. "150" is refused with an information message, and for
    // "150" and "abc" both the page and nZoomPercent stay as the "100" case left them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        t.dialogs().clear();
        if (c.message) t.dialogs().answer(MsgResult::OK);
        screen->Zoom->setEditText(c.zoom);
        screen->Command4->click();
        ASSERT_EQ(screen->nKidCount, 1);
        Viewer* v = screen->ActiveViewer();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->LEAD1->bitmapWidth(), c.width);
        EXPECT_EQ(v->LEAD1->bitmapHeight(), c.height);
        EXPECT_EQ(v->LEAD1->bitmapBits(), 8);
        EXPECT_EQ(screen->nZoomPercent, c.percent);
        EXPECT_EQ(t.dialogs().texts(), c.message ? QStringList{c.message} : QStringList{});
        if (c.message) EXPECT_EQ(t.dialogs().messages().last().icon, MsgIcon::Information);
    }
}

TEST_F(ImageScreen, TheZoomBoxStartsFromTheOptionOrFive) {
    // With no IMAGEZOOM option the box starts at 5. A screen opened after the option is set to 40
    // starts at 40.
    t.db().exec("DELETE FROM options WHERE OptDesc = 'IMAGEZOOM'");
    openDocument();
    EXPECT_EQ(screen->Zoom->currentText(), "5");
    EXPECT_EQ(screen->nZoomPercent, 5);
    EXPECT_TRUE(screen->close());
    t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('IMAGEZOOM', '40')");
    auto* again = static_cast<frmMain*>(appWindows().imageScreen());
    EXPECT_EQ(again->Zoom->currentText(), "40");
    EXPECT_EQ(again->nZoomPercent, 40);
}

TEST_F(ImageScreen, AttachAsksBeforeReplacingNoByDefaultAndRefusesWhatItCannotDo) {
    openDocument();
    WriteG4Pages(store("012345-0003.tif"), {MakePage(50, 50)});
    const QString chosen = scanned("c.tif");

    // No (the default) to the replace question: nothing moves, nothing is written.
    t.dialogs().answer(MsgResult::No);
    attach(chosen, "3");
    const Message asked = t.dialogs().messages().last();
    EXPECT_EQ(asked.text, "Do you want to replace the existing file " + store("012345-0003.tif") + " ?");
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.defaultButton, 1);
    EXPECT_EQ(asked.icon, MsgIcon::None);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(rows(), 0);

    // An empty page, a missing file and a store name typed instead of a file are each refused with
    // one message, and no row is written.
    struct Case {
        const char* name;
        QString file, page;
        QString message;
    } cases[] = {
        {"empty page", chosen, "", "Please Enter a Valid Page"},
        {"a file that is not there", scans() + "/none.tif", "4", "The file to attach was not found: " + scans() + "/none.tif\rThe page was not attached."},
        {"a store name instead of a file", "2026\\012345-0003.tif", "5", "The file to attach was not found: 2026\\012345-0003.tif\rThe page was not attached."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.dialogs().clear();
        t.dialogs().answer(MsgResult::OK);
        attach(c.file, c.page);
        EXPECT_EQ(t.dialogs().texts(), QStringList{c.message});
        EXPECT_EQ(rows(), 0);
    }
    // Yes replaces the page.
    t.dialogs().clear();
    // Yes replaces the stored 50-wide page with the chosen scan, which is 400 wide (scanned()'s
    // default), and removes the scan.
    t.dialogs().answer(MsgResult::Yes);
    attach(chosen, "3");
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    imaging::FileInfo info;
    ASSERT_EQ(imaging::ReadFileInfo(store("012345-0003.tif"), 1, info), 0);
    EXPECT_EQ(info.width, 400);
}

TEST_F(ImageScreen, VisitorsMayNeitherBrowseNorAttachNorChangeRows) {
    // A read-only user sees every browse, attach and row button disabled. Calling the handlers
    // directly still writes no row and moves no file.
    run().sUserName = kReadOnlyUser;
    openDocument();
    for (QPushButton* b : {screen->Command5, screen->Command6, screen->CMDImageAdd, screen->CMDImageSaveAdd,
                           screen->CMDImageDel, screen->CMDImageSaveEdit})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Reached without the buttons, the commands refuse all the same.
    const QString chosen = scanned("v.tif");
    screen->TextBook->setText("12");
    attach(chosen, "1");
    screen->Command5_Click();
    screen->CMDImageSaveAdd_Click();
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(QFileInfo::exists(chosen));
}

TEST_F(ImageScreen, SaveAndUpdateRefuseANameOutsideTheImageRootAndAnEmptyBook) {
    openDocument();
    // Add takes the book from the entry window's book box, which is empty here, so saving is
    // refused with the book-and-page message.
    screen->CMDImageAdd->click();
    EXPECT_EQ(screen->TextBook->text(), "");   // the entry window's book box is empty
    t.dialogs().answer(MsgResult::OK);
    screen->CMDImageSaveAdd->click();
    EXPECT_EQ(t.dialogs().texts().last(), "Please Enter a Valid Book,Page");
    EXPECT_EQ(t.dialogs().messages().last().title, "");
    // Each name outside the image root is refused with a message. ImageCancel stays visible, which
    // shows the screen is still adding.
    for (const char* name : {"..\\..\\etc\\passwd", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        screen->TextBook->setText("12");
        screen->TextImage->setText(name);
        t.dialogs().answer(MsgResult::OK);
        screen->CMDImageSaveAdd->click();
        EXPECT_TRUE(t.dialogs().texts().last().contains("must name a file inside the image folder"));
        EXPECT_EQ(rows(), 0);
        EXPECT_TRUE(screen->ImageCancel->isVisibleTo(screen));   // still adding
    }
    // A name inside the root is recorded as typed; update changes the row.
    screen->TextImage->setText("2026\\012345-0001.tif");
    screen->TextPage->setText("1");
    screen->CMDImageSaveAdd->click();
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(screen->ImageCancel->isVisibleTo(screen));
    // An update to a name outside the root is refused, and the row keeps its earlier name.
    screen->TextImage->setText("..\\x.tif");
    t.dialogs().answer(MsgResult::OK);
    screen->CMDImageSaveEdit->click();
    EXPECT_EQ(sql("SELECT Image FROM image WHERE RNumber = ?", {number}), "2026\\012345-0001.tif");
}

TEST_F(ImageScreen, DeletingTheOnlyRowLeavesNothingShownAndTheBookKept) {
    storedPage("1");
    openDocument();
    ASSERT_EQ(screen->nKidCount, 1);
    EXPECT_EQ(screen->TextBook->text(), "12");
    // Deleting the only row clears the counter, the scroll range, the windows and the image and
    // page boxes, but keeps the book.
    t.dialogs().answer(MsgResult::OK);
    screen->CMDImageDel->click();
    EXPECT_EQ(counter(), "0/0");
    EXPECT_EQ(screen->ScrollImage->minimum(), 0);
    EXPECT_EQ(screen->ScrollImage->maximum(), 0);
    EXPECT_EQ(screen->nKidCount, 0);
    EXPECT_EQ(screen->TextImage->text(), "");
    EXPECT_EQ(screen->TextPage->text(), "");
    EXPECT_EQ(screen->TextBook->text(), "12");
    // With no row left, Delete asks and then says so.
    t.dialogs().answer(MsgResult::OK);
    t.dialogs().answer(MsgResult::OK);
    screen->CMDImageDel->click();
    EXPECT_EQ(t.dialogs().texts().last(), "There are no more records to delete!");
}

TEST_F(ImageScreen, NavigatorMovesRelativelyShowsRestrictedPagesSkipsMissingFilesAndStopsAtARefusal) {
    storedPage("1");
    storedPage("2");
    storedPage("3");
    // Row 4 names a file that is never written.
    t.db().exec("INSERT INTO image (RNumber, Book, Page, Image) VALUES (?, '12', '4', '2026\\012345-0004.tif')", {number});
    openDocument();
    EXPECT_EQ(screen->LabelImageCnt->text(), "1");
    // Scroll values are row positions counted from 1; the screen keeps one viewer while moving
    // between rows.
    screen->ScrollImage->setValue(3);
    EXPECT_EQ(screen->TextPage->text(), "3");
    EXPECT_EQ(screen->nKidCount, 1);
    screen->ScrollImage->setValue(2);
    EXPECT_EQ(screen->TextPage->text(), "2");
    EXPECT_EQ(screen->ActiveViewer()->windowTitle(), store("012345-0002.tif"));

    // A row whose file is missing: its boxes, no window, no message.
    screen->ScrollImage->setValue(4);
    EXPECT_EQ(screen->TextPage->text(), "4");
    EXPECT_EQ(screen->nKidCount, 0);

    // A view-restricted document shows the placeholder for pages that exist.
    WriteG4Pages(t.ctx().sDataPath + "/Restricted.tif", {MakePage(200, 100)});
    // While the document is view-restricted, the page is shown from the data folder's
    // Restricted.tif instead of the stored file.
    run().sRestricted = "YES";
    screen->ScrollImage->setValue(1);
    ASSERT_EQ(screen->nKidCount, 1);
    EXPECT_EQ(screen->ActiveViewer()->windowTitle(), t.ctx().sDataPath + "/Restricted.tif");
    run().sRestricted.clear();

    // An image window that refuses to close (an operation runs) ends the step at once.
    Viewer* open = screen->ActiveViewer();
    // While busy, the open viewer refuses to close, so the move to row 3 stops and the old viewer
    // stays.
    screen->bImageBusy = true;
    screen->ScrollImage->setValue(3);
    EXPECT_EQ(screen->nKidCount, 1);
    EXPECT_EQ(screen->ActiveViewer(), open);
    screen->bImageBusy = false;
}

TEST_F(ImageScreen, ATruncatedPageGivesLoadFileErrorAndLeavesNoWindow) {
    // The row and its truncated file exist before the screen opens, so the load error appears
    // while opening. It leaves no viewer and no counted window.
    t.db().exec("INSERT INTO image (RNumber, Book, Page, Image) VALUES (?, '12', '1', '2026\\012345-0001.tif')", {number});
    WriteTruncatedTiff(store("012345-0001.tif"));
    t.dialogs().answer(MsgResult::OK);
    openDocument();
    const Message m = t.dialogs().messages().value(0);
    EXPECT_EQ(m.title, "LoadFile Error");
    EXPECT_EQ(m.text, "The file '" + store("012345-0001.tif") + "' generated error '20007', Error reading file.");
    EXPECT_EQ(screen->nKidCount, 0);
    EXPECT_TRUE(screen->Viewers().isEmpty());
}

TEST_F(ImageScreen, CheckZoomAsksOnlyWhenThePageIsNotAtAHundred) {
    storedPage("1", 600, 800);
    openDocument();
    // At 100 % CheckZoom returns true without asking anything.
    screen->Zoom->setEditText("100");
    screen->Command4->click();
    EXPECT_TRUE(screen->CheckZoom());   // no question
    EXPECT_TRUE(t.dialogs().texts().isEmpty());

    screen->Zoom->setEditText("50");
    screen->Command4->click();
    ASSERT_EQ(screen->nZoomPercent, 50);
    // At 50 % the question is asked. Cancel returns false and leaves the page at 600 × 0.5 = 300.
    t.dialogs().answer(MsgResult::Cancel);
    EXPECT_FALSE(screen->CheckZoom());
    const Message asked = t.dialogs().messages().last();
    EXPECT_EQ(asked.text, "Image must be zoomed to 100% before continuing.  Any previous modifications to the image will be lost.");
    EXPECT_EQ(asked.title, "Orvandel AutoZoom");
    EXPECT_EQ(asked.icon, MsgIcon::Question);
    EXPECT_EQ(screen->ActiveViewer()->LEAD1->bitmapWidth(), 300);

    // OK sets the box to 100 and shows the page again at its full 600 width.
    t.dialogs().answer(MsgResult::OK);
    EXPECT_TRUE(screen->CheckZoom());
    EXPECT_EQ(screen->Zoom->currentText(), "100");
    EXPECT_EQ(screen->ActiveViewer()->LEAD1->bitmapWidth(), 600);
    EXPECT_EQ(screen->nZoomPercent, 100);
}

TEST_F(ImageScreen, TheNavigatorsReducedPageIsWhatCheckZoomSees) {
    storedPage("1", 600, 800);
    // 600 at the box's 5 % gives 30, and CheckZoom asks about that reduced page.
    openDocument();   // shown at the box's 5 %
    EXPECT_EQ(screen->ActiveViewer()->LEAD1->bitmapWidth(), 30);
    EXPECT_EQ(screen->nZoomPercent, 5);
    t.dialogs().answer(MsgResult::Cancel);
    EXPECT_FALSE(screen->CheckZoom());
    // No number in the box: the page at its size, and CheckZoom asks nothing.
    screen->Zoom->setEditText("x");
    screen->ScrollImage_Change();   // the row shown again
    EXPECT_EQ(screen->ActiveViewer()->LEAD1->bitmapWidth(), 600);
    EXPECT_TRUE(screen->CheckZoom());
}

TEST_F(ImageScreen, RegistryKeepsTheNewestWindowFirstAndCloseAllStopsAtARefusal) {
    openDocument();
    Viewer* a = screen->NewViewer();
    a->InitTheForm("A");
    Viewer* b = screen->NewViewer();
    b->InitTheForm(QString(200, 'B'));
    Viewer* c = screen->NewViewer();
    c->InitTheForm("C");
    ASSERT_EQ(screen->nKidCount, 3);
    // Handles are kept newest first and end with a 0 entry. BuildKidList joins the titles with
    // ';', and the 200-character title appears as 159 characters.
    EXPECT_EQ(screen->vKidWindows, (QList<qint64>{c->handle(), b->handle(), a->handle(), 0}));
    EXPECT_EQ(screen->BuildKidList(), "C;" + QString(159, 'B') + ";A");
    // a, the oldest window, is found at 2. An unknown handle gives 0.
    EXPECT_EQ(screen->FindKid(a->handle()), 2);
    EXPECT_EQ(screen->FindKid(999999), 0);
    // Unloading a window takes its handle out of the list and keeps the order of the rest.
    b->Unload();
    EXPECT_EQ(screen->vKidWindows, (QList<qint64>{c->handle(), a->handle(), 0}));

    // While busy, Close All stops at the first window that refuses and leaves both open. Once idle
    // it closes both and disables the MainView and MainWindow menus.
    screen->bImageBusy = true;
    screen->WindowCloseAll_Click();   // returns: the windows refuse
    EXPECT_EQ(screen->nKidCount, 2);
    screen->bImageBusy = false;
    screen->WindowCloseAll_Click();
    EXPECT_EQ(screen->nKidCount, 0);
    EXPECT_FALSE(screen->MainView->isEnabled());
    EXPECT_FALSE(screen->MainWindow->isEnabled());
}

TEST_F(ImageScreen, ACloseWhileBusyIsRefusedAndThePositionStoredAlsoForANameWithAnApostrophe) {
    // Window positions are stored under a name containing an apostrophe. Even though the close is
    // refused while busy, the left position in twips is stored.
    t.ctx().bUseWindowPos = true;
    t.ctx().sWinUser = "o'brien";
    openDocument();
    screen->move(30, 40);
    screen->bImageBusy = true;
    EXPECT_FALSE(screen->close());
    EXPECT_EQ(run().forms.find<frmMain>(), screen);
    EXPECT_EQ(GetPref("WP_PC1_o'brien_IL"), QString::number(Screen::twips(screen->x())));
    EXPECT_FALSE(GetPref("WP_PC1_o'brien_IH").isEmpty());
    screen->bImageBusy = false;
    EXPECT_TRUE(screen->close());
}

TEST_F(ImageScreen, PagesAttachedToANewDocumentFollowItsRowsToTheSavedNumber) {
    // The new document's images are attached under the number the entry window proposes, and the
    // rows carry the form's entry key.
    addDocument("12012026", "WD");
    appWindows().imageScreen();
    screen = run().forms.find<frmMain>();
    const QString proposed = ctl<QLineEdit>("TextRNumber")->text().trimmed();
    ASSERT_FALSE(proposed.isEmpty());
    screen->TextBook->setText("1");
    attach(scanned("n.tif"), "1");
    EXPECT_EQ(sql("SELECT RNumber FROM image"), form->entryKey());
    EXPECT_TRUE(QFileInfo::exists(store(proposed + "-0001.tif")));

    // Saved under another number: the rows and their file take it.
    const QString saved = "9" + proposed;
    type(ctl<QLineEdit>("TextRNumber"), saved);
    // Lenient dialogs let the save go ahead through whatever it asks. After the save under "9"
    // plus the proposed number, the row and its file both take the saved number.
    t.dialogs().setLenient(true);
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(sql("SELECT count(*) FROM document WHERE RNumber = ?", {saved}), "1");
    EXPECT_EQ(sql("SELECT RNumber || '|' || Image FROM image"), saved + "|2026\\" + saved + "-0001.tif");
    EXPECT_TRUE(QFileInfo::exists(store(saved + "-0001.tif")));
    EXPECT_FALSE(QFileInfo::exists(store(proposed + "-0001.tif")));
}

}  // namespace orv::test

namespace orv::test {

class ImageViewCommands : public ImageScreen {
protected:
    // Writes a three-page Group 4 file (200, 210 and 220 wide) as page 1's row, opens the screen
    // and returns the viewer it shows.
    Viewer* threePages() {
        const QString name = StoreName("2026", number, "1");
        WriteG4Pages(StoreFilePath(t.ctx().sImagePath, name),
                     {MakePage(200, 300, 1), MakePage(210, 310, 2), MakePage(220, 320, 3)});
        t.db().exec("INSERT INTO image (RNumber, Book, Page, Image) VALUES (?, '12', '1', ?)", {number, name});
        openDocument();
        return screen->ActiveViewer();
    }
    // Answers the next modal dialog from the event loop.
    void whenModal(std::function<void(QWidget*)> answer) {
        // singleShot(0) queues the answer to run once the command's modal dialog is spinning its
        // own event loop. It must therefore be set up before the command that opens the dialog. If
        // no modal widget is active at that moment, nothing happens.
        QTimer::singleShot(0, [answer] {
            if (QWidget* w = QApplication::activeModalWidget()) answer(w);
        });
    }
};

TEST_F(ImageViewCommands, PagesOfAMultiPageFileAndTheViewMenusRules) {
    Viewer* v = threePages();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->LEAD1->bitmapListCount(), 3);
    // MainView_Click updates the menu items for the page shown. On the first page FirstPage is
    // disabled; on the last page (index 2, 220 wide) ViewNextPage is.
    screen->MainView_Click();
    EXPECT_FALSE(screen->actionOf("FirstPage")->isEnabled());
    EXPECT_TRUE(screen->actionOf("LastPage")->isEnabled());
    screen->LastPage_Click();
    EXPECT_EQ(v->LEAD1->bitmapListIndex(), 2);
    EXPECT_EQ(v->LEAD1->bitmapWidth(), 220);
    screen->MainView_Click();
    EXPECT_TRUE(screen->actionOf("FirstPage")->isEnabled());
    EXPECT_FALSE(screen->actionOf("ViewNextPage")->isEnabled());
    screen->FirstPage_Click();
    EXPECT_EQ(v->LEAD1->bitmapListIndex(), 0);

    // Each view mode checks its own item only.
    struct Case {
        // Each case calls a view command through a member pointer. Exactly one of the four view
        // items must then be checked: its own.
        void (frmMain::*command)();
        const char* checked;
    } cases[] = {{&frmMain::ViewFit_Click, "ViewFit"},
                 {&frmMain::ViewStretch_Click, "ViewStretch"},
                 {&frmMain::ViewNormal_Click, "ViewNormal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked);
        (screen->*c.command)();
        for (const char* item : {"ViewNormal", "ViewZoom", "ViewFit", "ViewStretch"})
            EXPECT_EQ(screen->actionOf(item)->isChecked(), qstrcmp(item, c.checked) == 0) << item;
    }
}

TEST_F(ImageViewCommands, ZoomDialogPaintEffectsAndThePanWindow) {
    Viewer* v = threePages();
    ASSERT_NE(v, nullptr);
    // Typing 250 into the value box moves its scroll bar too. OK then sets the zoom to 250 % and
    // checks ViewZoom.
    whenModal([](QWidget* w) {
        auto* box = w->findChild<QLineEdit*>("GetValueBox");
        box->selectAll();
        QTest::keyClicks(box, "250");   // typed: the scroll bar follows
        w->findChild<QPushButton*>("OK")->click();
    });
    screen->ViewZoom_Click();
    EXPECT_EQ(v->LEAD1->zoomPercent(), 250);
    EXPECT_TRUE(screen->actionOf("ViewZoom")->isChecked());

    // Double-clicking row 554 chooses the effect; with row 3 giving 2003 below, the effect is
    // stored as the row plus 2000.
    whenModal([](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("FilterBox");
        list->setCurrentRow(554);
        emit list->itemDoubleClicked(list->currentItem());
    });
    screen->ViewPaintEffects_Click();
    EXPECT_EQ(v->LEAD1->paintEffect(), 2554);
    EXPECT_FALSE(screen->bImageBusy);

    // Each click toggles the pan window, and the viewer's flag and the control's visibility follow
    // it.
    screen->ViewPanWin_Click();
    EXPECT_TRUE(v->bPanWin);
    EXPECT_TRUE(v->LEAD1->panWinVisible());
    screen->ViewPanWin_Click();
    EXPECT_FALSE(v->bPanWin);
    EXPECT_FALSE(v->LEAD1->panWinVisible());
}

TEST_F(ImageViewCommands, PaintEffectsRevealTheImageOnOkAndChangeNothingOnCancel) {
    Viewer* v = threePages();
    ASSERT_NE(v, nullptr);
    imaging::ImageControl* lead = v->LEAD1;
    ASSERT_TRUE(lead->isVisible());
    const QImage before = lead->grab().toImage();
    // Queues the dialog answer, selecting the given row and pressing the given button, then opens
    // the paint-effects dialog.
    const auto choose = [this](int row, const char* button) {
        whenModal([row, button](QWidget* w) {
            w->findChild<QListWidget*>("FilterBox")->setCurrentRow(row);
            w->findChild<QPushButton*>(button)->click();
        });
        screen->ViewPaintEffects_Click();
    };
    // Cancel leaves no effect, nothing running and the image unchanged.
    choose(3, "Cancel");
    EXPECT_EQ(lead->paintEffect(), 0);
    EXPECT_FALSE(lead->effectRunning());
    EXPECT_EQ(lead->grab().toImage(), before);

    // OK: the page shown is revealed again, from the bottom up, a step every 50 ms.
    choose(3, "OK");
    EXPECT_EQ(lead->paintEffect(), 2003);
    EXPECT_EQ(lead->effectDelay, 50);
    EXPECT_TRUE(lead->effectRunning());
    EXPECT_FALSE(screen->bImageBusy);
    // The loop ends when the last step is reported, or after 20 seconds so the test cannot hang.
    // Once the effect has finished, the control shows the same image as before.
    QEventLoop loop;
    QObject::connect(lead, &imaging::ImageControl::effectStepped, &loop, [&](int step, int steps) {
        if (step == steps) loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(lead->effectRunning());
    EXPECT_EQ(lead->grab().toImage(), before);

    // The effect stays: the next page comes with it; a zoom ends it at once.
    screen->NextPage_Click();
    EXPECT_TRUE(lead->effectRunning());
    screen->ViewFit_Click();
    EXPECT_FALSE(lead->effectRunning());
}

TEST_F(ImageViewCommands, WindowsAreArrangedAndListed) {
    openDocument();
    for (const char* title : {"A", "B", "C"}) {
        Viewer* v = screen->NewViewer();
        v->InitTheForm(title);
        v->subWindow()->show();
    }
    // Arrangement 2 places the windows side by side, so their left edges differ; they are sorted
    // first because the windows' order is not the creation order.
    screen->WindowArrange_Click(2);   // side by side
    QList<int> lefts;
    for (Viewer* v : screen->Viewers()) lefts << v->subWindow()->x();
    std::sort(lefts.begin(), lefts.end());
    EXPECT_LT(lefts[0], lefts[1]);
    EXPECT_LT(lefts[1], lefts[2]);
    // MainWindow_Click rebuilds the window list: one "WindowList" action per viewer, numbered in
    // creation order.
    screen->MainWindow_Click();
    QStringList listed;
    for (QAction* a : screen->MainWindow->actions())
        if (a->objectName() == "WindowList") listed << a->text();
    EXPECT_EQ(listed, (QStringList{"&1 A", "&2 B", "&3 C"}));
}

}  // namespace orv::test
