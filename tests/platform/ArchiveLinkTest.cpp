// The archive link's lines to a real child process: the archive stand-in,
// and small scripts where an answer the stand-in never gives is needed.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ArchiveLink.h"
#include "support/ArchiveStandIn.h"

using namespace orv;
using namespace orv::test;

namespace {

// Holds a space and non-ASCII letters; only its "Pa55" part is searched for in the archive's
// files.
const QString kPassword = QStringLiteral("Pa55 wörd");

// Each test gets its own temporary folder, removed with the fixture, for its archives and scripts.
class ArchiveLinkTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // An ArchiveStandIn in a subfolder of the test's folder, with the user clerk and kPassword
    // added.
    ArchiveStandIn archiveIn(const QString& name) {
        ArchiveStandIn a(dir.path() + '/' + name);
        a.addUser("clerk", kPassword);
        return a;
    }
    // A program that answers the first call with `answer` and ends when its
    // input closes.
    QString script(const QString& name, const QString& body) {
        // Writes a shell script that only its owner may read, write and run, so that create() can
        // start it.
        const QString path = dir.path() + '/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    void logIn(ArchiveApplication& ax) {
        // The session must not be logged in before login(); the caller name is sent only after it.
        EXPECT_FALSE(ax.loginState());
        ax.login("clerk", kPassword);
        ax.callerName("Link test");
    }
    // Every file of a folder, as text.
    QString allFiles(const QString& folder) {
        QString all;
        // Only the folder's own files are read, not those of subfolders.
        QDirIterator it(folder, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            all += QString::fromUtf8(f.readAll());
        }
        return all;
    }
};

TEST_F(ArchiveLinkTest, CallsCarryTheirTypedValuesAndTheObjectsTheArchiveHandsBack) {
    ArchiveStandIn archive = archiveIn("archive");
    {
        ArchiveApplication ax;
        ax.create(archive.launcher());
        logIn(ax);
        EXPECT_TRUE(ax.loginState());
        const ArchiveObject list = ax.applicationList();
        const ArchiveObject app = ax.applicationByName(list, "DEEDS");
        ax.open(app);
        const ArchiveObject doc = ax.newDocument(ax.applicationInUse(), 8);
        ax.documentCaption(doc, "Caption \"quoted\" \\ done");
        ax.fieldValue(doc, ArchiveValue::Double(1.5), "Ünïcode 1");
        ax.fieldValue(doc, ArchiveValue::Int32(2), "");
        ax.release(doc);
        const ArchiveObject query = ax.newQuery(ax.queryList(ax.applicationInUse()));
        // The name differs from the stored field's in case, yet one hit is counted.
        ax.criterion(query, 1.5, "üNÏCODE 1");
        ax.runQuery(query);
        EXPECT_EQ(ax.hitCount(ax.result(query)), 1);
        ax.firstHit(ax.result(query), 0);
        ax.criterion(query, 2, "x");
        ax.runQuery(query);
        EXPECT_EQ(ax.hitCount(ax.result(query)), 0);
        const ArchiveObject commands = ax.commandList();
        ax.runCommand(ax.commandByName(commands, "QUERYBAR"), 0);
        EXPECT_NE(list.id, app.id);
    }
    // The password is logged only as "(hidden)", quotes and backslashes inside texts are escaped,
    // and each result(query) call is logged, once before hit count and once before first hit.
    EXPECT_EQ(archive.calls(),
              (QStringList{"begin",
                           "login state",
                           "login text \"clerk\", text (hidden)",
                           "caller name text \"Link test\"",
                           "login state",
                           "application list",
                           "application by name text \"DEEDS\"",
                           "open",
                           "application in use",
                           "new document int32 8",
                           "document caption text \"Caption \\\"quoted\\\" \\\\ done\"",
                           "field value double 1.5, text \"Ünïcode 1\"",
                           "field value int32 2, text \"\"",
                           "release document",
                           "application in use",
                           "query list",
                           "new query",
                           "criterion double 1.5, text \"üNÏCODE 1\"",
                           "run query",
                           "result",
                           "hit count",
                           "result",
                           "first hit int16 0",
                           "criterion double 2, text \"x\"",
                           "run query",
                           "result",
                           "hit count",
                           "command list",
                           "command by name text \"QUERYBAR\"",
                           "run command int32 0",
                           "end"}));
    // The listing shows the caption's quotes and backslash unescaped.
    EXPECT_EQ(archive.listing(), QStringList{"Deeds #1 \"Caption \"quoted\" \\ done\" 1.5=\"Ünïcode 1\" 2=\"\""});

    // The archive's folder is its user's alone, and holds no password.
    EXPECT_EQ(QFile::permissions(archive.folder()) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char* name : {"archive.json", "calls.log"})
        EXPECT_EQ(QFile::permissions(archive.file(name)) & 0x7077, QFile::ReadOwner | QFile::WriteOwner) << name;
    EXPECT_FALSE(allFiles(archive.folder()).contains("Pa55"));
}

