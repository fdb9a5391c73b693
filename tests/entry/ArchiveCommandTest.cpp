// The Image command of an office that keeps its pages in its document
// archive: the entry window's document is looked up there, shown, or filed
// as a new archive document, through the archive stand-in.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "NavigationFixture.h"
#include "core/ArchiveSettings.h"
#include "core/Helpers.h"
#include "core/Settings.h"
#include "core/modRegistry.h"
#include "entry/DocumentArchive.h"
#include "support/ArchiveStandIn.h"
#include "support/MemorySecrets.h"

using namespace orv;
using namespace orv::test;

namespace {

// The clerk account is created with this password and it is kept in the secret store. The last
// password test searches for a fragment of it to show the password went nowhere but the login.
const QString kPassword = QStringLiteral("Kx7 archive-pass");

// The steps with which each application object opens the archive.
const QStringList kOpening = {"begin",
                              "login state",
                              "login text \"clerk\", text (hidden)",
                              "caller name text \"Orvandel Integration\"",
                              "application list",
                              "application by name text \"Deeds\"",
                              "open",
                              "release application",
                              "release application list"};
// The query of AXShowDocument up to its first hit count.
QStringList QueryFor(const QString& number) {
    // The criterion field number is AX_FIELD_RNUM, which the fixture sets to 1. It is sent as a
    // double, the same way the number field is filed.
    return {"application in use", "query list",  "new query", "release query list",
            "release application", "query name text \"Orvan Query\"",
            QString("criterion double 1, text \"%1\"").arg(number), "run query", "result", "hit count"};
}
// These calls open the query bar. They follow no hit and one hit, but not two hits.
const QStringList kQueryBar = {"command list", "command by name text \"QUERYBAR\"", "run command int32 0"};

class ArchiveCommand : public NavigationFixture {
protected:
    // The archive keeps its files under the test's temporary folder.
    ArchiveStandIn archive{t.path("archive")};
    // mark_ is an index into archive.calls(). It is set by mark() and read by sinceMark().
    qsizetype mark_ = 0;

    // The steps run in this order so that every test starts the same way. Stale AX preferences are
    // cleared, the user and password are set up, the archive preferences are written, the registry
    // is pointed at the launcher, and document 000002 is shown in a loaded entry window.
    ArchiveCommand() {
        t.db().exec("DELETE FROM Pref WHERE Pref LIKE 'AX%'");
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        archive.addUser("clerk", kPassword);
        store().kept[ArchivePasswordKey()] = kPassword;
        const std::pair<const char*, const char*> prefs[] = {{"AX_ENABLED", "YES"}, {"AX_USER", "clerk"},
                                                             {"AX_APPNAME", "Deeds"}, {"AX_FIELD_RNUM", "1"},
                                                             {"AX_FIELD_DATE", "2"}, {"AX_FIELD_INST", "3"}};
        for (const auto& [key, value] : prefs) SetPref(key, value);
        pointAt(archive.launcher());
        seedDocuments();
        loadEntry();
        showDocument("000002");
    }
    // Every test, passing or failing, also checks that no archive process is left running.
    ~ArchiveCommand() override { noProgramLeft(); }

