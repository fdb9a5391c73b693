// The export copies: Disk folders by the chosen size, the placeholder of a
// view-restricted document, the range, the stops, and the copy of the main
// database while another workstation writes to it.
#include <QDirIterator>

#include "core/Settings.h"
#include "core/Startup.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/ExportCopies.h"
#include "support/ForeignLock.h"

namespace orv::test {
namespace {

// Adds to the exchange fixture a default copy input, a builder for demo documents with their image
// rows, and a sorted listing of what landed in the export folder.
class ExportCopiesRun : public ExchangeFixture {
protected:
    // Images only, numbers 9000001 to 9000009, the "1.44" size and the fixture's export folder;
    // each test changes only the fields its case is about.
    CopiesInput input() const {
        CopiesInput in;
        in.images = true;
        in.docS = QStringLiteral("9000001");
        in.docE = QStringLiteral("9000009");
        in.diskSize = QStringLiteral("1.44");
        in.exportPath = exportDir;
        in.imageRoot = imageRoot();
        in.dataPath = run().sDataPath;
        in.currentYear = 2026;
        return in;
    }
    // Each page becomes an image row stored with a backslash path under "2026\\", the form
    // writePage and page() translate. WD documents go in group DEEDS and all others in MISC, which
    // the group case of the range test relies on.
    void document(const QString& number, const QString& type, const QString& recDate, const QStringList& pages) {
        DocBuilder d(db(), number);
        d.set(QStringLiteral("Type"), type).recDate(recDate);
        d.set(QStringLiteral("Group"), type == QLatin1String("WD") ? QStringLiteral("DEEDS") : QStringLiteral("MISC"));
        for (const QString& p : pages) d.image(QStringLiteral("2026\\") + p);
        d.write();
    }
    // Where a stored "2026\\name" page lies on disk, with forward slashes.
    QString page(const QString& name) const { return imageRoot() + QStringLiteral("/2026/") + name; }
    // The files below the export folder, relative to it, in order.
    QStringList exported() const {
        QStringList out;
        QDirIterator it(exportDir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) out << QDir(exportDir).relativeFilePath(it.next());
        // Sorted so the comparison does not depend on the order the directory walk returns files
        // in.
        out.sort();
        return out;
    }
    // Every call binds fresh callbacks to the given script, so one script records exactly one run.
    CopiesResult copy(PromptScript& s, const CopiesInput& in) { return RunExportCopies(db(), in, s.prompts()); }
};

// The first page is 1,000,000 bytes, so the second page's size decides the split against
// DiskLimit("1.44") = 1,440,000. The case that opens Disk2 takes two more Yes answers than the one
// that stays in Disk1.
TEST_F(ExportCopiesRun, ADiskFolderEndsJustBelowItsSize) {
    struct Case {
        qint64 second;
        QStringList files;
        int questions;
    } cases[] = {
        // 1,000,000 + 440,000 reaches 1,440,000: the second page opens Disk2.
        {440000, {"Disk1/2026/9000001-0001.tif", "Disk2/2026/9000001-0002.tif"}, 5},
        {439999, {"Disk1/2026/9000001-0001.tif", "Disk1/2026/9000001-0002.tif"}, 3},
    };
    document("9000001", "WD", "2026-03-02", {"9000001-0001.tif", "9000001-0002.tif"});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        // Each case gets its own export folder, since a copy already present stops a run with
        // FileExists.
        exportDir = t.path(QStringLiteral("export%1").arg(++n));
        writeBlob(page("9000001-0001.tif"), 1000000);
        writeBlob(page("9000001-0002.tif"), c.second);
        PromptScript s;
        // Exactly as many Yes answers as questions are queued. One more question would hit the
        // script's unexpected-question failure, and one fewer is caught by the count of shown
        // messages.
        s.answers.assign(c.questions, MsgResult::Yes);
        const CopiesResult r = copy(s, input());
        EXPECT_EQ(r.outcome, CopiesOutcome::Completed);
        EXPECT_EQ(exported(), c.files);
        EXPECT_EQ(s.shown.size(), c.questions);
        EXPECT_EQ(s.shown.value(0).text, ExportFolderQuestion(exportDir));
        EXPECT_EQ(r.copies, 2);
        // The count callback reports the running number of copies, once after each page.
        EXPECT_EQ(s.counts, (QList<int>{1, 2}));
        EXPECT_EQ(s.statuses.last(), "Done");
    }
    // The entries stored are those of the last run, so the export path is the second case's
    // folder.
    EXPECT_EQ(GetPref(QStringLiteral("cdform_disksize")), "1.44");
    EXPECT_EQ(GetPref(QStringLiteral("cdform_docs")), "9000001");
    EXPECT_EQ(GetPref(QStringLiteral("cdform_exportpath")), exportDir);

