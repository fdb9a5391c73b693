// The image rows engine: page file names, where a stored name may lead, the
// row orders, the change mark, the checked move of an attached file and the
// renaming of pages after a new document's save.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "entry/DataControl.h"
#include "imaging/ImageRows.h"
#include "support/TestRun.h"

using namespace orv;

namespace {

// Creates any missing parent folders before writing. The ASSERT inside this void helper ends only
// the helper, not the calling test.
void touch(const QString& path, const QByteArray& content = "page") {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Gives an empty array when the file cannot be opened, so a missing file never equals any
// non-empty expected content.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// PaddedPage trims the text and pads it with leading zeros to four characters. Text longer than
// four keeps its last four ("12345" gives "2345"), and empty or blank text gives "0000".
TEST(ImageNaming, PaddedPagesAndStoreNames) {
    struct Case {
        const char* page;
        const char* padded;
    } cases[] = {{"7", "0007"}, {"12", "0012"}, {"1234", "1234"}, {"", "0000"},
                 {"   ", "0000"}, {"12345", "2345"}, {" 3 ", "0003"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(PaddedPage(QString::fromLatin1(c.page)), QString::fromLatin1(c.padded));
    }
    // StoreName builds folder, backslash, number, dash, padded page and ".tif". An empty number
    // still keeps the dash, giving "2005\-0003.tif".
    EXPECT_EQ(StoreName("2005", "012345", "3"), QStringLiteral("2005\\012345-0003.tif"));
    EXPECT_EQ(StoreName("2005", "", "3"), QStringLiteral("2005\\-0003.tif"));
}

// Both backslash and slash separators map to the root with forward slashes, and the root's
// trailing slash is not doubled. Parent steps (even with spaces around them), absolute paths,
// server shares, drive letters, and empty or blank names all give an empty string.
TEST(ImageNaming, StoredNamesLeadOnlyInsideTheImageRoot) {
    struct Case {
        const char* name;
        const char* path;   // "" when refused
    } cases[] = {
        {"2005\\012345-0003.tif", "/img/2005/012345-0003.tif"},
        {"2005/a b.tif", "/img/2005/a b.tif"},
        {"..\\secret.tif", ""},
        {"2005\\..\\..\\etc\\passwd", ""},
        {"2005\\ .. \\x.tif", ""},
        {"/etc/passwd", ""},
        {"\\\\server\\share\\x.tif", ""},
        {"C:\\images\\x.tif", ""},
        {"", ""},
        {"  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoreFilePath("/img/", QString::fromLatin1(c.name)), QString::fromLatin1(c.path));
    }
}

// TestRun provides the database. row() inserts one image row. pages() reads the rows for one
// number through the order's source and returns them as "Book/Page", so the order can be compared
// as plain text.
class ImageRowsDb : public ::testing::Test {
protected:
    test::TestRun t;
    Database& db() { return t.db(); }
    void row(const QString& number, const QString& book, const QString& page, const QString& image = {}) {
        db().exec("INSERT INTO image (RNumber, Book, Page, Image) VALUES (?, ?, ?, ?)", {number, book, page, image});
    }
    QStringList pages(ImageOrder order, const QString& number) {
        QStringList out;
        const RowSet rows = ReadRowSet(db(), ImageRowsSource(order), {number});
        for (int i = 0; i < rows.size(); ++i) out << rows.text(i, "Book") + "/" + rows.text(i, "Page");
        return out;
    }
};

// The Page order compares the Page text, so "10" < "2" < "2a" < "9" < "x". BookPage compares
// leading numbers: an empty book counts as 0 and sorts first, then 9, then 12, whose pages 2, 2a
// and 10 follow. "2a" reads as 2 and stays after "2" as written. The row for number 200 is never
// included.
TEST_F(ImageRowsDb, PageOrderIsTextOrderAndBookPageOrderReadsLeadingNumbersTiesKeptInWrittenOrder) {
    row("100", "12", "10");
    row("100", "9", "9");
    row("100", "12", "2");
    row("100", "12", "2a");   // same leading number as "2": after it, as written
    row("100", "", "x");      // no number: 0
    row("200", "1", "1");
    EXPECT_EQ(pages(ImageOrder::Page, "100"), (QStringList{"12/10", "12/2", "12/2a", "9/9", "/x"}));
    EXPECT_EQ(pages(ImageOrder::BookPage, "100"), (QStringList{"/x", "9/9", "12/2", "12/2a", "12/10"}));
}

TEST_F(ImageRowsDb, TheChangeMarkTurnsSentIntoChangedOnly) {
    struct Case {
        const char* number;
        QVariant before;
        QVariant after;
    } cases[] = {
        {"001", "S", "C"}, {"002", "", ""}, {"003", "N", "N"}, {"004", "C", "C"},
        {"005", "R", "R"}, {"006", QVariant(), QVariant()}, {"007", "s", "s"},
    };
    // All documents are inserted before any mark, so each check below also shows that marking one
    // number leaves the others' values alone.
    for (const Case& c : cases)
        db().exec("INSERT INTO document (RNumber, CngSent) VALUES (?, ?)", {QString::fromLatin1(c.number), c.before});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        MarkImagesChanged(db(), QString::fromLatin1(c.number));
        const QVariant v = db().scalar("SELECT CngSent FROM document WHERE RNumber = ?", {QString::fromLatin1(c.number)});
        // Null and empty are compared separately because both turn into an empty string. Only "S"
        // becomes "C"; lowercase "s", empty, null and the other letters stay as they were.
        EXPECT_EQ(v.isNull(), c.after.isNull());
        EXPECT_EQ(v.toString(), c.after.toString());
    }
}

// A move onto an existing file replaces it and removes the source. A move onto itself succeeds and
// changes nothing.
TEST(PageFileMove, MovesReplacesOnlyWhenInPlaceAndReportsWhatFails) {
    QTemporaryDir dir;
    const QString store = dir.path() + "/images/2026";
    QDir().mkpath(store);
    touch(dir.path() + "/scan.tif", "new page");
    touch(store + "/012345-0001.tif", "old page");

    // Replacing: the old page gives way to the new one.
    MoveOutcome m = MovePageFile(dir.path() + "/scan.tif", store + "/012345-0001.tif");
    EXPECT_TRUE(m.ok) << m.error.toStdString();
    EXPECT_EQ(contents(store + "/012345-0001.tif"), QByteArray("new page"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/scan.tif"));

    // The same file as the target stays where it is.
    m = MovePageFile(store + "/012345-0001.tif", store + "/012345-0001.tif");
    EXPECT_TRUE(m.ok);
    EXPECT_EQ(contents(store + "/012345-0001.tif"), QByteArray("new page"));

    // A chosen file that is not there, and a folder that is not there.
    m = MovePageFile(dir.path() + "/gone.tif", store + "/012345-0002.tif");
    EXPECT_FALSE(m.ok);
    EXPECT_TRUE(m.error.contains("gone.tif"));
    touch(dir.path() + "/scan2.tif");
    m = MovePageFile(dir.path() + "/scan2.tif", dir.path() + "/images/1999/012345-0002.tif");
    EXPECT_FALSE(m.ok);
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/scan2.tif"));
    m = MovePageFile(QString(), store + "/x.tif");
    EXPECT_FALSE(m.ok);
}

TEST(PageFileMove, AcrossFileSystemsTheFileIsCopiedCheckedAndTheOriginalRemoved) {
    // /dev/shm is another file system than the temporary folder on most machines.
    QTemporaryDir dir;
    QTemporaryDir shm(QStringLiteral("/dev/shm/orv-XXXXXX"));
    // Skips when no folder can be made there. Otherwise the copy across file systems must arrive
    // whole, the source must be removed, and no ".orvtmp" file may be left beside the target.
    if (!shm.isValid()) GTEST_SKIP() << "no /dev/shm";
    touch(shm.path() + "/scan.tif", "across");
    const MoveOutcome m = MovePageFile(shm.path() + "/scan.tif", dir.path() + "/p.tif");
    EXPECT_TRUE(m.ok) << m.error.toStdString();
    EXPECT_EQ(contents(dir.path() + "/p.tif"), QByteArray("across"));
    EXPECT_FALSE(QFileInfo::exists(shm.path() + "/scan.tif"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/p.tif.orvtmp"));
}

TEST_F(ImageRowsDb, PagesAttachedUnderAnotherNumberTakeTheSavedNumberUnlessAFileIsInTheWay) {
    // Rows 1 and 2 carry number 000100 in their file names. Row 3 already carries 000101, and its
    // file does not exist.
    const QString root = t.ctx().sImagePath;
    touch(root + "/2026/000100-0001.tif", "one");
    touch(root + "/2026/000100-0002.tif", "two");
    touch(root + "/2026/000101-0002.tif", "someone else's");
    row("000101", "B", "1", "2026\\000100-0001.tif");
    row("000101", "B", "2", "2026\\000100-0002.tif");
    row("000101", "B", "3", "2026\\000101-0003.tif");   // already carries the number
    QList<qint64> ids;
    // Row ids are collected in rowid order, which is the order the rows were inserted.
    for (const Row& r : db().select("SELECT rowid FROM image ORDER BY rowid")) ids << r.value(0).toLongLong();

    // Only the page whose target name 000101-0002.tif is already taken is reported. The page whose
    // target is free is moved to the saved number and its row renamed. The row that already
    // carried the number is neither moved nor reported.
    const QStringList failed = RenameSavedPages(db(), ids, "000101", root);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].contains("000100-0002.tif"));
    EXPECT_EQ(contents(root + "/2026/000101-0001.tif"), QByteArray("one"));
    EXPECT_FALSE(QFileInfo::exists(root + "/2026/000100-0001.tif"));
    // The page in the way and its row are left as they were; nothing is lost.
    EXPECT_EQ(contents(root + "/2026/000100-0002.tif"), QByteArray("two"));
    EXPECT_EQ(contents(root + "/2026/000101-0002.tif"), QByteArray("someone else's"));
    // group_concat runs over a rowid-ordered subquery, so each row's stored name is checked in
    // insertion order.
    EXPECT_EQ(test::sqlText(db(), "SELECT group_concat(Image, '|') FROM (SELECT Image FROM image ORDER BY rowid)"),
              QStringLiteral("2026\\000101-0001.tif|2026\\000100-0002.tif|2026\\000101-0003.tif"));
}

}  // namespace
