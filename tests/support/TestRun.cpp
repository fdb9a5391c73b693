/*
 * Gives each test a private program run in a temporary folder, plus helpers that drive or damage
 * that run's data. The TestRun constructor builds a RunContext with scripted dialogs, a registry
 * file, PDF printers, fixed system names and a fixed clock, then optionally fills a data folder
 * and opens its main database. For the Demo data it copies one prepared template, made once, so
 * account password hashing is not repeated per test. The other helpers close the shared database
 * connection while they start the program, replace files or corrupt pages, and each loop runs a
 * caller's check once per case under a SCOPED_TRACE label.
 */
#include "TestRun.h"
#include "MemorySecrets.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <QProcess>

#include "core/DataFolder.h"
#include "core/Schema.h"
#include "core/Startup.h"
#include "platform/Screen.h"

namespace orv::test {

namespace {
// The Demo data folder that every test copies: made once per CTest run by
// the fixture test (orv_demo_template), or once per test program when a
// test program runs on its own, so that the password hashing of its
// accounts is paid once.
QString demoTemplate() {
    // The template program writes "ready" last, so a folder without it may be half made and is
    // passed over for a private copy.
    const QString shared = QStringLiteral(ORV_DEMO_TEMPLATE);
    if (QFileInfo::exists(shared + QStringLiteral("/ready"))) return shared;
    // Static, so the private template is made on the first call only and lives until the test
    // program exits, when QTemporaryDir removes it.
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        MakeDemoTemplate(dir.path());
        made = true;
    }
    return dir.path();
}
}  // namespace

// Creates the data folder's files first, then seeds the main database so the demo accounts get the
// passwords TestRun publishes.
void MakeDemoTemplate(const QString& folder) {
    CreateDataFolder(folder);
    Database db;
    db.open(folder + '/' + kMainFile);
    SeedDemoCounty(db, TestRun::kAdminPassword, TestRun::kClerkPassword);
}

// Members are set up in order: font, scope, then the services. Each service is built as its
// concrete type so a typed raw pointer can be kept before ownership moves into run_.
TestRun::TestRun(Data data) : run_(std::make_unique<RunContext>()) {
    // Every run's windows measure their text in the program's font, also
    // after a test that tried another.
    Screen::installInterfaceFont();
    scope_ = std::make_unique<RunContext::Scope>(*run_);
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // ADD_FAILURE marks the test failed but lets it go on; ScriptedDialogs still answers the
    // dialog.
    dialogs->onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); };
    dialogs_ = dialogs.get();
    run_->dialogs = std::move(dialogs);
    run_->registry = std::make_unique<Registry>(dir_.path() + QStringLiteral("/registry.ini"));
    // The printers are PDF printers that write into the run's temporary folder, so printing leaves
    // files the test can inspect.
    auto printers = std::make_unique<PdfPrinterCatalog>(
        QStringList{QStringLiteral("Office Laser"), QStringLiteral("Label Printer"), QStringLiteral("Receipts"),
                    QStringLiteral("FEE"), QStringLiteral("LABEL"), QStringLiteral("IMAGE")},
        dir_.path());
    printers_ = printers.get();
    run_->printers = std::move(printers);
    auto sys = std::make_unique<FixedSystemInfo>();
    sys->currentDir = dir_.path();
    sys->appDir = dir_.path() + QStringLiteral("/program");
    system_ = sys.get();
    run_->system = std::move(sys);
    auto clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
    clock_ = clock.get();
    run_->clock = std::move(clock);
    // The workstation user's key store stays out of the tests: one in memory.
    run_->secrets = std::make_unique<MemorySecretStore>();
    // The program folder named as appDir above is made here so code that looks in it finds a real
    // folder.
    QDir().mkpath(dir_.path() + QStringLiteral("/program"));

    // With Data::None, no data folder exists, no paths are set and cnData stays closed.
    if (data == Data::None) return;
    const QString folder = dir_.path() + QStringLiteral("/data");
    if (data == Data::Demo) {
        QDir().mkpath(folder);
        const QString tpl = demoTemplate();
        // Only the main database comes from the template. The config database is made fresh below
        // because it stores this run's own folder paths.
        QFile::copy(tpl + '/' + kMainFile, folder + '/' + kMainFile);
        for (const char* sub : {"labels", "logs", "config", "images/2026", "permimages"})
            QDir().mkpath(folder + '/' + QLatin1String(sub));
        Database cfg;
        cfg.open(folder + '/' + kConfigFile, Database::Open::Create);
        Schema::createConfigDatabase(cfg, folder, folder + QStringLiteral("/images"), QStringLiteral("2026"),
                                     folder + QStringLiteral("/permimages"));
    } else {
        CreateDataFolder(folder);
    }
    // The config path is the data folder itself, and the images year folder matches the
    // "images/2026" subfolder made above for Demo runs.
    run_->sDataPath = folder;
    run_->sConfigPath = folder;
    run_->sImagePath = folder + QStringLiteral("/images");
    run_->sImageFolder = QStringLiteral("2026");
    run_->sPermImagePath = folder + QStringLiteral("/permimages");
    run_->sComputerName = system_->computer;
    run_->sWinUser = system_->user;
    run_->sSiteType = QStringLiteral("COUNTY");
    // Opened last, after the paths are set, so db() is usable as soon as the constructor returns.
    run_->cnData.open(folder + '/' + kMainFile);
}

// Forms are unloaded while the database is still open, and the scope goes before the context. dir_
// is declared first, so it is destroyed last and the folder is deleted after everything is closed.
TestRun::~TestRun() {
    run_->forms.unloadAll();
    run_->cnData.close();
    scope_.reset();
    run_.reset();
}