    MemorySecretStore& store() { return static_cast<MemorySecretStore&>(*t.ctx().secrets); }
    void pointAt(const QString& program) {
        // The key is created before the value is written into it. pointAt("") records an empty
        // program path.
        CreateRegKey(HKEY_CURRENT_USER, kOrvandelKey);
        SetRegValue(HKEY_CURRENT_USER, kOrvandelKey, kArchiveProgramValue, REG_SZ, program);
    }
    void image() { ctl<QAction>("MenuImage")->trigger(); }
    // No archive program outlives its run.
    void noProgramLeft() {
        // When children() returns nothing, it is treated as an empty list.
        EXPECT_EQ(ArchiveStandIn::children().value_or(QList<qint64>()), QList<qint64>());
        for (qint64 pid : archive.pids()) EXPECT_FALSE(ArchiveStandIn::alive(pid)) << pid;
    }
    // What the clerk sees of the entry window.
    QStringList window() {
        // The snapshot holds the shown number, the state text, the record date, the type, the date
        // and whether the form is enabled as 0 or 1. Tests compare snapshots taken before and
        // after a command to show the command left the window untouched.
        return {shown(), state(), ctl<QLineEdit>("TextRecDate")->text(), ctl<QComboBox>("ListType")->currentText(),
                ctl<QLineEdit>("TextDate")->text(), QString::number(int(form->isEnabled()))};
    }
    // The calls logged since the last mark.
    void mark() { mark_ = archive.calls().size(); }
    QStringList sinceMark() { return archive.calls().mid(mark_); }
    // The calls since the mark after the archive was opened.
    QStringList afterOpening() {
        const QStringList c = sinceMark();
        // If the opening steps differ, the failure is recorded but the test goes on. The first
        // kOpening.size() calls are dropped either way.
        if (c.mid(0, kOpening.size()) != kOpening) ADD_FAILURE() << c.join('\n').toStdString();
        return c.mid(kOpening.size());
    }
};

TEST_F(ArchiveCommand, NoHitFilesTheShownDocumentWithItsNumberDateAndInstrument) {
    const QStringList before = window();
    // Only the first four entries are pinned down here. The full snapshot is compared after the
    // command.
    ASSERT_EQ(before.mid(0, 4), (QStringList{"000002", "&Unlock", "03/16/2026", "WD"}));
    image();
    const QStringList filing{"application in use",
                             "new document int32 8",
                             "document caption text \"Orvandel\"",
                             "field value double 1, text \"000002\"",
                             "field value int32 2, text \"03/16/2026\"",
                             "field value int32 3, text \"WD\"",
                             "release document",
                             "end"};
    // The query's application object waits while a second one files the document.
    EXPECT_EQ(archive.calls(),
              kOpening + QueryFor("000002") + kQueryBar + kOpening + filing + QStringList({"release query", "end"}));
    // A listing entry is the application, the document's index, its caption, then each field
    // number with its value.
    EXPECT_EQ(archive.listing(), QStringList{"Deeds #1 \"Orvandel\" 1=\"000002\" 2=\"03/16/2026\" 3=\"WD\""});
    EXPECT_EQ(window(), before);
    EXPECT_TRUE(messages().isEmpty());

    // The next time the archive has it: it is shown, not filed again.
    image();
    // The second run finds the document it filed, so the listing still has one entry.
    EXPECT_EQ(archive.listing().size(), 1);
    EXPECT_TRUE(archive.calls().contains("first hit int16 0"));
}

TEST_F(ArchiveCommand, TheHitCountDecidesBetweenFilingShowingAndNothing) {
    // These three documents take indexes 1 to 3, so the document filed in the last case is #4.
    // 000012 is filed twice to produce two hits.
    archive.addDocument("Deeds", {"1=000011"});
    archive.addDocument("Deeds", {"1=000012"});
    archive.addDocument("Deeds", {"1=000012"});
    struct Case {
        const char* name;
        QString box;
        QStringList after;   // the calls after the first opening
        bool filed;
    };
    // A box holding only a blank opens the archive and ends without any query.
    const Case cases[] = {
        {"empty number box", " ", {"end"}, false},
        {"one hit",
         "000011",
         QueryFor("000011") + QStringList({"result", "hit count"}) + kQueryBar +
             QStringList({"result", "first hit int16 0", "release hit", "release query", "end"}),
         false},
        {"two hits", "000012", QueryFor("000012") + QStringList({"result", "hit count", "release query", "end"}),
         false},
        {"blanks around the number: trimmed to look it up, as typed when filed",
         "  000013 ",
         QueryFor("000013") + kQueryBar + kOpening +
             QStringList({"application in use", "new document int32 8", "document caption text \"Orvandel\"",
                          "field value double 1, text \"  000013 \"", "field value int32 2, text \"03/16/2026\"",
                          "field value int32 3, text \"WD\"", "release document", "end", "release query", "end"}),
         true},
    };
    // The cases share one archive in sequence. Each case compares against the listing as it stood
    // just before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = archive.listing();
        numberBox()->setText(c.box);
        mark();
        image();
        EXPECT_EQ(afterOpening(), c.after);
        QStringList expected = before;
        if (c.filed) expected << "Deeds #4 \"Orvandel\" 1=\"  000013 \" 2=\"03/16/2026\" 3=\"WD\"";
        EXPECT_EQ(archive.listing(), expected);
        // The number box keeps exactly what was typed, blanks included.
        EXPECT_EQ(numberBox()->text(), c.box);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ArchiveCommand, FieldNumbersCountByTheirLeadingNumberAndOnlyThoseAboveZeroAreSet) {
    // AXAddDocument is called directly with these boxes, bypassing the Image command and its
    // query.
    const ArchiveBoxes boxes{"000002", "03/16/2026", "WD"};
    struct Case {
        QString number, dateAndInstrument;
        std::optional<int> set;   // the date and instrument field number, when set
    };
    // Field numbers are read from their leading digits: "7abc" gives 7. "2.5" gives 2 and "3.5"
    // gives 4, so halves go to the even neighbour. A result of zero or below, or no number, leaves
    // the date and instrument fields unset.
    const Case cases[] = {
        {"1", "", std::nullopt},   {"1", "0", std::nullopt},  {"1", "-3", std::nullopt},
        {"1", "abc", std::nullopt}, {"1", "7", 7},             {"1", "7abc", 7},
        {"1", "2.5", 2},           {"1", "3.5", 4},           {"0", "", std::nullopt},
        {"", "", std::nullopt},    {"2.5", "", std::nullopt}, {"abc", "", std::nullopt},
    };
    // The archive has a session already: no login is needed.
    pointAt(archive.launcher({"--logged-in"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(("number " + c.number + ", date and instrument " + c.dateAndInstrument).toStdString());
        SetPref("AX_FIELD_RNUM", c.number);
        SetPref("AX_FIELD_DATE", c.dateAndInstrument);
        SetPref("AX_FIELD_INST", c.dateAndInstrument);
        mark();
        // run().archiveWaitMs is the wait given to each archive call.
        AXAddDocument("000002", boxes, run().archiveWaitMs);
        // The number field is always set, by the leading number as a double.
        QStringList expected{QString("field value double %1, text \"000002\"").arg(Val(c.number))};
        if (c.set)
            expected << QString("field value int32 %1, text \"03/16/2026\"").arg(*c.set)
                     << QString("field value int32 %1, text \"WD\"").arg(*c.set);
        EXPECT_EQ(sinceMark().filter(QRegularExpression("^field value")), expected);
        // With an existing session, only the login state is asked for and no name or password is
        // sent.
        EXPECT_EQ(sinceMark().filter(QRegularExpression("^login")), QStringList{"login state"});
    }
    // Every case files one document, so twelve cases leave twelve listings.
    EXPECT_EQ(archive.listing().size(), std::size(cases));
}

TEST_F(ArchiveCommand, AFailureEndsTheCommandSilentlyWithTheWindowAsItWas) {
    // The launcher is kept so that each case can restore it before its own arrangement.
    const QString launcher = archive.launcher();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool leavesADocument;   // a document the archive made before the failure stays
    };
    const Case cases[] = {
        {"a wrong password", [&] { store().kept[ArchivePasswordKey()] = "not the password"; }, false},
        {"an unknown application", [&] { SetPref("AX_APPNAME", "Plats"); }, false},
        {"no archive program", [&] { pointAt(""); }, false},
        {"a program that is no executable", [&] { pointAt(archive.file("archive.json")); }, false},
        {"a program named without its folder", [&] { pointAt("archive-link"); }, false},
        // The wait is shortened; the archive never answers its first call.
        {"an archive that hangs",
         [&] {
             // This shortens the wait from the 10000 ms restored for each case, so the hang ends
             // the command in one second.
             run().archiveWaitMs = 1000;
             pointAt(archive.launcher({"--hang", "login state"}));
         },
         false},
        {"an archive that ends mid-run", [&] { pointAt(archive.launcher({"--exit", "new document"})); }, false},
        {"a malformed answer", [&] { pointAt(archive.launcher({"--malformed", "hit count"})); }, false},
        {"a refused field", [&] { pointAt(archive.launcher({"--refuse", "field value"})); }, true},
        {"a date field number beyond 32 bits", [&] { SetPref("AX_FIELD_DATE", "99999999999"); }, false},
    };
    const QStringList before = window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are reset before every arrange, so one case's failure setup never carries
        // into the next.
        run().archiveWaitMs = 10000;
        store().kept[ArchivePasswordKey()] = kPassword;
        SetPref("AX_APPNAME", "Deeds");
        SetPref("AX_FIELD_DATE", "2");
        pointAt(launcher);
        c.arrange();
        const qsizetype documents = archive.listing().size();
        image();
        EXPECT_EQ(window(), before);
        EXPECT_TRUE(messages().isEmpty());
        // Even a hung archive must have its program ended before the command returns.
        noProgramLeft();
        EXPECT_EQ(archive.listing().size(), documents + (c.leavesADocument ? 1 : 0));
    }
    // The document the refused field left has its caption only.
    EXPECT_EQ(archive.listing(), QStringList{"Deeds #1 \"Orvandel\""});
}

TEST_F(ArchiveCommand, UnderDebugTheFailingCallAndItsErrorAreShown) {
    // Under debug, the failing call is shown in a dialog. The OK answer is queued before the
    // command runs so the dialog can close.
    run().bDebug = true;
    store().kept[ArchivePasswordKey()] = "wrong Kx7";
    t.dialogs().answer(MsgResult::OK);
    image();
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    const Message m = t.dialogs().messages().first();
    EXPECT_EQ(m.title, "Debug Mode");
    EXPECT_EQ(m.text, "The archive call \"login\" failed: the user name or the password is wrong");
    // The window still shows the same document after the dialog.
    EXPECT_EQ(window().first(), "000002");
}

TEST_F(ArchiveCommand, ThePasswordFromTheKeyStoreReachesTheLoginAndNothingElse) {
    // The program this workstation names records how it was started.
    const QString launcher = archive.launcher();
    // The script writes its own path and arguments to one file and its environment to another. It
    // then execs the real launcher, so the archive still runs and files the document.
    const QString recorder = t.path("recording-archive");
    QFile f(recorder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '%1'\nenv > '%2'\nexec '%3'\n")
                .arg(t.path("arguments"), t.path("environment"), launcher)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    pointAt(recorder);

    image();
    // The archive took the login: the document is filed.
    EXPECT_EQ(archive.listing().size(), 1);
    EXPECT_TRUE(archive.calls().contains("login text \"clerk\", text (hidden)"));

    QString everything;
    // The text to search is built from the recorded arguments, the recorded environment and
    // registry.ini under the test folder.
    for (const QString& file : {t.path("arguments"), t.path("environment"), t.path("registry.ini")}) {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        everything += QString::fromUtf8(in.readAll());
    }
    // Every file in the archive's folder is added too.
    QDirIterator it(archive.folder(), QDir::Files);
    while (it.hasNext()) {
        QFile in(it.next());
        in.open(QIODevice::ReadOnly);
        everything += QString::fromUtf8(in.readAll());
    }
    // Finding the application name shows that the collected text really covers what reached the
    // archive, so the next check is not empty.
    EXPECT_TRUE(everything.contains("Deeds"));
    EXPECT_FALSE(everything.contains("Kx7"));
    // The password must also be absent from every stored preference value.
    EXPECT_EQ(sql("SELECT count(*) FROM Pref WHERE Prefval1 LIKE '%Kx7%'"), "0");
}

TEST_F(ArchiveCommand, TheImageCommandUsesTheArchiveOnlyWhenTheOfficeDoes) {
    struct Case {
        std::optional<QString> pref;
        bool archive;
    };
    // A missing preference or "NO" leaves the archive unused, while lower-case "yes" turns it on.
    const Case cases[] = {{std::nullopt, false}, {"NO", false}, {"yes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pref.value_or("missing").toStdString());
        if (c.pref) SetPref("AX_ENABLED", *c.pref);
        else t.db().exec("DELETE FROM Pref WHERE Pref = 'AX_ENABLED'");
        // The main window is closed first so the check below sees only what this run opened.
        // Without the archive, the Image command opens that window instead.
        CloseWindow("frmMain");
        mark();
        image();
        EXPECT_EQ(!sinceMark().isEmpty(), c.archive);
        EXPECT_EQ(ShownWindow("frmMain") != nullptr, !c.archive);
    }
    // Only the "yes" case files anything, and it files document 000002 once.
    EXPECT_EQ(archive.listing().size(), 1);
}

}  // namespace