    // A page that alone reaches the size fits no Disk folder: it is passed
    // over and named, and no further folder is opened for it.
    db().exec(QStringLiteral("DELETE FROM image"));
    document("9000002", "WD", "2026-03-02", {"9000002-0001.tif"});
    // Exactly the limit: 1,440,000 is not below 1,440,000, so this page fits no Disk folder even
    // when the folder is empty.
    writeBlob(page("9000002-0001.tif"), 1440000);
    exportDir = t.path(QStringLiteral("export-big"));
    PromptScript s;
    s.answers.assign(3, MsgResult::Yes);
    const CopiesResult r = copy(s, input());
    EXPECT_EQ(r.copies, 0);
    // The run stayed at Disk1 and opened no second folder for the page it passed over.
    EXPECT_EQ(r.lastDisk, 1);
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_EQ(s.texts().last(), "The export is done, but these files were not copied:\n"
                                "9000002  2026\\9000002-0001.tif: larger than the disk size");
}

// A DD214 document's three real pages are replaced by the one placeholder file from the data
// folder, under the first page's name.
TEST_F(ExportCopiesRun, AViewRestrictedDocumentGivesOnePlaceholderFile) {
    document("9000001", "DD214", "2026-03-02", {"9000001-0001.tif", "9000001-0002.tif", "9000001-0003.tif"});
    for (int i = 1; i <= 3; ++i) writePage(QStringLiteral("2026\\9000001-000%1.tif").arg(i), i);
    const QString placeholder = run().sDataPath + QStringLiteral("/Restricted.tif");
    {
        // The seal has a different size from the pages, so equal bytes can only mean the
        // placeholder was copied.
        QImage seal(120, 60, QImage::Format_Mono);
        seal.fill(0);
        ASSERT_EQ(imaging::SaveG4(placeholder, {seal}), 0);
    }
    CopiesInput in = input();
    // DiskLimit gives 0 for "HD", and the copy still goes into Disk1.
    in.diskSize = QStringLiteral("HD");
    PromptScript s;
    s.answers.assign(3, MsgResult::Yes);
    const CopiesResult r = copy(s, in);
    EXPECT_EQ(r.outcome, CopiesOutcome::Completed);
    EXPECT_EQ(exported(), QStringList{"Disk1/2026/9000001-0001.tif"});
    EXPECT_EQ(readAll(exportDir + QStringLiteral("/Disk1/2026/9000001-0001.tif")), readAll(placeholder));
    EXPECT_EQ(r.copies, 1);
}

// A range counts only when both ends of the same kind are given and readable. Numbers are used
// even when dates are also filled in. The group filter is compared without regard to case.
TEST_F(ExportCopiesRun, TheRangeNeedsBothEndsOfItsKind) {
    document("9000001", "WD", "2026-03-02", {"9000001-0001.tif"});
    document("9000002", "MTG", "2026-03-03", {"9000002-0001.tif"});
    document("9000003", "WD", "2026-04-01", {"9000003-0001.tif"});
    for (const char* p : {"9000001-0001.tif", "9000002-0001.tif", "9000003-0001.tif"})
        writePage(QStringLiteral("2026\\") + QLatin1String(p));
    struct Case {
        const char* what;
        const char *dateS, *dateE, *docS, *docE, *group;
        // Cases that expect nothing copied check that the run stops before it does anything.
        QStringList copied;   // empty: "Please enter a valid range!"
    } cases[] = {
        {"nothing", "", "", "", "", "", {}},
        {"a start number alone", "", "", "9000001", "", "", {}},
        {"a start date alone", "03/01/2026", "", "", "", "", {}},
        {"end boxes only", "", "03/31/2026", "", "9000003", "", {}},
        {"a start that is no date", "13/45/2026", "03/31/2026", "", "", "", {}},
        {"numbers win over dates", "01/01/1990", "01/02/1990", "9000002", "9000003", "",
         {"Disk1/2026/9000002-0001.tif", "Disk1/2026/9000003-0001.tif"}},
        {"a date range", "03/01/2026", "03/31/2026", "", "", "",
         {"Disk1/2026/9000001-0001.tif", "Disk1/2026/9000002-0001.tif"}},
        {"the end date is inside", "03/02/2026", "04/01/2026", "", "", "deeds",
         {"Disk1/2026/9000001-0001.tif", "Disk1/2026/9000003-0001.tif"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exportDir = t.path(QStringLiteral("export%1").arg(++n));
        // Stored entries are cleared each case, so the check on cdform_docs sees only this case's
        // run.
        db().exec(QStringLiteral("DELETE FROM Pref WHERE Pref LIKE 'cdform%'"));
        CopiesInput in = input();
        in.dateS = QLatin1String(c.dateS);
        in.dateE = QLatin1String(c.dateE);
        in.docS = QLatin1String(c.docS);
        in.docE = QLatin1String(c.docE);
        in.group = QLatin1String(c.group);
        PromptScript s;
        // No answers are queued for a bad range: its one message has an OK button, which the
        // script answers without using the queue.
        if (!c.copied.isEmpty()) s.answers.assign(3, MsgResult::Yes);
        const CopiesResult r = copy(s, in);
        if (c.copied.isEmpty()) {
            EXPECT_EQ(r.outcome, CopiesOutcome::BadRange);
            EXPECT_EQ(s.texts(), QStringList{kBadRange});
            // The range is checked before the folder is made, before any entry is stored and
            // before the busy flag is raised.
            EXPECT_FALSE(QFileInfo::exists(exportDir));
            EXPECT_EQ(GetPref(QStringLiteral("cdform_docs")), "");
            EXPECT_TRUE(s.busy.isEmpty());
            continue;
        }
        EXPECT_EQ(r.outcome, CopiesOutcome::Completed);
        EXPECT_EQ(exported(), c.copied);
        // The start date is stored as it was typed.
        EXPECT_EQ(GetPref(QStringLiteral("cdform_dates")), QLatin1String(c.dateS));
    }
}

TEST_F(ExportCopiesRun, StopsAndPassedOverPagesKeepWhatTheyShould) {
    document("9000001", "WD", "2026-03-02", {"9000001-0001.tif", "9000001-0002.tif"});
    // Only the first page exists on disk; the second is left missing on purpose.
    writePage(QStringLiteral("2026\\9000001-0001.tif"));
    {
        SCOPED_TRACE("a missing page is named and not counted");
        PromptScript s;
        s.answers.assign(3, MsgResult::Yes);
        const CopiesResult r = copy(s, input());
        EXPECT_EQ(r.outcome, CopiesOutcome::Completed);
        EXPECT_EQ(r.copies, 1);
        EXPECT_EQ(s.texts().last(), "The export is done, but these files were not copied:\n"
                                    "9000001  2026\\9000001-0002.tif: the file is missing");
        // The busy flag goes on once and off once, even though a page was passed over.
        EXPECT_EQ(s.busy, (QList<bool>{true, false}));
    }
    {
        // The same folder as the block above, so Disk1 already holds the first page. No answers
        // are queued, and the only message is kCopyExists.
        SCOPED_TRACE("a copy already there stops the export");
        db().exec(QStringLiteral("DELETE FROM Pref WHERE Pref LIKE 'cdform%'"));
        PromptScript s;
        const CopiesResult r = copy(s, input());
        EXPECT_EQ(r.outcome, CopiesOutcome::FileExists);
        EXPECT_EQ(s.texts(), QStringList{kCopyExists});
        EXPECT_EQ(s.busy, (QList<bool>{true, false}));
        // Stored entries were cleared just before, so the empty value shows a stop stores none.
        EXPECT_EQ(GetPref(QStringLiteral("cdform_docs")), "");
    }
    {
        SCOPED_TRACE("No to a folder question");
        exportDir = t.path(QStringLiteral("export-no"));
        PromptScript s;
        // Yes creates the export folder and No refuses the Disk1 folder, so only the outer folder
        // is left behind.
        s.answers = {MsgResult::Yes, MsgResult::No};
        const CopiesResult r = copy(s, input());
        EXPECT_EQ(r.outcome, CopiesOutcome::Stopped);
        EXPECT_EQ(s.shown.size(), 2);
        EXPECT_TRUE(QFileInfo(exportDir).isDir());
        EXPECT_FALSE(QFileInfo::exists(exportDir + QStringLiteral("/Disk1")));
        EXPECT_EQ(GetPref(QStringLiteral("cdform_docs")), "");
    }
    {
        SCOPED_TRACE("nothing ticked stores the entries only");
        CopiesInput in = input();
        // With nothing ticked, an empty path is not refused: no message is shown and only the
        // entries are stored.
        in.images = false;
        in.exportPath.clear();
        PromptScript s;
        const CopiesResult r = copy(s, in);
        EXPECT_EQ(r.outcome, CopiesOutcome::Completed);
        EXPECT_TRUE(s.shown.isEmpty());
        EXPECT_EQ(GetPref(QStringLiteral("cdform_docs")), "9000001");
        EXPECT_EQ(GetPref(QStringLiteral("cdform_exportpath")), "");
    }
    {
        SCOPED_TRACE("an empty path");
        CopiesInput in = input();
        // A path of blanks counts as no path at all.
        in.exportPath = QStringLiteral(" ");
        PromptScript s;
        EXPECT_EQ(copy(s, in).outcome, CopiesOutcome::NoPath);
        EXPECT_EQ(s.texts(), QStringList{kNoExportPath});
    }
}

TEST_F(ExportCopiesRun, TheDatabaseCopyIsSoundWhileAnotherWorkstationWrites) {
    const QString file = db().fileName();
    // A second connection to the same database file stands for the other workstation.
    ForeignLock other(file);
    // Committed before the copy, so the copy must carry this row.
    other.exec("INSERT INTO Pref (Pref, Prefval1) VALUES ('foreign', 'committed');");
    // The other workstation is in the middle of a write of its own.
    other.exec("BEGIN IMMEDIATE; INSERT INTO Pref (Pref, Prefval1) VALUES ('foreign', 'not yet');"
               "UPDATE document SET Notes = 'being changed' WHERE RNumber = '0000001';");
    CopiesInput in = input();
    in.images = false;
    in.data = true;
    PromptScript s;
    s.answers = {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes};
    // The other write ends once the copy is made, before the entries are stored.
    s.onStatus = [&](const QString& text) {
        // The status that names the main file is where the test ends the other workstation's
        // write.
        if (text.endsWith(kMainFile)) other.exec("COMMIT;");
    };
    const CopiesResult r = copy(s, in);
    EXPECT_EQ(r.outcome, CopiesOutcome::Completed);
    // Three Yes answers cover the close-database question and the two folder questions.
    EXPECT_EQ(s.texts(), (QStringList{kCloseDatabase, ExportFolderQuestion(exportDir),
                                      ExportFolderQuestion(exportDir + QStringLiteral("/Data1"))}));
    const QString copyFile = exportDir + QStringLiteral("/Data1/") + kMainFile;
    // Only the main file is written to Data1, with no side files next to it.
    EXPECT_EQ(QDir(exportDir + QStringLiteral("/Data1")).entryList(QDir::Files), QStringList{kMainFile});
    {
        Database copy;
        copy.open(copyFile);
        // The copy must pass the integrity check and hold the committed row but not the
        // uncommitted one. It must also keep the live document count.
        EXPECT_EQ(sqlText(copy, QStringLiteral("PRAGMA integrity_check")), "ok");
        EXPECT_EQ(sqlText(copy, QStringLiteral("SELECT group_concat(Prefval1) FROM Pref WHERE Pref = 'foreign'")),
                  "committed");
        EXPECT_NE(sqlText(copy, QStringLiteral("SELECT coalesce(Notes, '') FROM document WHERE RNumber = '0000001'")),
                  "being changed");
        EXPECT_EQ(sqlText(copy, QStringLiteral("SELECT count(*) FROM document")),
                  sqlText(db(), QStringLiteral("SELECT count(*) FROM document")));
    }
    // The program's own connection stayed open and the entries were stored.
    EXPECT_EQ(GetPref(QStringLiteral("cdform_exportpath")), exportDir);

    // A copy already there is not replaced.
    PromptScript again;
    again.answers = {MsgResult::Yes};
    // Entries are cleared first, so an empty export path afterwards shows this stopped run stored
    // nothing. Its single Yes answers the close-database question.
    db().exec(QStringLiteral("DELETE FROM Pref WHERE Pref LIKE 'cdform%'"));
    EXPECT_EQ(copy(again, in).outcome, CopiesOutcome::FileExists);
    EXPECT_EQ(again.texts(), (QStringList{kCloseDatabase, kCopyExists}));
    EXPECT_EQ(GetPref(QStringLiteral("cdform_exportpath")), "");
}

// The known sizes map to byte limits, with "640" giving 630,000,000 rather than 640,000,000. Any
// other text, including "HD" and an empty one, gives 0.
TEST(ExportCopySizes, EachDiskSizeHasItsLimit) {
    EXPECT_EQ(DiskLimit(QStringLiteral("1.44")), 1440000);
    EXPECT_EQ(DiskLimit(QStringLiteral("640")), 630000000);
    EXPECT_EQ(DiskLimit(QStringLiteral("720")), 720000000);
    for (const char* none : {"100", "HD", ""}) EXPECT_EQ(DiskLimit(QLatin1String(none)), 0) << none;
}

}  // namespace
}  // namespace orv::test
