// Validation of page images into the permanent folder, and their restore.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/AdminFixture.h"
#include "admin/PermanentImages.h"
#include "platform/imaging/ImageFiles.h"

namespace orv::test {
namespace {

// Each case pairs a stored page name with the short name expected for it. The four-digit page
// number after the dash keeps its last three digits as the extension, so -1001 and -0001 both give
// .001. A stem longer than eight characters keeps only its last eight, an empty stem still yields
// the extension, and a name with no dash-and-page part gives an empty result.
TEST(PermanentName, IsTheShortNameOfThePage) {
    struct Case {
        const char* image;
        const char* name;
    } cases[] = {
        {"IMG05\\000123-0001.tif", "IMG05\\000123.001"},
        {"IMG05\\0000123456-0012.tif", "IMG05\\00123456.012"},   // ten characters: the last eight
        {"000123-1001.tif", "000123.001"},                         // no folder: the stem kept whole
        {"a\\b\\123-0002.tif", "a\\b\\123.002"},
        {"-0001.tif", ".001"},
        {"0001.tif", ""},                                          // too short for a name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        EXPECT_EQ(PermanentName(c.image), c.name);
    }
}

// The year 2026 given to ValidationDateText fills in a four-digit entry, so 0115 becomes
// 01/15/2026. Six digits read the last two as the year (011505 gives 2005), and eight digits are a
// full date. Slashed forms get padded, while an impossible date, an empty entry or one with
// letters comes back exactly as typed.
TEST(ValidationDate, ShortFormsApplyToDigitsOnly) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"0115", "01/15/2026"}, {"011505", "01/15/2005"}, {"01152005", "01/15/2005"}, {"1/15/2005", "01/15/2005"},
        {"1/5/2005", "01/05/2005"}, {"13/45/2005", "13/45/2005"}, {"", ""}, {"ab12", "ab12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ValidationDateText(c.typed, 2026), c.shown);
    }
}

// A demo run with documents of March 2031 and their page files.
struct ImageStore : ::testing::Test {
    TestRun t;
    QString root, perm;
    // Every message passed to tell, kept in order so a test can check exactly what the run
    // reported.
    QStringList told;
    // Answers handed out in order, one per question; once the list is empty, every further
    // question is answered Cancel.
    QList<MsgResult> answers;
    // The text of every question asked, in order, whatever answer it received.
    QStringList asked;

    // Four documents sit around the period after 02/28/2031 up to 03/31/2031: 900000 falls on the
    // previous validated date, 900001 and 900002 fall inside it, and 900003 falls after it. 900001
    // has two pages, 900000 and 900003 have one each, and 900002 has none, so a validation of that
    // period finds two documents and two pages.
    ImageStore() {
        root = t.dir() + "/data/images";
        perm = t.dir() + "/data/permimages";
        doc("900000", "2031-02-28");
        doc("900001", "2031-03-01");
        doc("900002", "2031-03-31");
        doc("900003", "2031-04-01");
        page("900000", 1);
        page("900001", 1);
        page("900001", 2);
        page("900003", 1);
        // OptAmt of the VALIDATED row holds the previous validation date, which is where the next
        // period starts.
        t.db().exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('VALIDATED', '', '02/28/2031')");
    }
    void doc(const QString& number, const QString& date) {
        t.db().exec("INSERT INTO document (RNumber, RecDate, Type) VALUES (?, ?, 'WD')", {number, date});
    }
    // A real one-page TIFF and its image row.
    QString page(const QString& number, int n, const QString& folder = "2031") {
        // The stored name uses backslashes, e.g. number 900001 page 2 gives 2031\900001-0002.tif;
        // the file on disk is written under the same name with slashes.
        const QString name = folder + '\\' + number + '-' + QString::number(n).rightJustified(4, '0') + ".tif";
        QDir().mkpath(root + '/' + folder);
        // The width depends on the page number so that two pages of one document are not the same
        // image.
        QImage img(40 + n, 30, QImage::Format_Mono);
        img.fill(1);
        // SaveG4 is expected to return 0 when the file was written.
        EXPECT_EQ(imaging::SaveG4(root + '/' + QString(name).replace('\\', '/'), {img}), 0);
        t.db().exec("INSERT INTO image (RNumber, Book, Page, Image, Instrument) VALUES (?, '', ?, ?, 'WD')",
                    {number, QString::number(n), name});
        return name;
    }
    // gtest needs a TestBody before the fixture can be built outside a TEST_F, as ValidationStops
    // does.
    void TestBody() override {}   // also made directly, one per case
    RunPrompts prompts() {
        RunPrompts p;
        // Each question is recorded before it is answered, so a test can count the prompts even
        // when they were answered Cancel.
        p.ask = [this](const QString& text, MsgButtons) {
            asked << text;
            return answers.isEmpty() ? MsgResult::Cancel : answers.takeFirst();
        };
        p.tell = [this](const QString& text) { told << text; };
        return p;
    }
    // The default period runs after 02/28/2031 up to 03/31/2031, which matches the stored previous
    // date.
    ValidationResult validate(const QString& from = "02/28/2031", const QString& to = "03/31/2031") {
        return ValidateImages(t.db(), {root, perm, from, to}, prompts());
    }
    QString validated() { return sqlText(t.db(), "SELECT OptAmt FROM options WHERE OptDesc = 'VALIDATED'"); }
    QString image8(const QString& image) { return sqlText(t.db(), "SELECT image8 FROM image WHERE Image = ?", {image}); }
};

