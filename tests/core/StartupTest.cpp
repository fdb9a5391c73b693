/*
 * Tests the start-up path: splitting and reading the command line, finding the folder that holds
 * vantconf.mdb, and Main, which opens the main database, fills the run context, checks the stored
 * schema version, and then runs a batch, asks for an upgrade or shows the login. The command-line
 * and folder tests use a TestRun with no data, plus its fake system folders, registry and dialogs.
 * StartFixture replaces the four startup hooks with recorders that append to `calls`, so each Main
 * test checks which hooks ran and in what order. The last test starts the built program offscreen
 * and reads what it prints.
 */
#include <QProcess>
#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>

#include "core/Schema.h"
#include "core/Startup.h"
#include "core/modRegistry.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;

// Each case gives a raw line, the words expected after the empty position-0 entry, and the four
// flags ParseCommandLine should set. A switch counts only with a leading '-', in any case;
// "/DEBUG", "DEBUG" and a quoted "-DEBUG" are kept as words but set nothing. Only ten words are
// kept: in the eleven-word case the "-DEBUG" is dropped and unread, while as the tenth word it
// still sets bDebug.
TEST(CommandLine, WordsAndSwitches) {
    struct Case {
        const char* line;
        QStringList words;   // without position 0
        bool debug, payoff, release, max;
    };
    const Case cases[] = {
        {"", {}, false, false, false, false},
        {"-DEBUG", {"-DEBUG"}, true, false, false, false},
        {"  -debug\t\t-MaX  ", {"-debug", "-MaX"}, true, false, false, true},
        {"-DeBuG", {"-DeBuG"}, true, false, false, false},
        {"/DEBUG DEBUG \"-DEBUG\"", {"/DEBUG", "DEBUG", "\"-DEBUG\""}, false, false, false, false},
        {"-docpayoff -RELEASERELATED", {"-docpayoff", "-RELEASERELATED"}, false, true, true, false},
        {"a b c d e f g h i j -DEBUG", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, false, false, false, false},
        {"a b c d e f g h i -DEBUG x", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "-DEBUG"}, true, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh run for each case, so a flag set by an earlier case cannot make a later false
        // expectation pass.
        TestRun t(TestRun::Data::None);
        const QStringList words = GetCommandLineArgs(QString::fromLatin1(c.line));
        EXPECT_EQ(words.first(), "") << c.line;
        EXPECT_EQ(words.mid(1), c.words) << c.line;
        ParseCommandLine(QString::fromLatin1(c.line));
        EXPECT_EQ(t.ctx().bDebug, c.debug) << c.line;
        EXPECT_EQ(t.ctx().bDocPayoff, c.payoff) << c.line;
        EXPECT_EQ(t.ctx().bReleaseRelated, c.release) << c.line;
        EXPECT_EQ(t.ctx().bFullScreen, c.max) << c.line;
    }
    // The second argument caps the words read, so "a b c" with 2 gives the empty position 0 plus
    // "a" and "b" only.
    EXPECT_EQ(GetCommandLineArgs("a b c", 2), (QStringList{"", "a", "b"}));
}

