#include "Startup.h"

#include <QFileInfo>
#include <stdexcept>

#include "FrmLogin.h"
#include "RunContext.h"
#include "SchemaUpgrade.h"
#include "Settings.h"
#include "modRegistry.h"

namespace orv {

StartupHooks::StartupHooks() : upgradeDatabase(&UpgradeDatabase), showLogin([] { ShowLogin(); }) {}

StartupHooks& startupHooks() { return run().hooks; }

namespace {

QString withSlash(const QString& folder) { return folder.endsWith('/') ? folder : folder + '/'; }

// A batch switch whose run was never connected is a fault of the program,
// not of the data: nothing of the run is tried.
template <class Hook> const Hook& connected(const Hook& hook, const char* batch) {
    if (!hook) throw std::logic_error(std::string("the ") + batch + " run is not connected to the start routine");
    return hook;
}

bool holdsConfig(const QString& folder) {
    // A folder that cannot be examined counts as not holding the file.
    return QFileInfo(folder + kConfigFile).isFile();
}

}  // namespace

QStringList GetCommandLineArgs(const QString& commandLine, int maxArgs) {
    QStringList words{QString()};
    QString word;
    for (QChar c : commandLine) {
        if (c == ' ' || c == '\t') {
            if (!word.isEmpty()) {
                words << word;
                word.clear();
            }
            continue;
        }
        if (word.isEmpty() && words.size() - 1 >= maxArgs) break;   // an eleventh word would begin
        word += c;
    }
    if (!word.isEmpty()) words << word;
    return words;
}

void ParseCommandLine(const QString& commandLine) {
    RunContext& r = run();
    const QStringList words = GetCommandLineArgs(commandLine);
    for (int i = 1; i < words.size(); ++i) {
        const QString w = words.at(i).toUpper();
        if (w == QLatin1String("-MAX"))
            r.bFullScreen = true;
        else if (w == QLatin1String("-DEBUG"))
            r.bDebug = true;
        else if (w == QLatin1String("-DOCPAYOFF"))
            r.bDocPayoff = true;
        else if (w == QLatin1String("-RELEASERELATED"))
            r.bReleaseRelated = true;
    }
}

const QStringList& BatchSwitches() {
    static const QStringList switches{QStringLiteral("-DOCPAYOFF"), QStringLiteral("-RELEASERELATED")};
    return switches;
}

bool IsUnattendedCommandLine(const QString& commandLine) {
    const QStringList words = GetCommandLineArgs(commandLine);
    for (int i = 1; i < words.size(); ++i)
        if (BatchSwitches().contains(words.at(i).toUpper())) return true;
    return false;
}

QString BrowseForConfigFile() {
    FileDialogSpec spec;
    spec.filter = QStringLiteral("Vantconf Files|vantconf.mdb");
    spec.title = QStringLiteral("Browse for Vantconf.mdb");
    spec.mustExist = true;
    const QString name = run().dialogs->openFile(nullptr, spec);
    const int slash = name.lastIndexOf('/');
    return slash >= 0 ? name.left(slash + 1) : name;
}

QString FindConfigFolder() {
    RunContext& r = run();
    const QString candidates[] = {
        withSlash(r.system->currentDirectory()),
        withSlash(r.system->applicationDirectory()),
        withSlash(GetRegString(HKEY_CURRENT_USER, kOrvandelKey, QStringLiteral("ConfigPath"))),
    };
    for (const QString& c : candidates)
        if (holdsConfig(c)) return c;

    MsgBox(QStringLiteral("The current location of your config file is unknown.  ") +
               QStringLiteral("This configuration file is required to run Orvandel.  ") +
               QStringLiteral("Please select the location of your vantconf.mdb file."),
           MsgButtons::OK, MsgIcon::Exclamation, kAppTitle);
    const QString p = BrowseForConfigFile();
    if (p.isEmpty() || !holdsConfig(p)) return {};
    CreateRegKey(HKEY_CURRENT_USER, kOrvandelKey);
    SetRegValue(HKEY_CURRENT_USER, kOrvandelKey, QStringLiteral("ConfigPath"), REG_SZ, p);
    return p;
}

QString GetCountyName() { return OptionValue(QStringLiteral("COUNTYNAME")).trimmed(); }

StartResult Main(const QString& commandLine) {
    RunContext& r = run();
    r.sAppPath = withSlash(r.system->applicationDirectory());
    r.sDataPath = FindConfigFolder();
    if (r.sDataPath.endsWith('/')) r.sDataPath.chop(1);
    if (r.sDataPath.isEmpty()) {
        MsgBox(QStringLiteral("You must select the path of your vantconf.mdb ") +
                   QStringLiteral("file in order to run Orvandel"),
               MsgButtons::OK, MsgIcon::Critical, kAppTitle);
        // A run that no one watches has failed: whoever started it is told so.
        return r.unattended ? StartResult::BatchFailed : StartResult::EndProgram;
    }
    ParseCommandLine(commandLine);
    r.bFullScreen = true;
    r.sConfigPath = r.sDataPath;

    r.cnData.setBusyTimeout(r.busyWaitMs);
    r.cnData.open(r.sDataPath + '/' + kConfigFile);
    {
        const Row cfg = r.cnData.first(QStringLiteral("SELECT * FROM Configure ORDER BY rowid"));
        if (cfg.isEmpty()) throw DbError(3021, QStringLiteral("No current record."));
        r.sDataPath = text(cfg, QStringLiteral("Multipath")).trimmed();
        r.sImagePath = text(cfg, QStringLiteral("IMAGEPATH")).trimmed();
        r.sImageFolder = text(cfg, QStringLiteral("IMAGEFOLDER")).trimmed();
        r.sPermImagePath = text(cfg, QStringLiteral("PERMIMAGEPATH")).trimmed();
    }
    r.cnData.close();

    StartupHooks& hooks = startupHooks();
    // A batch opens the main database itself as its first step, inside its
    // own error handling: a lock or a damaged file met at the open is logged
    // and ends the run as any later failure does. It checks the schema
    // version there too, before it reads anything, and refuses a database
    // that is not at the program's version: only a workstation's start may
    // upgrade one, after asking.
    if (r.bDocPayoff) {
        connected(hooks.runPayoffBatch, "payoff batch")();
        r.cnData.close();
        return r.batchFailed ? StartResult::BatchFailed : StartResult::EndProgram;
    }
    if (r.bReleaseRelated) {
        connected(hooks.releaseRelated, "release batch")();
        r.cnData.close();
        return r.batchFailed ? StartResult::BatchFailed : StartResult::EndProgram;
    }
    r.cnData.open(r.sDataPath + '/' + kMainFile);
    if (!hooks.upgradeDatabase()) return StartResult::EndProgram;
    EnsureIndexes();

    r.sCountyName = GetCountyName();
    r.sSiteType = QStringLiteral("COUNTY");
    r.sComputerName = r.system->computerName().left(127);
    r.sWinUser = r.system->userName().left(127);
    r.bUseWindowPos = OptionValue(QStringLiteral("USEWINDOWPOS")).toUpper() == QLatin1String("YES");

    hooks.showLogin();
    return StartResult::RunEventLoop;
}

}  // namespace orv