TEST_F(ImageStore, AValidationCopiesThePeriodsPagesAndMovesTheDateOn) {
    answers = {MsgResult::Yes};   // create the permanent subfolder
    const ValidationResult r = validate();
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.documents, 2);   // 900001 and 900002: after the previous date, up to the new one
    EXPECT_EQ(r.images, 2);
    EXPECT_EQ(ValidationDoneText(r.documents, r.images), "Done -  2 documents with  2 images validated!");
    EXPECT_EQ(told, QStringList{});
    ASSERT_EQ(asked.size(), 1);
    // The permanent folder has no 2031 subfolder yet, so the only question is the offer to create
    // it, answered Yes.
    EXPECT_TRUE(asked[0].startsWith("The Image folder ") && asked[0].endsWith(" does not exist, would like to create it now?"));
    EXPECT_EQ(image8("2031\\900001-0001.tif"), "2031\\900001.001");
    EXPECT_EQ(image8("2031\\900001-0002.tif"), "2031\\900001.002");
    // 900000 lies on the previous date and 900003 after the new one, so neither page gets a short
    // name.
    EXPECT_EQ(image8("2031\\900000-0001.tif"), "");
    EXPECT_EQ(image8("2031\\900003-0001.tif"), "");
    // Equal sizes show the permanent copy holds the whole page file.
    EXPECT_EQ(QFileInfo(perm + "/2031/900001.002").size(), QFileInfo(root + "/2031/900001-0002.tif").size());
    EXPECT_EQ(validated(), "03/31/2031");

    // Again over the same period: the copies exist, and No stops with nothing moved on.
    asked.clear();
    answers = {MsgResult::No};
    // Resetting the date makes the same period select the same pages, whose copies now exist.
    t.db().exec("UPDATE options SET OptAmt = '02/28/2031' WHERE OptDesc = 'VALIDATED'");
    EXPECT_FALSE(validate().completed);
    ASSERT_EQ(asked.size(), 1);
    // The question joins the permanent folder to the stored name with a backslash.
    EXPECT_EQ(asked[0], "The file " + perm + "\\2031\\900001.001 exists in the PermImage folder. Do you want to overwrite it?");
    EXPECT_EQ(validated(), "02/28/2031");
}

TEST_F(ImageStore, AValidationWithoutADateOrWithAnEmptyPeriodRunsNothing) {
    // The from date is not a real date, so the run is refused with a message and the stored date
    // stays as it was.
    EXPECT_TRUE(validate("13/45/2005", "03/31/2031").refused);
    EXPECT_EQ(told, QStringList{"Please enter a valid date!"});
    EXPECT_EQ(validated(), "02/28/2031");
    // A new date before the previous one selects nothing, and still moves the date.
    const ValidationResult r = validate("02/28/2031", "01/01/2031");
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.documents + r.images, 0);
    EXPECT_EQ(validated(), "01/01/2031");
}

