// The batch attach of a folder's page files: files become the pages of the
// range's documents in order, and nothing is filed when the folder is short
// of files or a page is already in the store.
#include <QDirIterator>

#include "exchange/BatchAttach.h"
#include "exchange/ExportCopies.h"
#include "exchange/XmlFixture.h"

namespace orv::test {
namespace {

// Within LAND, 007001 has three pages and 007002 two, 007003 has none and 007004 is a UCC
// document, so a range over all four asks for five files.
class BatchAttach : public XmlFixture {
protected:
    QString source;
    BatchAttach() {
        source = t.path(QStringLiteral("scans"));
        QDir().mkpath(source);
        document(QStringLiteral("007001"), {{"Pages", 3}, {"RecDate", "2026-05-01"}, {"Group", "LAND"}}, false);
        document(QStringLiteral("007002"), {{"Pages", 2}, {"RecDate", "2026-05-02"}, {"Group", "LAND"}}, false);
        document(QStringLiteral("007003"), {{"Pages", 0}, {"RecDate", "2026-05-02"}, {"Group", "LAND"}}, false);
        document(QStringLiteral("007004"), {{"Pages", 1}, {"RecDate", "2026-05-02"}, {"Group", "UCC"}}, false);
    }
    void scans(int n) {
        // Files are named scana.tif, scanb.tif and so on, and the i-th file is 100+i bytes, so a
        // page's size tells which file it came from.
        for (int i = 0; i < n; ++i) writeBlob(source + QStringLiteral("/scan%1.tif").arg(QChar('a' + i)), 100 + i);
    }
    // No range is set here; each test adds its own, and a bare input is the no-range case.
    BatchInput input() const {
        BatchInput in;
        in.sourceFolder = source;
        in.imageRoot = imageRoot();
        in.imageFolder = QStringLiteral("2026");
        in.currentYear = 2026;
        in.group = QStringLiteral("LAND");
        return in;
    }
    // Book, Page and Instrument are joined with no separator, so a row ending in '|' means all
    // three are empty.
    QStringList rows() {
        QStringList out;
        for (const Row& r : db().select(QStringLiteral("SELECT RNumber, Image, Book, Page, Instrument FROM image "
                                                       "WHERE RNumber LIKE '0070%' ORDER BY Image")))
            out << text(r, "RNumber") + '|' + text(r, "Image") + '|' + text(r, "Book") + text(r, "Page") +
                       text(r, "Instrument");
        return out;
    }
    // A file that does not exist reports size 0.
    qint64 size(const QString& name) const { return QFileInfo(imageRoot() + QStringLiteral("/2026/") + name).size(); }
};

TEST_F(BatchAttach, FilesBecomeThePagesOfTheRangeInOrder) {
    struct Case {
        const char* what;
        std::function<void(BatchInput&)> range;
    };
    // The number range wins over a date range typed beside it; the group narrows.
    const QList<Case> cases = {
        {"numbers", [](BatchInput& in) { in.docS = "007001", in.docE = "007004", in.dateS = "01/01/2020"; }},
        {"dates", [](BatchInput& in) { in.dateS = "05/01/2026", in.dateE = "05/02/2026"; }},
    };
    for (const Case& c : cases) {
        // Each case starts with no image rows, no filed pages and a fresh source folder.
        db().exec(QStringLiteral("DELETE FROM image"));
        QDir(imageRoot() + QStringLiteral("/2026")).removeRecursively();
        QDir(source).removeRecursively();
        QDir().mkpath(source);
        // Six files for five pages leaves one file over.
        scans(6);   // one more than the pages: it stays
        BatchInput in = input();
        c.range(in);
        PromptScript s;
        const BatchResult r = RunBatchAttach(db(), in, s.prompts());
        EXPECT_EQ(r.outcome, BatchOutcome::Completed) << c.what;
        EXPECT_EQ(s.texts(), QStringList{}) << c.what;
        // Only 007001 and 007002 get pages: 007003 has none and 007004 is outside the LAND group.
        EXPECT_EQ(rows(), (QStringList{"007001|2026\\007001-0001.tif|", "007001|2026\\007001-0002.tif|",
                                       "007001|2026\\007001-0003.tif|", "007002|2026\\007002-0001.tif|",
                                       "007002|2026\\007002-0002.tif|"}))
            << c.what;
        EXPECT_EQ(size(QStringLiteral("007001-0001.tif")), 100) << c.what;
        // 102 bytes is the third file, 007001's last page; 104 bytes is the fifth file, 007002's
        // second page.
        EXPECT_EQ(size(QStringLiteral("007001-0003.tif")), 102) << c.what;
        EXPECT_EQ(size(QStringLiteral("007002-0002.tif")), 104) << c.what;
        // All six source files are still in the folder after the attach.
        EXPECT_EQ(QDir(source).entryList(QDir::Files).size(), 6) << c.what;
        EXPECT_EQ(s.statuses.last(), QStringLiteral("Done")) << c.what;
    }
}

TEST_F(BatchAttach, NothingIsFiledWhenTheFolderIsShortOrAPageIsTaken) {
    struct Case {
        const char* what;
        int files;
        bool pageTaken;
        QString message;
    };
    // The range 007001 to 007002 needs five pages, three plus two.
    const QList<Case> cases = {
        {"four files for five pages", 4, false, kBatchCountMismatch},
        {"a page already in the store", 5, true, BatchPageExists(QStringLiteral("2026\\007002-0001.tif"))},
    };
    for (const Case& c : cases) {
        QDir(source).removeRecursively();
        QDir().mkpath(source);
        scans(c.files);
        QDir(imageRoot() + QStringLiteral("/2026")).removeRecursively();
        // The taken page is 7 bytes, so the size check can show it was not overwritten.
        if (c.pageTaken) writeBlob(imageRoot() + QStringLiteral("/2026/007002-0001.tif"), 7);
        BatchInput in = input();
        in.docS = QStringLiteral("007001");
        in.docE = QStringLiteral("007002");
        PromptScript s;
        RunBatchAttach(db(), in, s.prompts());
        EXPECT_EQ(s.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(rows(), QStringList{}) << c.what;
        EXPECT_EQ(QDir(imageRoot() + QStringLiteral("/2026")).entryList(QDir::Files),
                  c.pageTaken ? QStringList{"007002-0001.tif"} : QStringList{})
            << c.what;
        EXPECT_EQ(size(QStringLiteral("007002-0001.tif")), c.pageTaken ? 7 : 0) << c.what;
        // The busy state is set once and then cleared, even when the run stops with a message.
        EXPECT_EQ(s.busy, (QList<bool>{true, false})) << c.what;
    }
    // No range at all.
    PromptScript s;
    EXPECT_EQ(RunBatchAttach(db(), input(), s.prompts()).outcome, BatchOutcome::BadRange);
    EXPECT_EQ(s.texts(), QStringList{kBadRange});
}

}  // namespace
}  // namespace orv::test