namespace {

// A temporary root with four sibling folders (cur, app, reg, other), removed with the
// QTemporaryDir when the Places goes out of scope.
struct Places {
    QTemporaryDir root;
    QString cur() const { return root.path() + "/cur"; }
    QString app() const { return root.path() + "/app"; }
    QString reg() const { return root.path() + "/reg"; }
    QString other() const { return root.path() + "/other"; }
    Places() {
        for (const QString& d : {cur(), app(), reg(), other()}) QDir().mkpath(d);
    }
    // Creates an empty vantconf.mdb in the folder; the tests show an empty file is enough for the
    // search to accept that folder. ASSERT_TRUE here leaves only this helper on failure, not the
    // calling test.
    static void put(const QString& dir) {
        QFile f(dir + "/vantconf.mdb");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

// Reads ConfigPath under the program's key, which FindConfigFolder may write; the tests use it to
// see whether the registry changed.
QString configPath() { return GetRegString(HKEY_CURRENT_USER, kOrvandelKey, "ConfigPath"); }

}  // namespace

// The file is placed in more and more of the three folders, and the first in the order current,
// program, registry wins. The result always ends in one "/", even though appDir is given with its
// separator already. Finding the file writes nothing to the registry and opens no dialog.
TEST(FindConfigFolder, SearchesCurrentThenProgramThenRegistryFolder) {
    struct Case { bool inCur, inApp, inReg; const char* expected; };
    const Case cases[] = {
        {true, true, true, "cur"}, {false, true, true, "app"}, {false, false, true, "reg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TestRun t(TestRun::Data::None);
        Places p;
        t.system().currentDir = p.cur();
        t.system().appDir = p.app() + "/";   // a folder that already ends in a separator
        CreateRegKey(HKEY_CURRENT_USER, kOrvandelKey);
        SetRegValue(HKEY_CURRENT_USER, kOrvandelKey, "ConfigPath", REG_SZ, p.reg());
        if (c.inCur) Places::put(p.cur());
        if (c.inApp) Places::put(p.app());
        if (c.inReg) Places::put(p.reg());
        EXPECT_EQ(FindConfigFolder(), p.root.path() + "/" + c.expected + "/");
        EXPECT_EQ(configPath(), p.reg());   // left as it was
        EXPECT_TRUE(t.dialogs().records().isEmpty());
    }
}

// None of the searched places is known to hold the file: reg has it, but ConfigPath is never set.
// FindConfigFolder then shows one warning and opens a file dialog. A cancelled dialog or a file
// that is not vantconf.mdb gives "" and leaves ConfigPath empty. Choosing reg/vantconf.mdb returns
// that folder with a trailing "/" and stores the same text in the registry.
TEST(FindConfigFolder, AsksForTheFileAndStoresOnlyAGoodChoice) {
    const QString warning =
        "The current location of your config file is unknown.  This configuration file is required to run "
        "Orvandel.  Please select the location of your vantconf.mdb file.";
    struct Case { const char* chosen; bool good; };
    const Case cases[] = {{"", false}, {"other/notes.txt", false}, {"reg/vantconf.mdb", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        TestRun t(TestRun::Data::None);
        Places p;
        t.system().currentDir = p.cur();
        t.system().appDir = p.app();
        Places::put(p.reg());   // exists, but the registry does not name it
        // An empty case string becomes a null QString, which is how the fake dialog answers as if
        // cancelled.
        const QString chosen = *c.chosen ? p.root.path() + "/" + c.chosen : QString();
        t.dialogs().answerFile(chosen);
        const QString result = FindConfigFolder();
        ASSERT_EQ(t.dialogs().messages().size(), 1);
        EXPECT_EQ(t.dialogs().messages()[0].text, warning);
        EXPECT_EQ(t.dialogs().messages()[0].title, "Orvandel");
        EXPECT_EQ(t.dialogs().messages()[0].icon, MsgIcon::Exclamation);
        // The file dialog comes after the warning box, so the last record holds its settings.
        const auto& open = t.dialogs().records().last().file;
        EXPECT_EQ(open.title, "Browse for Vantconf.mdb");
        EXPECT_EQ(open.filter, "Vantconf Files|vantconf.mdb");
        EXPECT_TRUE(open.mustExist);
        if (c.good) {
            EXPECT_EQ(result, p.reg() + "/");
            EXPECT_EQ(configPath(), p.reg() + "/");
        } else {
            EXPECT_EQ(result, "");
            EXPECT_EQ(configPath(), "") << "the registry was written after a bad choice";
        }
    }
}

namespace {

// A start on the test's data folder, with the batch runs, the schema check
// and the login window recorded instead of run.
struct StartFixture : ::testing::Test {
    // SetUp closes the database so Main opens it itself, and clears sDataPath so Main must take it
    // from the configuration. It points the current folder at the data folder, where
    // FindConfigFolder finds vantconf.mdb first.
    TestRun t;
    QStringList calls;
    void SetUp() override {
        t.db().close();
        t.ctx().sDataPath.clear();
        t.system().currentDir = t.dir() + "/data";
        t.system().computer = "RECORDER-PC2";
        t.system().user = "o'brien";
        // Records whether the main database file exists in sDataPath at the moment the batch runs.
        // This proves Main set the data folder before calling the batch.
        startupHooks().runPayoffBatch = [this] {
            // The batch opens the main database of the data folder in force.
            const QFileInfo main(run().sDataPath + '/' + kMainFile);
            calls << "payoff:" + (main.isFile() ? main.fileName() : QStringLiteral("no main database"));
        };
        startupHooks().releaseRelated = [this] {
            calls << "release";
            return QString("0");
        };
        startupHooks().upgradeDatabase = [this] {
            calls << "upgrade";
            return true;
        };
        startupHooks().showLogin = [this] { calls << "login"; };
    }
    // Sets Multipath in every Configure row of vantconf.mdb. The later tests show Main takes the
    // data folder from this value.
    void setMultipath(const QString& value) {
        Database cfg;
        cfg.open(t.path("data/vantconf.mdb"));
        cfg.exec("UPDATE Configure SET Multipath = ?", {value});
    }
};

}  // namespace

// With no switches Main runs the upgrade hook, then the login, and returns RunEventLoop with
// cnData left open on Vantrel.mdb. The blanks stored around COUNTYNAME are trimmed in sCountyName,
// and the computer and user names come from the fake system unchanged, apostrophe included.
TEST_F(StartFixture, OpensTheMainDatabaseFillsTheRunAndShowsTheLogin) {
    {
        Database main;
        main.open(t.path("data/Vantrel.mdb"));
        main.exec("UPDATE options SET OptVal = '  Marlow County  ' WHERE OptDesc = 'COUNTYNAME'");
    }
    EXPECT_EQ(Main(""), StartResult::RunEventLoop);
    const RunContext& r = t.ctx();
    EXPECT_EQ(calls, (QStringList{"upgrade", "login"}));
    EXPECT_TRUE(r.cnData.isOpen());
    EXPECT_EQ(QFileInfo(r.cnData.fileName()).fileName(), "Vantrel.mdb");
    EXPECT_EQ(r.sConfigPath, t.dir() + "/data");
    EXPECT_EQ(r.sDataPath, t.dir() + "/data");
    EXPECT_EQ(r.sImagePath, t.dir() + "/data/images");
    EXPECT_EQ(r.sImageFolder, "2026");
    EXPECT_EQ(r.sPermImagePath, t.dir() + "/data/permimages");
    EXPECT_EQ(r.sAppPath, t.dir() + "/program/");
    EXPECT_EQ(r.sCountyName, "Marlow County");
    EXPECT_EQ(r.sSiteType, "COUNTY");
    EXPECT_EQ(r.sComputerName, "RECORDER-PC2");
    EXPECT_EQ(r.sWinUser, "o'brien");
    EXPECT_TRUE(r.bFullScreen);
    EXPECT_FALSE(r.bUseWindowPos);
    EXPECT_TRUE(t.dialogs().records().isEmpty());
}

// Only an OptVal equal to YES, ignoring case, turns bUseWindowPos on. "Y", "1" or no row leave it
// off, and a key stored in lower case is still found.
TEST_F(StartFixture, UseWindowPosOnlyForYesInAnyCase) {
    struct Case { const char* value; bool on; };
    for (const Case& c : {Case{"YES", true}, Case{"yes", true}, Case{"Y", false}, Case{"1", false},
                          Case{nullptr, false}}) {
        {
            Database main;
            main.open(t.path("data/Vantrel.mdb"));
            main.exec("DELETE FROM options WHERE OptDesc = 'USEWINDOWPOS'");
            if (c.value)
                main.exec("INSERT INTO options (OptDesc, OptVal) VALUES ('usewindowpos', ?)",
                          {QString::fromLatin1(c.value)});
        }
        // The flag starts opposite to the expected value, so the check proves Main assigned it
        // rather than left it alone.
        t.ctx().bUseWindowPos = !c.on;
        Main("");
        EXPECT_EQ(t.ctx().bUseWindowPos, c.on) << (c.value ? c.value : "(no row)");
        // Closed so the next case's Main opens the database again after the row is rewritten.
        t.db().close();
    }
}

// With both batch switches only the payoff batch runs, and it sees the main database. A batch
// returns EndProgram and closes the connection. -max follows the normal upgrade-and-login path and
// keeps the connection open.
TEST_F(StartFixture, BatchSwitchesRunTheirBatchOnTheMainDatabaseAndEnd) {
    struct Case { const char* line; QStringList calls; };
    const Case cases[] = {
        {"-DOCPAYOFF -RELEASERELATED", {"payoff:Vantrel.mdb"}},
        {"-releaserelated", {"release"}},
        {"-max", {"upgrade", "login"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        calls.clear();
        // Reset, because ParseCommandLine is not shown clearing a switch that the previous case
        // set.
        t.ctx().bDocPayoff = t.ctx().bReleaseRelated = false;
        const StartResult r = Main(QString::fromLatin1(c.line));
        EXPECT_EQ(calls, c.calls) << c.line;
        // The number of expected calls also tells the mode: one call is a batch that ends the
        // program, two are upgrade plus login.
        EXPECT_EQ(r == StartResult::EndProgram, c.calls.size() == 1) << c.line;
        EXPECT_EQ(t.db().isOpen(), c.calls.size() == 2) << "connection closed after a batch";
        t.db().close();
    }
}

// The batch runs have no stand-in: a switch whose run was never connected
// is a fault of the program, found before anything of the run is tried.
TEST_F(StartFixture, ABatchSwitchWithoutItsRunIsAFaultOfTheProgram) {
    // Clearing a hook makes Main throw std::logic_error naming that batch, before any hook runs or
    // the database is opened.
    struct Case { const char* line; std::function<void()> disconnect; const char* words; };
    const Case cases[] = {
        {"-DOCPAYOFF", [] { startupHooks().runPayoffBatch = nullptr; }, "the payoff batch run is not connected"},
        {"-RELEASERELATED", [] { startupHooks().releaseRelated = nullptr; }, "the release batch run is not connected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        calls.clear();
        t.ctx().bDocPayoff = t.ctx().bReleaseRelated = false;
        c.disconnect();
        try {
            Main(QString::fromLatin1(c.line));
            ADD_FAILURE() << "the missing run went unnoticed";
        } catch (const std::logic_error& e) {
            EXPECT_TRUE(QString(e.what()).contains(c.words)) << e.what();
        }
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_FALSE(t.db().isOpen());
    }
}

// Blanks around Multipath are trimmed, but its trailing '/' stays, so adding '/' and the main file
// name gives "data//Vantrel.mdb".
TEST_F(StartFixture, MultipathIsTrimmedAndATrailingSeparatorIsKept) {
    setMultipath("   " + t.dir() + "/data/   ");
    EXPECT_EQ(Main(""), StartResult::RunEventLoop);
    EXPECT_EQ(t.ctx().sDataPath, t.dir() + "/data/");
    EXPECT_EQ(t.db().fileName(), t.dir() + "/data//Vantrel.mdb");
}

// A Multipath naming a folder without Vantrel.mdb throws DbError with that path, and no empty
// database is created there. An empty Configure table also throws. In neither case does a hook
// run.
TEST_F(StartFixture, WrongDataFolderOrEmptyConfigureIsAnError) {
    setMultipath(t.dir() + "/nowhere");
    try {
        Main("");
        FAIL() << "a missing main database was not reported";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains("nowhere/Vantrel.mdb"));
    }
    EXPECT_FALSE(QFileInfo::exists(t.dir() + "/nowhere/Vantrel.mdb"));
    {
        Database cfg;
        cfg.open(t.path("data/vantconf.mdb"));
        cfg.exec("DELETE FROM Configure");
    }
    EXPECT_THROW(Main(""), DbError);
    EXPECT_TRUE(calls.isEmpty());
}

// The current folder has no vantconf.mdb, the registry names none, and the file dialog is
// cancelled. After the first warning a second, critical message ends the program. -DOCPAYOFF is on
// the line, yet its hook never runs.
TEST_F(StartFixture, NoConfigurationFoundEndsWithTheMessage) {
    t.system().currentDir = t.dir();
    t.dialogs().answerFile("");
    EXPECT_EQ(Main("-DOCPAYOFF"), StartResult::EndProgram);
    const auto msgs = t.dialogs().messages();
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_EQ(msgs[1].text, "You must select the path of your vantconf.mdb file in order to run Orvandel");
    EXPECT_EQ(msgs[1].icon, MsgIcon::Critical);
    EXPECT_EQ(msgs[1].title, "Orvandel");
    EXPECT_TRUE(calls.isEmpty());   // the batch switch was never read
}

TEST_F(StartFixture, OlderSchemaAsksForTheUpgradeAndEndsWhenDeclined) {
    // A default StartupHooks supplies the real upgrade, so the question is actually asked instead
    // of being recorded.
    startupHooks().upgradeDatabase = StartupHooks().upgradeDatabase;
    {
        Database main;
        main.open(t.path("data/Vantrel.mdb"));
        main.exec("UPDATE options SET OptVal = '8.13' WHERE OptDesc = 'DBVERSION'");
    }
    // Declining keeps DBVERSION at 8.13 and ends the program without the login. Accepting then
    // shows "Upgrade Complete" and stores 8.16.
    t.dialogs().answer(MsgResult::No);
    EXPECT_EQ(Main(""), StartResult::EndProgram);
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages()[0].title, "Database Upgrade");
    EXPECT_EQ(t.db().scalar("SELECT OptVal FROM options WHERE OptDesc = 'DBVERSION'").toString(), "8.13");
    t.db().close();

    t.dialogs().clear();
    t.dialogs().answer(MsgResult::Yes);
    EXPECT_EQ(Main(""), StartResult::RunEventLoop);
    EXPECT_EQ(calls, QStringList{"login"});
    ASSERT_EQ(t.dialogs().messages().size(), 2);
    EXPECT_EQ(t.dialogs().messages()[1].title, "Upgrade Complete");
    EXPECT_EQ(t.db().scalar("SELECT OptVal FROM options WHERE OptDesc = 'DBVERSION'").toString(), "8.16");
    t.db().close();

    // The next start asks nothing.
    t.dialogs().clear();
    calls.clear();
    EXPECT_EQ(Main(""), StartResult::RunEventLoop);
    EXPECT_EQ(calls, QStringList{"login"});
    EXPECT_TRUE(t.dialogs().records().isEmpty());
}

// The stored version read as a version: an older database is upgraded (on
// Yes), the current one used, one made by a newer program refused with both
// versions named and left byte for byte as it was.
TEST_F(StartFixture, TheStoredVersionDecidesUpgradeUseOrRefusal) {
    // Versions compare by number, part by part. "10.0" is refused as newer, although as text it
    // sorts before "8.16", and "8.16.1" is newer because of its extra part. An empty version is
    // treated as old. For each refusal the file's bytes are kept and compared afterwards to show
    // nothing was written.
    startupHooks().upgradeDatabase = StartupHooks().upgradeDatabase;
    enum class Outcome { Upgraded, Used, Refused };
    const struct {
        const char* stored;
        Outcome outcome;
    } cases[] = {
        {"8.13", Outcome::Upgraded}, {"8.16", Outcome::Used}, {"9.0", Outcome::Refused},
        {"10.0", Outcome::Refused},  {"", Outcome::Upgraded}, {"8.16.1", Outcome::Refused},
    };
    const QString file = t.path("data/Vantrel.mdb");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            Database main;
            main.open(file);
            main.exec("UPDATE options SET OptVal = ? WHERE OptDesc = 'DBVERSION'", {QString(c.stored)});
        }
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        t.dialogs().clear();
        calls.clear();
        // Only upgrade cases queue a Yes. The empty message list in the Used case and the single
        // message in the Refused case show no question was asked.
        if (c.outcome == Outcome::Upgraded) t.dialogs().answer(MsgResult::Yes);

        const StartResult r = Main("");
        t.db().close();
        const auto msgs = t.dialogs().messages();
        switch (c.outcome) {
        case Outcome::Upgraded:
            EXPECT_EQ(r, StartResult::RunEventLoop);
            ASSERT_EQ(msgs.size(), 2);
            EXPECT_EQ(msgs[1].title, "Upgrade Complete");
            break;
        case Outcome::Used:
            EXPECT_EQ(r, StartResult::RunEventLoop);
            EXPECT_TRUE(msgs.isEmpty());
            break;
        case Outcome::Refused:
            EXPECT_EQ(r, StartResult::EndProgram);
            EXPECT_TRUE(calls.isEmpty());
            ASSERT_EQ(msgs.size(), 1);
            EXPECT_EQ(msgs[0].icon, MsgIcon::Critical);
            // The refusal names the stored version followed by ';', and also the program's 8.16.
            EXPECT_TRUE(msgs[0].text.contains(QString("version %1;").arg(c.stored))) << msgs[0].text.toStdString();
            EXPECT_TRUE(msgs[0].text.contains("8.16")) << msgs[0].text.toStdString();
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before) << "a newer database was written to";
            f.close();
            break;
        }
        // After an upgrade or plain use, DBVERSION reads 8.16 from a fresh connection.
        if (c.outcome != Outcome::Refused) {
            Database main;
            main.open(file);
            EXPECT_EQ(main.scalar("SELECT OptVal FROM options WHERE OptDesc = 'DBVERSION'").toString(), "8.16");
        }
    }
}

// Runs the built program with Qt's offscreen platform in the data folder, so its configuration is
// found there. XDG_CONFIG_HOME points per-user settings into the test folder. waitForFinished must
// succeed within 30 s, so the program has to end on its own. It must exit with 0 and print
// "window: Login".
TEST(RealProgram, StartsOffscreenOnADataFolderAndShowsTheLogin) {
    TestRun t;
    t.db().close();
    QProcess p;
    p.setWorkingDirectory(t.dir() + "/data");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ORVANDEL_SMOKE", "1");
    env.insert("XDG_CONFIG_HOME", t.dir() + "/xdg");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORV_BIN_DIR "/orvandel"), {});
    ASSERT_TRUE(p.waitForFinished(30000)) << p.errorString().toStdString();
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << QString::fromLocal8Bit(p.readAllStandardError()).toStdString();
    EXPECT_TRUE(out.contains("window: Login")) << out.toStdString();
}