// Each arrangement spoils the copy of 900001's second page. The run must then stop with exactly
// one message, keep the old date and leave that page without a short name.
TEST(ValidationStops, AtAPageItCannotCopy) {
    struct Case {
        const char* what;
        std::function<void(ImageStore&)> arrange;
        const char* message;
    } cases[] = {
        {"missing source", [](ImageStore& s) { QFile::remove(s.root + "/2031/900001-0002.tif"); },
         "can not be found in the Image folder!"},
        {"permanent folder unwritable", [](ImageStore& s) {
             QDir().mkpath(s.perm);
             // A plain file named 2031 stands where the permanent subfolder must be made.
             QFile f(s.perm + "/2031");   // a file where the folder should be
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }, "could not be copied"},
        {"name held by another row", [](ImageStore& s) {
             // Another row already holds the short name that 900001's second page would take.
             s.t.db().exec("INSERT INTO image (RNumber, Image, image8) VALUES ('777', '2031\\777-0001.tif', '2031\\900001.002')");
         }, "is already held by the image 2031\\777-0001.tif (document 777)"},
        {"name outside the root", [](ImageStore& s) {
             // The stored name climbs out of the image root with a parent step.
             s.t.db().exec("UPDATE image SET Image = '..\\x-0002.tif' WHERE Image = '2031\\900001-0002.tif'");
         }, "does not name a file inside the image folders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case, so each arrangement starts from the untouched demo run.
        ImageStore s;
        c.arrange(s);
        // Yes answers cover any create-folder or overwrite question, so the stop comes from the
        // arranged case.
        s.answers = {MsgResult::Yes, MsgResult::Yes};
        EXPECT_FALSE(s.validate().completed);
        ASSERT_EQ(s.told.size(), 1);
        EXPECT_TRUE(s.told[0].contains(c.message)) << s.told[0].toStdString();
        EXPECT_EQ(s.validated(), "02/28/2031");
        EXPECT_EQ(s.image8("2031\\900001-0002.tif"), "");
    }
}

TEST_F(ImageStore, EqualFoldersCountEveryPageAndCopyNothing) {
    // The permanent folder here is the image root with a trailing slash. The pages are still
    // counted, but nothing is copied and no short name is written.
    const ValidationResult r = ValidateImages(t.db(), {root, root + "/", "02/28/2031", "03/31/2031"}, prompts());
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.images, 2);
    EXPECT_EQ(image8("2031\\900001-0001.tif"), "");
}

TEST_F(ImageStore, ARestoreCopiesTheRangesArchivedPagesBack) {
    answers = {MsgResult::Yes};
    ASSERT_TRUE(validate().completed);
    // Both originals of 900001 are removed so the restore has to write them back from the
    // permanent copies.
    QFile::remove(root + "/2031/900001-0001.tif");
    QFile::remove(root + "/2031/900001-0002.tif");
    told.clear();
    const RestoreResult r = RestoreImages(t.db(), {root, perm, "2031", "900000", "900002"}, prompts());
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.copies, 2);   // 900000 has no permanent copy: passed over, not counted
    EXPECT_EQ(RestoreDoneText(r.copies), "Done -  2 images restored!");
    EXPECT_TRUE(QFileInfo(root + "/2031/900001-0002.tif").isFile());
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(ImageStore, ARestoreComparesNumbersAsTextAndStopsAtAFailure) {
    // These numbers order differently as text than as numbers.
    for (const char* n : {"000120", "000125", "120500"}) {
        doc(n, "2031-03-02");
        page(n, 1);
        // Each page is given a short name and a permanent copy, as a validation would leave it.
        t.db().exec("UPDATE image SET image8 = ? WHERE RNumber = ?", {QString("2031\\%1.001").arg(n), QString(n)});
        QDir().mkpath(perm + "/2031");
        QFile::copy(root + "/2031/" + n + "-0001.tif", perm + "/2031/" + n + ".001");
    }
    RestoreResult r = RestoreImages(t.db(), {root, perm, "2031", "120", "130"}, prompts());
    EXPECT_EQ(r.copies, 1);   // only 120500: "000120" sorts before "120"

    // With its permanent copy gone, the one page in range stops the restore with a message naming
    // the stored short name.
    QFile::remove(perm + "/2031/120500.001");
    r = RestoreImages(t.db(), {root, perm, "2031", "120", "130"}, prompts());
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(told.value(0), "The file 2031\\120500.001 can not be found in the PermImage folder!");

    told.clear();
    QFile::copy(root + "/2031/120500-0001.tif", perm + "/2031/120500.001");
    QFile::remove(root + "/2031/120500-0001.tif");
    // A folder stands at the page's path, so the copy back fails and nothing is counted.
    QDir().mkpath(root + "/2031/120500-0001.tif");   // a folder where the page goes
    r = RestoreImages(t.db(), {root, perm, "2031", "120", "130"}, prompts());
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.copies, 0);
    EXPECT_TRUE(told.value(0).startsWith("The file 2031\\120500.001 could not be copied")) << told.value(0).toStdString();
}