TEST_F(ArchiveLinkTest, AFailedCallEndsTheSessionAndNoProcessIsLeft) {
    struct Case {
        const char* name;
        QStringList switches;
        int waitMs;
        const char* call;     // the call that fails
        const char* reason;
        bool endedByItself;   // its input closed, it ended on its own
    };
    // Each case makes a different call fail: the first four through launcher switches, the last by
    // asking for an application that does not exist.
    const Case cases[] = {
        {"refused", {"--refuse", "application list"}, 10000, "application list", "refused as asked", true},
        // The wait is shortened: the first call hangs.
        {"hangs", {"--hang", "login state"}, 1000, "login state", "no answer within 1 s", false},
        {"exits", {"--exit", "application list"}, 10000, "application list",
         "the archive program ended without an answer", false},
        {"malformed", {"--malformed", "application list"}, 10000, "application list", "the answer is malformed",
         false},
        {"unknown application", {}, 10000, "application by name", "no application named \"Plats\"", true},
    };
    // One archive for all cases: each case's calls are those logged since the last.
    ArchiveStandIn archive = archiveIn("archive");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log's size before this case, so that mid(before) gives only this case's calls.
        const qsizetype before = archive.calls().size();
        // The argument is the wait for each answer in milliseconds; 10000 is used wherever no wait
        // should run out.
        ArchiveApplication ax(c.waitMs);
        ax.create(archive.launcher(c.switches));
        QElapsedTimer clock;
        clock.start();
        try {
            logIn(ax);
            // Only the unknown-application case gets this far; the others fail at the call named
            // in their case.
            ax.applicationByName(ax.applicationList(), "Plats");
            ADD_FAILURE() << "no failure";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.call(), c.call);
            EXPECT_EQ(e.reason(), c.reason);
        }
        // The hanging call must be given up well before 8 s.
        if (c.waitMs < 10000) {
            EXPECT_LT(clock.elapsed(), 8000);
        }
        // No child process may remain; a missing list counts as empty.
        EXPECT_EQ(ArchiveStandIn::children().value_or(QList<qint64>()), QList<qint64>());
        const QStringList logged = archive.calls().mid(before);
        ASSERT_FALSE(logged.isEmpty());
        EXPECT_EQ(logged.first(), "begin");
        if (c.endedByItself) {
            EXPECT_EQ(logged.last(), "end");
        } else {
            // A session that did not end on its own must have no "end" in the log.
            EXPECT_FALSE(logged.contains("end"));
        }
        // Every later call fails at once, without reaching the archive.
        const qsizetype all = archive.calls().size();
        // After the failure, another call throws and adds nothing to the log.
        EXPECT_THROW(ax.callerName("again"), ArchiveError);
        EXPECT_EQ(archive.calls().size(), all);
    }
}

