// File > Open, Save and Convert on the image screen: pages of a multi-page
// file, what each failure says and under which title, the save dialog's
// choices kept for the run, and the read-only user kept from writing.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <tiffio.h>

#include "core/Rights.h"
#include "imaging/ImageToolsFixture.h"
#include "imaging/TiffSamples.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/ImagingErrors.h"

namespace orv::test {

using namespace imaging;

// Each test gets its own temporary folder, so files written by one test never meet another's, and
// QTemporaryDir removes the folder and its contents when the fixture is destroyed.
class FileCommands : public ImageToolsFixture {
protected:
    QTemporaryDir dir;
    // Builds a path inside the test's folder; the name is read as Latin-1, so the names passed
    // here are plain ASCII literals.
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(FileCommands, OpenShowsTheChosenPageOfAMultiPageFileWithEveryPageLoaded) {
    const QString three = file("three.tif");
    // The three pages differ in width (100, 110, 120), so the width of the page shown tells which
    // page was opened.
    WriteG4Pages(three, {MakePage(100, 80, 1), MakePage(110, 80, 2), MakePage(120, 80, 3)});
    {
        // The braces end this script before the assertions below and before the second Open, which
        // gets a script of its own.
        ModalScript script;
        script.then([&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Open File");
            typeInto(d, "FileName", three);
            // The page count is read from the typed file while the dialog is still open, before OK
            // is pressed.
            EXPECT_EQ(d->findChild<QLabel*>("PageCount")->text(), "of 3");
            // The spin box counts pages from 1, while the viewer's list index counts from 0, so
            // page 3 shows up as index 2 further down.
            d->findChild<QSpinBox*>("Page")->setValue(3);
            press(d, "OK");
        });
        trigger("FileOpen");
    }
    Viewer* v = screen->ActiveViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), three);
    // All three pages are in the viewer even though only one is shown; the width of 120 confirms
    // that the third page is the one displayed.
    EXPECT_EQ(v->LEAD1->bitmapListCount(), 3);
    EXPECT_EQ(v->LEAD1->bitmapListIndex(), 2);
    EXPECT_EQ(v->LEAD1->bitmapWidth(), 120);
    EXPECT_TRUE(screen->MainImage->isEnabled());
    // The next Open starts with the name the dialog last held.
    ModalScript script;
    script.then([&](QWidget* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>("FileName")->text(), three);
        press(d, "Cancel");
    });
    // The count of child windows is taken before the cancelled Open; if it is unchanged
    // afterwards, Cancel opened nothing.
    const int windows = screen->nKidCount;
    trigger("FileOpen");
    EXPECT_EQ(screen->nKidCount, windows);
    EXPECT_TRUE(screen->MainImage->isEnabled());
}