// A typed subfolder that leads outside the image root makes no folder there:
// the restore is refused before anything is copied or made.
TEST_F(ImageStore, ARestoreRefusesASubfolderOutsideTheImageRoot) {
    answers = {MsgResult::Yes};
    ASSERT_TRUE(validate().completed);
    QFile::remove(root + "/2031/900001-0001.tif");
    // The subfolders tried are parent steps with either separator, a path that climbs out after a
    // real part, an absolute path, and a drive path.
    for (const QString& subfolder : {QStringLiteral("../x"), QStringLiteral("..\\x"), QStringLiteral("new/../../x"),
                                     t.dir() + "/x", QStringLiteral("C:\\x")}) {
        SCOPED_TRACE(subfolder.toStdString());
        told.clear();
        asked.clear();
        answers = {MsgResult::Yes, MsgResult::Yes};   // a "create it now?" would be answered Yes
        const RestoreResult r = RestoreImages(t.db(), {root, perm, subfolder, "900000", "900002"}, prompts());
        EXPECT_FALSE(r.completed);
        EXPECT_EQ(r.copies, 0);
        // No question was asked, so the refusal comes before any offer to create a folder.
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(told, QStringList{"The Image Subfolder \"" + subfolder +
                                    "\" must lie inside the Image Folder Path. Nothing was restored."});
        // Neither a folder nor the removed page may appear anywhere after a refused restore.
        EXPECT_FALSE(QFileInfo::exists(t.dir() + "/data/x"));
        EXPECT_FALSE(QFileInfo::exists(t.dir() + "/x"));
        EXPECT_FALSE(QFileInfo::exists(root + "/2031/900001-0001.tif"));
    }
    // Inside the root a missing subfolder is offered and made.
    told.clear();
    answers = {MsgResult::Yes};
    // 2032 lies inside the root and does not exist yet, so the one Yes answers the offer to make
    // it.
    EXPECT_TRUE(RestoreImages(t.db(), {root, perm, "2032", "900000", "900002"}, prompts()).completed);
    EXPECT_TRUE(QFileInfo(root + "/2032").isDir());
}

// The window's side of a run: the boxes, the status line, the entry window's label.
using ValidationFrame = AdminFixture;

TEST_F(ValidationFrame, ACompletedRunShowsItsCountsAndTheNewDate) {
    t.db().exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('VALIDATED', '', '02/28/2031')");
    openMode(0, [&](cdform* f) {
        // The window opens showing the stored previous validation date.
        EXPECT_EQ(in<QLineEdit>(f, "txtValid")->text(), "02/28/2031");
        EXPECT_EQ(in<QLabel>(f, "lblValidationStatus")->text(), "Ready:");
        // OK dismisses the invalid-date message that a click with an empty new date brings up.
        t.dialogs().answer(MsgResult::OK);
        in<QPushButton>(f, "Command7")->click();
        EXPECT_EQ(t.dialogs().texts(), QStringList{"Please enter a valid date!"});
        auto* box = in<QLineEdit>(f, "txtValidNew");
        // Focus can only move to another box inside the active window, and moving focus is what
        // reformats the date.
        QApplication::setActiveWindow(f);   // focus moves only in the active window
        box->setFocus();
        box->setText("03312031");
        in<QLineEdit>(f, "txtValid")->setFocus();
        // Leaving the box reformats the eight digits with ValidationDateText's full-date form.
        EXPECT_EQ(box->text(), "03/31/2031");
        in<QPushButton>(f, "Command7")->click();
        EXPECT_EQ(in<QLabel>(f, "lblValidationStatus")->text(), "Done -  0 documents with  0 images validated!");
        // After a completed run, the run button is hidden and the other button turns into Close.
        EXPECT_TRUE(in<QPushButton>(f, "Command7")->isHidden());
        EXPECT_EQ(in<QPushButton>(f, "Command8")->text(), "Close");
    });
    // Once the window closes, the entry window's Validated label carries the new date.
    EXPECT_EQ(ctl<QLabel>("Validated")->text(), "03/31/2031");
    EXPECT_EQ(sql("SELECT OptAmt FROM options WHERE OptDesc = 'VALIDATED'"), "03/31/2031");
}

TEST_F(ValidationFrame, TheRestoreAsksFirstAndShowsItsCountInTheWindow) {
    // The answers go, in order: No to the first confirmation, Yes to the second, OK to the
    // invalid-number message, and Yes to the third confirmation.
    t.dialogs().answer(MsgResult::No);
    t.dialogs().answer(MsgResult::Yes);
    t.dialogs().answer(MsgResult::OK);
    t.dialogs().answer(MsgResult::Yes);
    openMode(1, [&](cdform* f) {
        in<QPushButton>(f, "Command16")->click();   // No: nothing
        in<QPushButton>(f, "Command16")->click();   // Yes, then the empty boxes
        in<QLineEdit>(f, "StartDoc")->setText("1");
        in<QLineEdit>(f, "EndDoc")->setText("2");
        in<QPushButton>(f, "Command16")->click();
        auto* done = in<QLabel>(f, "ValidMsg2");
        EXPECT_EQ(done->text(), "Done -  0 images restored!");
        EXPECT_TRUE(done->isVisible());
    });
    // The third dialog is the message for the empty document-number boxes.
    EXPECT_EQ(t.dialogs().texts().value(2), "Please enter a valid Document Number!");
}

}  // namespace
}  // namespace orv::test