TEST_F(ArchiveLinkTest, AProgramNameThatIsNoExecutableStartsNothing) {
    ArchiveStandIn archive = archiveIn("archive");
    // Names that cannot be run: an empty name, a bare name, a data file, a folder and a missing
    // path.
    const QString cases[] = {"", "archive-link", archive.file("archive.json"), archive.folder(),
                             archive.folder() + "/missing"};
    for (const QString& program : cases) {
        SCOPED_TRACE(program.toStdString());
        ArchiveApplication ax;
        try {
            ax.create(program);
            ADD_FAILURE() << "started";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.call(), "create");
        }
        // A failed create() leaves ax unusable: the next call throws too.
        EXPECT_THROW(ax.loginState(), ArchiveError);
    }
    // Nothing was started, so the archive logged no call.
    EXPECT_TRUE(archive.calls().isEmpty());
}

TEST_F(ArchiveLinkTest, AnAnswerThatDoesNotFitItsCallIsAFailure) {
    using Call = std::function<void(ArchiveApplication&)>;
    // Three calls, each checking the value it returns when the answer fits: a truth value, an
    // object id and a signed count.
    const Call state = [](ArchiveApplication& ax) { EXPECT_TRUE(ax.loginState()); };
    const Call list = [](ArchiveApplication& ax) { EXPECT_EQ(ax.applicationList().id, 7); };
    const Call hits = [](ArchiveApplication& ax) { EXPECT_EQ(ax.hitCount({3}), -2); };
    struct Case {
        const char* answer;
        Call call;
        const char* reason;   // "" when the answer fits
    };
    // An answer fits only when "ok" is the JSON value true. A refusal without "error" gives
    // "refused" and with it gives the error text. A missing object, 0, 2.5 and the text "7" all
    // name no object, and 2147483648 is one past the largest 32-bit int.
    const Case cases[] = {
        {R"({"ok":true,"value":true})", state, ""},
        {R"({"ok":true,"value":"yes"})", state, "the answer is no truth value"},
        {R"({"ok":"true","value":true})", state, "the answer is malformed"},
        {R"([true])", state, "the answer is malformed"},
        {R"(yes)", state, "the answer is malformed"},
        {R"({"ok":false})", state, "refused"},
        {R"({"ok":false,"error":"Archive offline"})", state, "Archive offline"},
        {R"({"ok":true,"object":7})", list, ""},
        {R"({"ok":true})", list, "the answer names no object"},
        {R"({"ok":true,"object":0})", list, "the answer names no object"},
        {R"({"ok":true,"object":2.5})", list, "the answer names no object"},
        {R"({"ok":true,"object":"7"})", list, "the answer names no object"},
        {R"({"ok":true,"value":-2})", hits, ""},
        {R"({"ok":true,"value":2147483648})", hits, "the answer is no 32-bit whole number"},
        {R"({"ok":true,"value":1.5})", hits, "the answer is no 32-bit whole number"},
    };
    // Numbers the scripts so each case writes its own file.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString program =
            script(QString("answer%1").arg(++n), QString("read line\nprintf '%s\\n' '%1'\nwhile read line; do :; done")
                                                     .arg(c.answer));
        ArchiveApplication ax;
        ax.create(program);
        try {
            c.call(ax);
            EXPECT_STREQ(c.reason, "");
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.reason(), c.reason);
        }
    }
}

TEST_F(ArchiveLinkTest, AProgramThatOutlivesItsInputIsKilledAfterTheWait) {
    const QString pidFile = dir.path() + "/pid";
    // $$ is written before exec, and exec lets sleep take over the shell's process, so the pid
    // file names the process that is left sleeping.
    const QString program = script("stays", QString("echo $$ > '%1'\nread line\necho '{\"ok\":true,\"value\":false}'\n"
                                                     "exec sleep 600")
                                                 .arg(pidFile));
    // A 2 s wait, so end() gives up on the program and kills it while the test is still running.
    ArchiveApplication ax(2000);
    ax.create(program);
    // The answer's value false comes through as the login state.
    EXPECT_FALSE(ax.loginState());
    ax.end();
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The process named in the pid file must be gone after end().
    EXPECT_FALSE(ArchiveStandIn::alive(f.readAll().trimmed().toLongLong()));
    EXPECT_EQ(ArchiveStandIn::children().value_or(QList<qint64>()), QList<qint64>());
}

}  // namespace