// A text file and a folder are rejected under the FileInfo title, while the truncated TIFF passes
// the header read and fails only under LoadFile, when its pixels are decoded.
TEST_F(FileCommands, OpenFailuresSayWhatFailedAndLeaveNoWindow) {
    QFile text(file("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    WriteTruncatedTiff(file("cut.tif"));
    QDir().mkpath(file("folder"));
    struct Case {
        QString path;
        QString title, text;
    } cases[] = {
        {file("notes.txt"), "FileInfo Error",
         "The file '" + file("notes.txt") + "' generated error '20009', Invalid file format."},
        {file("folder"), "FileInfo Error", "The file '" + file("folder") + "' generated error '20008', Invalid filename specified."},
        {file("cut.tif"), "LoadFile Error", "The file '" + file("cut.tif") + "' generated error '20007', Error reading file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The messages are cleared and the box is answered with OK for each case, so each case
        // counts and checks only its own message.
        t.dialogs().clear();
        t.dialogs().answer(MsgResult::OK);
        ModalScript script;
        script.then(openAnswer(c.path));
        trigger("FileOpen");
        // Exactly one message is expected; a second would mean the same failure was reported
        // twice.
        ASSERT_EQ(t.dialogs().messages().size(), 1);
        EXPECT_EQ(t.dialogs().messages().first().title, c.title);
        EXPECT_EQ(t.dialogs().messages().first().text, c.text);
        // A failed open must leave no viewer window behind.
        EXPECT_EQ(screen->nKidCount, 0);
    }
}

TEST_F(FileCommands, SaveWritesTheChosenFormatAndKeepsTheChoicesForTheRun) {
    Viewer* v = open(file("page.tif"), Bitmap::from(MakePage(300, 200, 7)));
    const QString target = file("saved.tif");
    {
        ModalScript script;
        script.then([&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Save File");
            // The Save dialog starts from the name shown in the status field, and its Bits box
            // starts at 8.
            EXPECT_EQ(d->findChild<QLineEdit*>("FileName")->text(), screen->StatFileName->text());
            EXPECT_EQ(d->findChild<QComboBox*>("Bits")->currentText(), "8");
            d->findChild<QSpinBox*>("Quality")->setValue(40);
            d->findChild<QCheckBox*>("Stamp")->setChecked(true);
            // After quality and stamp are set by hand, saveAnswer completes the dialog with the
            // target, the Group 4 TIFF format and 1.
            saveAnswer(target, kSaveTiffG4, 1)(d);
        });
        trigger("FileSave");
    }
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
    // The file is checked through its TIFF tag and then read back: it is Group 4 and one-bit, and
    // its pixels equal the viewer's image reduced to mono.
    EXPECT_EQ(ReadTags(target).compression, COMPRESSION_CCITTFAX4);
    QList<QImage> back;
    // The arguments 1 and -1 load from page 1 through the last page.
    ASSERT_EQ(LoadPages(target, 1, -1, back), imaging::kOk);
    EXPECT_EQ(back.first().format(), QImage::Format_Mono);
    EXPECT_EQ(back.first(), v->LEAD1->bitmap().convertToFormat(QImage::Format_Mono));
    QImage stamp;
    // The stamp can only be read back because the Stamp box was ticked in the dialog.
    EXPECT_EQ(ReadStamp(target, stamp), imaging::kOk);
    // What the scan commands read afterwards.
    EXPECT_EQ(screen->LEADDlg1.save.quality, 40);
    EXPECT_TRUE(screen->LEADDlg1.save.stamp);

    // A folder that is not there: the save-failure text.
    t.dialogs().answer(MsgResult::OK);
    {
        ModalScript script;
        script.then(saveAnswer(file("none/x.tif"), kSaveTiffLzw, 1));
        trigger("FileSave");
    }
    // value(0) returns a default Message when the list is empty, so a missing message fails the
    // expectations instead of reading out of range.
    const Message m = t.dialogs().messages().value(0);
    EXPECT_EQ(m.title, "SaveFile Error");
    EXPECT_EQ(m.text, "Error '20014, Not able to open file' was generated.");
}

// The file placed in the image store must stay untouched, and no file may appear in the test
// folder, whichever command is tried.
TEST_F(FileCommands, TheReadOnlyUserWritesNoFileInsideOrOutsideTheImageFolders) {
    run().sUserName = kReadOnlyUser;
    open("page", Bitmap::from(MakePage(100, 100, 2)));
    const QString inStore = t.ctx().sImagePath + "/2026/012345-0001.tif";
    QDir().mkpath(t.ctx().sImagePath + "/2026");
    WriteG4Pages(inStore, {MakePage(50, 50, 1)});
    const TiffTags before = ReadTags(inStore);
    // Neither command shows its dialogs (one would fail the test): the
    // refusal comes first, whatever file would have been named.
    for (const char* command : {"FileSave", "FileConvert"}) {
        SCOPED_TRACE(command);
        t.dialogs().clear();
        t.dialogs().answer(MsgResult::OK);
        // This script has no steps, so any dialog that opens fails the test; the refusal message
        // is the only box allowed.
        ModalScript noDialog;
        trigger(command);
        ASSERT_EQ(t.dialogs().messages().size(), 1);
        EXPECT_EQ(t.dialogs().messages().first().text, WithheldText());
    }
    // Both the compression tag and a header read are checked against the file's state before the
    // commands ran.
    EXPECT_EQ(ReadTags(inStore).compression, before.compression);
    FileInfo info;
    ASSERT_EQ(ReadFileInfo(inStore, 1, info), imaging::kOk);
    EXPECT_EQ(info.width, 50);
    // QDir::Files lists files only, so an empty list means neither command wrote anything into the
    // test folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(FileCommands, ConvertWritesAnotherFormatAndNamesBothFilesWhenItFails) {
    const QString source = file("two.tif");
    WriteG4Pages(source, {MakePage(100, 60, 1), MakePage(90, 70, 2)});
    {
        ModalScript script;
        // The Open step picks page 2; the Convert dialog that follows must start from the source's
        // name.
        script.then(openAnswer(source, 2)).then([&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Convert To...");
            EXPECT_EQ(d->findChild<QLineEdit*>("FileName")->text(), source);
            saveAnswer(file("two.png"), kSavePng, 1)(d);
        });
        trigger("FileConvert");
    }
    QList<QImage> png;
    ASSERT_EQ(LoadPages(file("two.png"), 1, 1, png), imaging::kOk);
    // 90x70 is the size of the second page, so Convert wrote the page chosen in the Open step
    // rather than the first page.
    EXPECT_EQ(png.first().size(), QSize(90, 70));
    EXPECT_EQ(screen->nKidCount, 0);
    // Convert opens no window and leaves LEAD1 empty.
    EXPECT_TRUE(screen->LEAD1.isEmpty());

    struct Case {
        QString from, to;
        QString title, text;
    } cases[] = {
        {file("missing.tif"), file("a.tif"), "LoadFile Error",
         "Error '20010', File not found' was generated converting file '" + file("missing.tif") + "' to '" +
             file("a.tif") + "'."},
        {source, file("none/a.tif"), "SaveFile Error",
         "Error '20014', Not able to open file' was generated converting file '" + source + "' to '" +
             file("none/a.tif") + "'."},
    };
    // A missing source fails at load and a missing folder fails at save; both messages name the
    // source and the target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        t.dialogs().clear();
        t.dialogs().answer(MsgResult::OK);
        ModalScript script;
        script.then(openAnswer(c.from)).then(saveAnswer(c.to, kSaveTiffLzw, 1));
        trigger("FileConvert");
        EXPECT_EQ(t.dialogs().messages().value(0).title, c.title);
        EXPECT_EQ(t.dialogs().messages().value(0).text, c.text);
        EXPECT_TRUE(screen->LEAD1.isEmpty());
        // A failure must not leave an override cursor set.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

}  // namespace orv::test
