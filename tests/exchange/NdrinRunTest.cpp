// The state-network export run on a real data folder: which documents go
// and how they are marked, the county number, what a No or a failure leaves
// (the six files replaced together or not at all), a document changed while
// the run works, and the pages that cannot go.
#include <QDirIterator>

#include "core/Settings.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/NdrinExport.h"
#include "exchange/NdrinFiles.h"
#include "support/ProgramRun.h"

namespace orv::test {
namespace {

// The names of the six index files that every run writes into the Index folder and that `snapshot`
// compares.
const char* const kFiles[] = {"INDXDATA.TXT", "LEGAL.TXT", "NAMES.TXT", "CLIENT.TXT", "ADDRESS.TXT", "RECCOUNT.TXT"};

class NdrinRun : public ExchangeFixture {
protected:
    // The department's flag is written " no ", padded and in lower case. The document tests rely
    // on LOCAL documents being kept out, and 9000004's department is written "local".
    NdrinRun() {
        db().exec(QStringLiteral("INSERT INTO Department (Department, ExportToNDRIN) VALUES ('LOCAL', ' no ')"));
        WritePref(db(), QStringLiteral("NDRINCountyID"), QStringLiteral("12"));
    }

    // The run stores the validated date and the first document number as settings, which the first
    // test reads back.
    NdrinRunInput input() const {
        NdrinRunInput in;
        in.validated = QStringLiteral("03/05/2026");
        in.exportPath = exportDir;
        in.publish = QStringLiteral("YES");
        in.docS = QStringLiteral("000100");
        in.docE = QStringLiteral("000200");
        in.imageRoot = imageRoot();
        in.currentYear = 2026;
        return in;
    }
    // A run answered Yes to the folder question (when it comes) and to "ready?".
    NdrinResult runExport(PromptScript& s, const NdrinRunInput& in) {
        const bool folderMissing = !QFileInfo(in.exportPath).isDir();
        if (folderMissing) s.answers.push_front(MsgResult::Yes);
        const ExchangePrompts p = s.prompts();
        return RunNdrinExport(db(), in, p);
    }
    // Nothing may be left unanswered: a run that asked fewer questions than expected fails the
    // check on `s.answers`.
    NdrinResult runExport(const NdrinRunInput& in) {
        PromptScript s;
        s.answers = {MsgResult::Yes};
        NdrinResult r = runExport(s, in);
        EXPECT_TRUE(s.answers.empty());
        return r;
    }
    QString file(const char* name) const { return exportDir + QStringLiteral("/Index/") + QLatin1String(name); }
    // Every line must end in CR LF. Splitting on LF leaves an empty last piece after the final
    // line, which is dropped, then each CR is chopped.
    QList<QByteArray> lines(const char* name) const {
        QList<QByteArray> out = readAll(file(name)).split('\n');
        if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        for (QByteArray& l : out) {
            EXPECT_TRUE(l.endsWith('\r')) << name;
            l.chop(1);
        }
        return out;
    }
    // The first eight bytes of an index or name line are the document's number field.
    QStringList numbersIn(const char* name) const {
        QStringList out;
        for (const QByteArray& l : lines(name)) out << QString::fromLatin1(l.left(8)).trimmed();
        return out;
    }
    // Only the six names are read, unlike `indexFolder`, which also catches anything a run left
    // beside them.
    std::map<QString, QByteArray> snapshot() const {
        std::map<QString, QByteArray> out;
        for (const char* f : kFiles) out[QLatin1String(f)] = readAll(file(f));
        return out;
    }
    // Every entry of the Index folder with its bytes.
    std::map<QString, QByteArray> indexFolder() const { return FolderBytes(exportDir + QStringLiteral("/Index")); }
    // Each document gets book 9, its last four digits as page, a recording date and one grantor.
    // Each relation points to book 9 and the other document's last four digits.
    void document(const QString& number, const QString& dept, const QVariant& state,
                  const QStringList& relatesTo = {}) {
        DocBuilder d(db(), number);
        d.set(QStringLiteral("Department"), dept).set(QStringLiteral("CngSent"), state);
        d.set(QStringLiteral("Type"), QStringLiteral("WD")).set(QStringLiteral("RBook"), QStringLiteral("9"));
        d.set(QStringLiteral("RPage"), number.right(4)).recDate(QStringLiteral("2026-03-02"));
        d.grantor(QStringLiteral("GRANTOR OF ") + number);
        for (const QString& r : relatesTo) d.relatesTo(r, QStringLiteral("9"), r.right(4));
        d.write();
        // The relating document's own book and page, as the entry window stores them.
        db().exec(QStringLiteral("UPDATE relateto SET RBook = '9', RPage = ? WHERE RNumber = ?"), {number.right(4), number});
    }
};

// The first run finds no folder, so three messages come: the folder question, "ready?", and the
// completion notice.
TEST_F(NdrinRun, ARunWithNothingToSendWritesTheSixFilesByteForByte) {
    PromptScript s;
    s.answers = {MsgResult::Yes};
    const NdrinResult r = runExport(s, input());
    EXPECT_EQ(r.outcome, NdrinOutcome::Completed);
    EXPECT_EQ(s.texts(), (QStringList{ExportFolderQuestion(exportDir), kNdrinReady, kNdrinComplete}));
    EXPECT_EQ(s.shown.last().icon, MsgIcon::Information);
    EXPECT_EQ(readAll(file("INDXDATA.TXT")), "");
    EXPECT_EQ(readAll(file("LEGAL.TXT")), "");
    EXPECT_EQ(readAll(file("NAMES.TXT")), "");
    EXPECT_EQ(readAll(file("ADDRESS.TXT")), "\r\n");
    EXPECT_EQ(readAll(file("CLIENT.TXT")), "Proof date = 03/05/2026\r\nPublish data = YES\r\n");
    EXPECT_EQ(readAll(file("RECCOUNT.TXT")),
              "INDEX      00000000\r\nLEGAL      00000000\r\nNAMES      00000000\r\nADDRESS    00000000\r\n");
    // No page went, so no Image folder; nothing is left beside the files.
    EXPECT_FALSE(QFileInfo::exists(exportDir + QStringLiteral("/Image")));
    // Exactly six files, so no file set aside or written beside the set remains after a completed
    // run.
    EXPECT_EQ(QDir(exportDir + QStringLiteral("/Index")).entryList(QDir::Files).size(), 6);
    // The run's settings are stored.
    EXPECT_EQ(OptionAmount(QStringLiteral("VALIDATED")), "03/05/2026");
    EXPECT_EQ(GetPref(QStringLiteral("cdform_docs")), "000100");
    EXPECT_EQ(GetPref(QStringLiteral("cdform_exportpath")), exportDir);
}

TEST_F(NdrinRun, DepartmentsKeepOutOrSendAgainTheDocumentsTheyRelateTo) {
    // A: a department that does not export, related to by B after it.
    // C: sent before, related to by D (kept out) and by E (changed).
    document("9000001", "LOCAL", QVariant());
    // B is unsent, so it goes and takes A with it despite A's department.
    document("9000002", "RECORDER", QVariant(), {"9000001"});
    document("9000003", "RECORDER", "S");
    // "local" matches the department LOCAL, so D is kept out and marked N, and it does not make C
    // go.
    document("9000004", "local", QVariant(), {"9000003"});
    // E is changed, so it goes and sends C again, even though C was already sent.
    document("9000005", "RECORDER", "C", {"9000003"});
    // A document being entered relates to C, under its window's entry key.
    const QString key = QStringLiteral("~PC1-3a2-abcd");
    // Rows under an entry key starting with "~" must be left out of every file.
    db().exec(QStringLiteral("INSERT INTO relateto (RNumber, RelateToNumber, RBook, RPage) VALUES (?, '9000003', '9', "
                             "'0001')"),
              {key});
    db().exec(QStringLiteral("INSERT INTO grantor (RNumber, Name, Sort) VALUES (?, 'BEING ENTERED', 1)"), {key});

    NdrinResult r = runExport(input());
    ASSERT_EQ(r.outcome, NdrinOutcome::Completed);
    // The exported numbers come in ascending order, the same order as the index lines.
    EXPECT_EQ(r.exported, (QStringList{"9000001", "9000002", "9000003", "9000005"}));
    EXPECT_EQ(numbersIn("INDXDATA.TXT"), r.exported);
    struct Expect {
        const char* number;
        const char* state;
    };
    for (const Expect& e : {Expect{"9000001", "S"}, {"9000002", "S"}, {"9000003", "S"}, {"9000004", "N"},
                            {"9000005", "S"}})
        EXPECT_EQ(state(e.number), e.state) << e.number;
    // C's lines name the saved documents relating to it, never the one being entered.
    QStringList cRelated;
    for (const QByteArray& l : lines("NAMES.TXT")) {
        EXPECT_FALSE(l.contains('~')) << l.constData();
        // A name line's related number is at offset 131, 40 wide, with book at 171 and page at
        // 176. Each line with a related number goes into the list as number/book/page.
        if (l.startsWith("9000003 ") && l.mid(131, 40).trimmed().size())
            cRelated << QString::fromLatin1(l.mid(131, 40).trimmed() + '/' + l.mid(171, 5).trimmed() + '/' +
                                            l.mid(176, 5).trimmed());
    }
    // D appears, though kept out, with the book and page stored on its own relateto rows.
    EXPECT_EQ(cRelated, (QStringList{"9000004/9/0004", "9000005/9/0005"}));
    // Four documents went, and the count is the first line of RECCOUNT.TXT.
    EXPECT_EQ(readAll(file("RECCOUNT.TXT")).left(19), "INDEX      00000004");

    // A clerk changes B: the next run sends B and again A, which B relates to.
    db().exec(QStringLiteral("UPDATE document SET CngSent = 'C' WHERE RNumber = '9000002'"));
    r = runExport(input());
    ASSERT_EQ(r.outcome, NdrinOutcome::Completed);
    EXPECT_EQ(r.exported, (QStringList{"9000001", "9000002"}));
    for (const Expect& e : {Expect{"9000001", "S"}, {"9000002", "S"}, {"9000003", "S"}, {"9000004", "N"},
                            {"9000005", "S"}})
        EXPECT_EQ(state(e.number), e.state) << e.number;
    // A's names: its grantor, then B relating to it.
    const QList<QByteArray> names = lines("NAMES.TXT");
    // names[0] is A's grantor line, names[1] the line for B relating to A, with sequence 2.
    ASSERT_GE(names.size(), 2);
    EXPECT_EQ(names[1].left(8), "9000001 ");
    EXPECT_EQ(names[1].mid(131, 7), "9000002");
    EXPECT_EQ(names[1].right(6), "000002");
}

// Any stored value that is not a number from 1 to 999 opens the input box. Only a valid typed
// number is stored. A cancel, or a typed value out of range or not whole, stops the run with the
// stored value unchanged. " 12" is valid as stored, so no box opens and the text stays as it was.
TEST_F(NdrinRun, TheCountyNumberIsAWholeNumberFromOneTo999) {
    struct Case {
        const char* stored;
        std::optional<QString> typed;   // nullopt: no box expected, or the box cancelled
        bool asked;
        const char* storedAfter;
        const char* field;   // "" when the run stops
    } cases[] = {
        {"", QStringLiteral("12abc"), true, "12", "012"},
        {"", QStringLiteral("12.5"), true, "", ""},
        {"", QStringLiteral("1000"), true, "", ""},
        {"", QStringLiteral("0"), true, "", ""},
        {"", std::nullopt, true, "", ""},
        {"1000", QStringLiteral("7"), true, "7", "007"},
        {"abc", QStringLiteral(" 999 "), true, "999", "999"},
        {" 12", std::nullopt, false, " 12", "012"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.typed.value_or("<none>").toStdString());
        // A new folder name for each case means the folder is always missing, so a run that goes
        // on is asked the folder question each time.
        exportDir = t.path(QStringLiteral("export%1").arg(++n));
        db().exec(QStringLiteral("DELETE FROM document WHERE RNumber = '9000001'"));
        // The document is deleted and written again so that each case starts with one unsent
        // document.
        document("9000001", "RECORDER", QVariant());
        WritePref(db(), QStringLiteral("NDRINCountyID"), QLatin1String(c.stored));
        PromptScript s;
        if (c.asked) s.inputs.push_back(c.typed);
        // An empty expected field marks a case where the run stops at the county. No question
        // follows, so no answer is queued.
        const bool runs = *c.field != 0;
        if (runs) s.answers = {MsgResult::Yes};
        const NdrinResult r = runExport(s, input());
        EXPECT_EQ(s.inputPrompts.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(s.inputPrompts.value(0), "County Number Not Found: Your county number could not be found.  "
                                                "Please enter your county number:");
        }
        EXPECT_EQ(GetPref(QStringLiteral("NDRINCountyID")), QLatin1String(c.storedAfter));
        if (!runs) {
            EXPECT_EQ(r.outcome, NdrinOutcome::NoCounty);
            EXPECT_EQ(s.texts(), QStringList{kNdrinNoCounty});
            EXPECT_EQ(s.shown.value(0).icon, MsgIcon::Information);
            // A run stopped at the county creates no folder and marks no document.
            EXPECT_FALSE(QFileInfo::exists(exportDir));
            EXPECT_EQ(state("9000001"), "<null>");
            continue;
        }
        EXPECT_EQ(r.outcome, NdrinOutcome::Completed);
        // Offset 557 is column 558 of the index line, and offset 8 is column 9 of the name line.
        EXPECT_EQ(lines("INDXDATA.TXT").value(0).mid(557, 3), c.field);
        EXPECT_EQ(lines("NAMES.TXT").value(0).mid(8, 3), c.field);
    }
}

// Each refusal shows only its own message and stops before the marking pass. Even the LOCAL
// document keeps its null state instead of N.
TEST_F(NdrinRun, RefusalsComeBeforeAnythingIsMarkedOrWritten) {
    document("9000001", "LOCAL", QVariant());
    document("9000002", "RECORDER", QVariant());
    struct Case {
        const char* what;
        QString validated, path;
        bool answerNo;   // No to creating the folder
        QString message;
        NdrinOutcome outcome;
    } cases[] = {
        {"no date", QStringLiteral("13/45/2026"), exportDir, false, kNdrinBadDate, NdrinOutcome::BadDate},
        {"no path", QStringLiteral("03/05/2026"), QStringLiteral("  "), false, kNoExportPath, NdrinOutcome::NoPath},
        {"no folder", QStringLiteral("03/05/2026"), exportDir, true, ExportFolderQuestion(exportDir),
         NdrinOutcome::FolderRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NdrinRunInput in = input();
        in.validated = c.validated;
        in.exportPath = c.path;
        PromptScript s;
        if (c.answerNo) s.answers = {MsgResult::No};
        // This calls the run directly, not `runExport`, so no Yes is queued for the folder
        // question.
        const NdrinResult r = RunNdrinExport(db(), in, s.prompts());
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(s.texts(), QStringList{c.message});
        EXPECT_FALSE(QFileInfo::exists(exportDir));
        // The marking pass has not run.
        EXPECT_EQ(state("9000001"), "<null>");
        EXPECT_TRUE(r.exported.isEmpty());
    }
}

TEST_F(NdrinRun, NoToReadyLeavesTheEarlierExportByteIdenticalAndKeepsThePassMarks) {
    // The relation points to a number with no document, and the run still completes.
    document("9000001", "RECORDER", QVariant(), {"0000005"});
    ASSERT_EQ(runExport(input()).outcome, NdrinOutcome::Completed);
    const auto before = snapshot();
    ASSERT_FALSE(before.at(QStringLiteral("INDXDATA.TXT")).isEmpty());

    document("9000002", "LOCAL", QVariant());
    document("9000003", "RECORDER", QVariant(), {"9000001"});
    NdrinRunInput in = input();
    // A new validated date, so that storing it on a No would show in the final check.
    in.validated = QStringLiteral("04/01/2026");
    PromptScript s;
    s.answers = {MsgResult::No};
    const NdrinResult r = runExport(s, in);
    EXPECT_EQ(r.outcome, NdrinOutcome::NotReady);
    EXPECT_EQ(s.texts(), QStringList{kNdrinReady});
    // A No leaves the six earlier files byte for byte.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(QDir(exportDir + QStringLiteral("/Index")).entryList(QDir::Files).size(), 6);
    // The pass's marks stay; nothing was sent and the validated date stays.
    EXPECT_EQ(state("9000002"), "N");
    // 9000001, sent by the first run, is marked R by the pass because the unsent 9000003 relates
    // to it. 9000003 itself is still null after a No.
    EXPECT_EQ(state("9000001"), "R");
    EXPECT_EQ(state("9000003"), "<null>");
    EXPECT_EQ(OptionAmount(QStringLiteral("VALIDATED")), "03/05/2026");
}

TEST_F(NdrinRun, ADocumentChangedWhileTheRunWorksStaysChanged) {
    document("9000001", "RECORDER", QVariant());
    document("9000002", "RECORDER", QVariant());
    document("9000003", "RECORDER", "C");
    Database other;
    other.open(db().fileName());
    PromptScript s;
    // Two Yes answers are needed because the run is called directly: one for the folder question,
    // one for "ready?".
    s.answers = {MsgResult::Yes, MsgResult::Yes};
    // The hook receives the number of the document the run is handling. The update goes through a
    // second connection so that it arrives while the run holds its own.
    s.onDocument = [&](const QString& number) {
        // Another workstation updates two documents as the entry window does.
        if (number == QLatin1String("9000001"))
            other.exec(QStringLiteral("UPDATE document SET CngSent = 'C', Notes = 'changed' WHERE RNumber IN "
                                      "('9000002', '9000003')"));
    };
    const NdrinResult r = RunNdrinExport(db(), input(), s.prompts());
    ASSERT_EQ(r.outcome, NdrinOutcome::Completed);
    EXPECT_EQ(r.exported, (QStringList{"9000001", "9000002", "9000003"}));
    EXPECT_EQ(state("9000001"), "S");
    EXPECT_EQ(state("9000002"), "C");   // read unsent, changed since: goes again
    EXPECT_EQ(state("9000003"), "S");   // read changed, still changed: its update is in the files
}

TEST_F(NdrinRun, AFailurePartWayLeavesTheEarlierExportWholeAndNothingSent) {
    document("9000001", "RECORDER", QVariant());
    ASSERT_EQ(runExport(input()).outcome, NdrinOutcome::Completed);
    const auto before = snapshot();

    document("9000002", "RECORDER", QVariant());
    document("9000003", "RECORDER", QVariant());
    document("9000004", "RECORDER", "C");
    Database other;
    other.open(db().fileName());
    NdrinRunInput in = input();
    // With a chunk of one, the grantee table renamed while 9000002 is handled makes the run fail
    // part way.
    in.chunk = 1;
    PromptScript s;
    s.answers = {MsgResult::Yes};
    s.onDocument = [&](const QString& number) {
        if (number == QLatin1String("9000002"))
            other.exec(QStringLiteral("ALTER TABLE grantee RENAME TO grantee_away"));
    };
    const NdrinResult r = RunNdrinExport(db(), in, s.prompts());
    // The table gets its name back so the fixture's database is whole for the checks and teardown.
    other.exec(QStringLiteral("ALTER TABLE grantee_away RENAME TO grantee"));
    EXPECT_EQ(r.outcome, NdrinOutcome::Failed);
    ASSERT_EQ(s.shown.size(), 2);
    EXPECT_TRUE(s.shown[1].text.startsWith("The export did not complete: ")) << s.shown[1].text.toStdString();
    EXPECT_EQ(s.shown[1].icon, MsgIcon::Exclamation);
    // The busy indicator is turned on and then off again, even when the run fails.
    EXPECT_EQ(s.busy, (QList<bool>{true, false}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(QDir(exportDir + QStringLiteral("/Index")).entryList(QDir::Files).size(), 6);
    // Nothing is marked sent: unsent documents stay null and the changed one stays C.
    EXPECT_EQ(state("9000002"), "<null>");
    EXPECT_EQ(state("9000003"), "<null>");
    EXPECT_EQ(state("9000004"), "C");
    EXPECT_TRUE(r.exported.isEmpty());
}

TEST_F(NdrinRun, EachOfTheSixFilesFailingToBeReplacedLeavesThePreviousExportByteForByte) {
    document("9000001", "RECORDER", QVariant());
    ASSERT_EQ(runExport(input()).outcome, NdrinOutcome::Completed);
    const auto previous = snapshot();
    document("9000002", "RECORDER", QVariant(), {"9000001"});
    document("9000003", "RECORDER", "C");
    const QString index = exportDir + QStringLiteral("/Index/");

    // FolderInItsPlace puts a folder, with an entry inside, where the file is, after removing the
    // file. CannotBeMovedAside puts the folder at the name the previous file would be moved aside
    // to.
    enum class Obstacle { FolderInItsPlace, CannotBeMovedAside };
    for (const Obstacle how : {Obstacle::FolderInItsPlace, Obstacle::CannotBeMovedAside}) {
        for (const char* name : kFiles) {
            const QString path = index + QLatin1String(name);
            SCOPED_TRACE(std::string(name) + (how == Obstacle::FolderInItsPlace ? " in its place" : " moved aside"));
            // A folder where the file was, or where it would be moved aside.
            const QString folder = how == Obstacle::FolderInItsPlace ? path : path + QStringLiteral(".orvold");
            if (how == Obstacle::FolderInItsPlace) {
                ASSERT_TRUE(QFile::remove(path));
            }
            ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
            // The whole folder is compared, so a failed run must leave neither its new files nor
            // files moved aside.
            const auto before = indexFolder();

            PromptScript s;
            s.answers = {MsgResult::Yes};
            const NdrinResult r = runExport(s, input());
            EXPECT_EQ(r.outcome, NdrinOutcome::Failed);
            EXPECT_TRUE(r.exported.isEmpty());
            ASSERT_EQ(s.shown.size(), 2);
            const QString text = s.shown[1].text;
            const QString failure =
                how == Obstacle::FolderInItsPlace
                    ? QStringLiteral("the file ") + path + QStringLiteral(" could not be replaced (a folder stands in its place).")
                    : QStringLiteral("the file ") + path + QStringLiteral(" could not be moved aside to ") +
                          QLatin1String(name) + QStringLiteral(".orvold (");
            EXPECT_TRUE(text.startsWith(QStringLiteral("The export did not complete: ") + failure)) << text.toStdString();
            EXPECT_TRUE(text.endsWith(QLatin1Char('\n') + kNdrinNothingSent)) << text.toStdString();
            EXPECT_EQ(s.shown[1].icon, MsgIcon::Exclamation);
            // Exactly what was there: the previous files, the folder, nothing beside them.
            EXPECT_EQ(indexFolder(), before);
            EXPECT_EQ(state("9000002"), "<null>");
            EXPECT_EQ(state("9000003"), "C");
            // 9000001 keeps the R the pass gave it, because 9000002 relates to it.
            EXPECT_EQ(state("9000001"), "R");

            ASSERT_TRUE(QDir(folder).removeRecursively());
            if (how == Obstacle::FolderInItsPlace) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(previous.at(QLatin1String(name)));
            }
            // Each round ends with the previous export restored, so the next file's obstacle
            // starts from the same state.
            ASSERT_EQ(snapshot(), previous);
        }
    }

    // With nothing in the way all six are new (each of the previous ones is
    // marked, since some come out the same), nothing is left aside, and the
    // documents are sent.
    for (const char* name : kFiles) writeBlob(file(name), 3);
    // The counts trace as three documents, no legal rows, and five name lines: three grantors plus
    // the relation written once under 9000001 and once under 9000002.
    ASSERT_EQ(runExport(input()).outcome, NdrinOutcome::Completed);
    const auto after = indexFolder();
    EXPECT_EQ(after.size(), 6u);
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(after.count(QLatin1String(name)));
        EXPECT_NE(after.at(QLatin1String(name)), "xxx");
    }
    EXPECT_EQ(after.at(QStringLiteral("RECCOUNT.TXT")),
              "INDEX      00000003\r\nLEGAL      00000000\r\nNAMES      00000005\r\nADDRESS    00000000\r\n");
    EXPECT_EQ(numbersIn("INDXDATA.TXT"), (QStringList{"9000001", "9000002", "9000003"}));
    EXPECT_EQ(state("9000001"), "S");
    EXPECT_EQ(state("9000002"), "S");
    EXPECT_EQ(state("9000003"), "S");
}

// The note lists all six files, every previous file is set aside, and new bytes lie beside each
// name. A folder then blocks LEGAL.TXT from going back, so recovery runs before any question.
TEST_F(NdrinRun, ARunFirstPutsBackWhatAnUnfinishedRunLeftAside) {
    document("9000001", "RECORDER", QVariant());
    ASSERT_EQ(runExport(input()).outcome, NdrinOutcome::Completed);
    const auto previous = indexFolder();
    document("9000002", "RECORDER", QVariant());

    // A run that ended as it put its files in place: the note written, the
    // previous set aside, INDXDATA.TXT and LEGAL.TXT of the new set moved in.
    const QString index = exportDir + QStringLiteral("/Index/");
    QFile note(index + ndrin::kSetNote);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("INDXDATA.TXT\nLEGAL.TXT\nNAMES.TXT\nCLIENT.TXT\nADDRESS.TXT\nRECCOUNT.TXT\n");
    note.close();
    for (const char* name : kFiles) {
        const QString path = index + QLatin1String(name);
        ASSERT_TRUE(QFile::rename(path, path + ndrin::kAsideSuffix));
        writeBlob(path + ndrin::kNewSuffix, 40);
    }
    for (const char* name : {"INDXDATA.TXT", "LEGAL.TXT"})
        ASSERT_TRUE(QFile::rename(index + QLatin1String(name) + ndrin::kNewSuffix, index + QLatin1String(name)));
    // And a folder where LEGAL.TXT goes back.
    ASSERT_TRUE(QFile::remove(index + QStringLiteral("LEGAL.TXT")));
    ASSERT_TRUE(QDir().mkpath(index + QStringLiteral("LEGAL.TXT/inside")));

    PromptScript s;
    // No answers are queued; the failure message comes before the folder or "ready?" question.
    const NdrinResult r = runExport(s, input());
    EXPECT_EQ(r.outcome, NdrinOutcome::Failed);
    ASSERT_EQ(s.shown.size(), 1);
    const QString text = s.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("An earlier export into ") + exportDir +
                                QStringLiteral("/Index did not finish, and the files of the export before it could "
                                               "not all be put back:\nLEGAL.TXT could not be put back from "
                                               "LEGAL.TXT.orvold (")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nNothing was exported. ") + kNdrinPutBackNext)) << text.toStdString();
    // The recovery failure stops the run before 9000002 is sent.
    EXPECT_EQ(state("9000002"), "<null>");

    // The folder gone, the next run puts the previous set back first: a No
    // to "ready?" leaves exactly the previous export.
    ASSERT_TRUE(QDir(index + QStringLiteral("LEGAL.TXT")).removeRecursively());
    PromptScript no;
    no.answers = {MsgResult::No};
    EXPECT_EQ(runExport(no, input()).outcome, NdrinOutcome::NotReady);
    // The full folder matches the previous export, so recovery removed the note and everything set
    // aside.
    EXPECT_EQ(indexFolder(), previous);

    // Only 9000002 is unsent; 9000001 stays S and does not go again.
    ASSERT_EQ(runExport(input()).outcome, NdrinOutcome::Completed);
    EXPECT_EQ(indexFolder().size(), 6u);
    EXPECT_EQ(numbersIn("INDXDATA.TXT"), QStringList{"9000002"});
    EXPECT_EQ(state("9000002"), "S");
}

TEST_F(NdrinRun, PagesThatCannotGoAreListedAndTheirDocumentIsStillSent) {
    // Four pages are stored. Page 1 is written. Page 2 is never written. Page 1001 is written but
    // maps to page 1's copy name. The fourth stored name leaves the image folder.
    DocBuilder(db(), QStringLiteral("9000001"))
        .set(QStringLiteral("Department"), QStringLiteral("RECORDER"))
        .image(QStringLiteral("2026\\9000001-0001.tif"))
        .image(QStringLiteral("2026\\9000001-0002.tif"))
        .image(QStringLiteral("2026\\9000001-1001.tif"))
        .image(QStringLiteral("..\\outside.tif"))
        .write();
    const QString page1 = writePage(QStringLiteral("2026\\9000001-0001.tif"), 1);
    writePage(QStringLiteral("2026\\9000001-1001.tif"), 2);
    writeBlob(t.path(QStringLiteral("data/outside.tif")), 10);
    // A page under an entry key belongs to no saved document.
    db().exec(QStringLiteral("INSERT INTO image (RNumber, Image) VALUES ('~PC1-3a2-abcd', '2026\\9000001-0003.tif')"));
    writePage(QStringLiteral("2026\\9000001-0003.tif"), 3);

    PromptScript s;
    s.answers = {MsgResult::Yes};
    const NdrinResult r = runExport(s, input());
    ASSERT_EQ(r.outcome, NdrinOutcome::Completed);
    // Only page 1 is copied; 1001 would take the same name and is refused.
    EXPECT_EQ(QDir(exportDir + QStringLiteral("/Image")).entryList(QDir::Files), QStringList{"09000001.001"});
    EXPECT_EQ(readAll(exportDir + QStringLiteral("/Image/09000001.001")), readAll(page1));
    // The refused pages follow the completion notice, one per line as number, two blanks, stored
    // name, colon and reason, in the order the pages are stored.
    EXPECT_EQ(s.texts().last(), kNdrinComplete + QStringLiteral("\n\nThese page images were not sent:\n"
                                                                "9000001  2026\\9000001-0002.tif: the file is missing\n"
                                                                "9000001  2026\\9000001-1001.tif: its copy name "
                                                                "09000001.001 is taken by another page\n"
                                                                "9000001  ..\\outside.tif: not a name in the image folder"));
    // Refused pages do not stop their document from being marked sent.
    EXPECT_EQ(state("9000001"), "S");
}

TEST_F(NdrinRun, TheRestrictedFlagNeedsYesInCapitals) {
    // SEAL's RestrictView is "yes" in lower case, so SEAL gets a blank flag. DD214 gets Y in
    // either case. Types with no instrument row, and WD, get a blank.
    db().exec(QStringLiteral("INSERT INTO instrument (Instrument, RestrictView) VALUES ('SEAL', 'yes')"));
    const std::pair<const char*, char> cases[] = {
        {"DD214", 'Y'}, {"dd214", 'Y'}, {"SEAL", ' '}, {"NOPE", ' '}, {"WD", ' '}};
    int n = 0;
    // The numbers 9000001 to 9000005 follow case order, so index line i belongs to case i.
    for (const auto& [type, flag] : cases)
        DocBuilder(db(), QStringLiteral("900000%1").arg(++n)).set(QStringLiteral("Type"), QLatin1String(type)).write();
    ASSERT_EQ(runExport(input()).outcome, NdrinOutcome::Completed);
    const QList<QByteArray> index = lines("INDXDATA.TXT");
    ASSERT_EQ(index.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].first);
        ASSERT_EQ(index[i].size(), ndrin::kIndexWidth);
        // Offset 600 is column 601, the last byte of the index line.
        EXPECT_EQ(index[i].at(600), cases[i].second);
    }
}

TEST(NdrinCounty, TheNumberAtTheStartOfTheTextCounts) {
    EXPECT_EQ(CountyNumber(QStringLiteral("12abc")), 12);
    EXPECT_EQ(CountyNumber(QStringLiteral(" 7")), 7);
    EXPECT_EQ(CountyNumber(QStringLiteral("999")), 999);
    // The digits after any leading blanks are read, and "12abc" gives 12. Empty text, no digits,
    // 0, 1000, "12.5" and "-3" give no number.
    for (const char* bad : {"", "abc", "0", "1000", "12.5", "-3"}) EXPECT_EQ(CountyNumber(QLatin1String(bad)), std::nullopt) << bad;
}

}  // namespace
}  // namespace orv::test