// A NULL result comes back as an empty QString rather than the text of a null QVariant.
QString sqlText(Database& db, const QString& sql, const Params& params) {
    const QVariant v = db.scalar(sql, params);
    return v.isNull() ? QString() : v.toString();
}

// err must be non-null. The function always reopens the database, even after a timeout, so the
// TestRun stays usable afterwards.
int RunProgramWithoutDisplay(TestRun& t, const QString& commandSwitch, QString* err,
                             const QStringList& environment, ForeignLock* heldThrough) {
    // Closed so the child process can open the same file without sharing the connection.
    t.db().close();
    QProcess p;
    p.setWorkingDirectory(t.dir() + "/data");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no platform or display variables, the child runs as it would without a display.
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // Keeps any settings the child writes inside the test folder instead of the user's
    // configuration.
    env.insert("XDG_CONFIG_HOME", t.dir() + "/xdg");
    // Each entry is split at its first '=' only, so "A=b=c" sets A to "b=c".
    for (const QString& pair : environment) env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORV_BIN_DIR "/orvandel"), {commandSwitch});
    // After 30 s the child is killed and the function returns -1.
    const bool ended = p.waitForFinished(30000);
    if (!ended) p.kill();
    // The lock the caller held is released once the child has ended, so the child met it for its
    // whole run.
    if (heldThrough && heldThrough->held()) heldThrough->release();
    *err = QString::fromLocal8Bit(p.readAllStandardError());
    t.db().open(t.path("data/Vantrel.mdb"));
    // Returns -1 on a timeout or a crash; otherwise the child's own exit code.
    return ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Corrupts one table's root page in an SQLite file. The reads are done in a block that closes the
// connection before the raw file is written.
void DamageTablePages(const QString& databaseFile, const QString& table) {
    qint64 root = 0, pageSize = 0;
    {
        Database db;
        db.open(databaseFile);
        // The name match ignores case, so the caller's table name need not match the schema's
        // spelling.
        root = db.scalar("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table})
                   .toLongLong();
        pageSize = db.scalar("PRAGMA page_size").toLongLong();
    }
    // A missing table gives rootpage 0, and page 1 holds the schema itself, so either stops the
    // test here.
    ASSERT_GT(root, 1) << table.toStdString();
    QFile f(databaseFile);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1. For example, root page 3 with 4096-byte pages starts at offset
    // 8192.
    ASSERT_TRUE(f.seek((root - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(int(pageSize), char(0xFF))), pageSize);
}

// Runs check once per table, each time with only that table damaged. Each case starts from the
// same intact copy.
void WithEachTableDamaged(TestRun& t, const QStringList& tables, const std::function<void(const QString&)>& check) {
    const QString file = t.path("data/Vantrel.mdb");
    const QString copy = t.path("intact.mdb");
    t.db().close();
    QFile::remove(copy);
    // The intact copy is taken once, before any damage.
    ASSERT_TRUE(QFile::copy(file, copy));
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        t.db().close();
        // The file is restored before each damage, so a table damaged in an earlier case does not
        // carry over.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(copy, file));
        // Removes the logs so the check sees only what this case wrote.
        QDir(t.path("data/logs")).removeRecursively();
        DamageTablePages(file, table);
        check(table);
    }
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists one folder level, not recursively. Because the map is keyed and sorted by name, two
// listings taken before and after an action compare equal when nothing changed.
std::map<QString, QByteArray> FolderBytes(const QString& dir) {
    std::map<QString, QByteArray> out;
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& fi : QDir(dir).entryInfoList(filter)) {
        if (fi.isDir()) {
            // Subfolders are marked, not read, so a new or removed folder still shows as a
            // difference.
            out[fi.fileName()] = "<folder>";
            continue;
        }
        QFile f(fi.filePath());
        out[fi.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    return out;
}

// Each case pairs a stored version with the start of the message the program should give, one
// newer than it knows and one older than it needs.
void WithEachOtherVersion(TestRun& t, const std::function<void(const QString&, const QByteArray&)>& check) {
    struct Case {
        const char* stored;
        const char* words;
    };
    const Case cases[] = {
        {"99.0", "This database is version 99.0; this program knows databases up to version 8.16. "},
        {"8.15", "This database is version 8.15; this program needs version 8.16. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written through the open connection, so the file on disk carries the version before its
        // bytes are read.
        t.db().exec("UPDATE options SET OptVal = ? WHERE OptDesc = 'DBVERSION'", {QString(c.stored)});
        QDir(t.path("data/logs")).removeRecursively();
        // The file's bytes are handed over so the check can confirm the program left the database
        // unchanged.
        check(QString::fromLatin1(c.words), FileBytes(t.path("data/Vantrel.mdb")));
    }
}

// Makes the log at path log unwritable in two ways, then calls check with true for the full-disk
// case and false for the folder case.
void WithEachUnwritableLog(TestRun& t, const QString& log, const std::function<void(bool)>& check) {
    const QString logs = t.path("data/logs");
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "a full disk" : "a folder at the log's place");
        // On systems without /dev/full, that case is skipped with a note and only the folder case
        // runs.
        if (fullDisk && !QFile::exists("/dev/full")) {
            std::printf("skipped: no /dev/full to stand for a full disk\n");
            continue;
        }
        QDir(logs).removeRecursively();
        // The full-disk case links the log to /dev/full, where writes fail with no space. The
        // other case puts a folder where the log file should be.
        ASSERT_TRUE(fullDisk ? QDir().mkpath(logs) && QFile::link("/dev/full", log) : QDir().mkpath(log));
        check(fullDisk);
    }
    // Removes the logs folder so the last case's link or folder does not outlast the loop.
    QDir(logs).removeRecursively();
}

}  // namespace orv::test
