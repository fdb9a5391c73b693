#pragma once
// The start routine: finds the configuration database, opens the shared
// connection on the main database, runs a batch switch or checks the schema,
// fills the shared values of the run and shows the login window.
#include <QString>
#include <QStringList>
#include <functional>

namespace orv {

// BatchFailed: a batch run ended with part of its work not done; the
// program ends with a failure status.
enum class StartResult { EndProgram, RunEventLoop, BatchFailed };

// What the start routine calls in the feature folders; each run holds its
// own (RunContext::hooks). The batch runs live in their folders and have no
// default: their registration (RegisterAccounts, RegisterEntryWindows) sets
// them, as the program's main does before the start, and a start that meets
// a batch switch without its hook throws std::logic_error. The schema
// upgrade and the login serve until replaced; tests may replace any.
struct StartupHooks {
    StartupHooks();
    // Each sets RunContext::batchFailed when part of the run failed.
    std::function<void()> runPayoffBatch;
    std::function<QString()> releaseRelated;
    std::function<bool()> upgradeDatabase;
    std::function<void()> showLogin;
};
// The hooks of the run in force.
StartupHooks& startupHooks();

// commandLine: the program's arguments joined by blanks.
StartResult Main(const QString& commandLine);
// The switches that start a batch run, in capitals. A batch run is watched
// by no one (RunContext::unattended): a switch added here is one too.
const QStringList& BatchSwitches();
// True when the words the start routine reads carry a batch switch, in any case.
bool IsUnattendedCommandLine(const QString& commandLine);
QString FindConfigFolder();
QString BrowseForConfigFile();
void ParseCommandLine(const QString& commandLine);
// Words of the command line at positions 1..n; position 0 is always empty.
QStringList GetCommandLineArgs(const QString& commandLine, int maxArgs = 10);
QString GetCountyName();

inline const QString kConfigFile = QStringLiteral("vantconf.mdb");
inline const QString kMainFile = QStringLiteral("Vantrel.mdb");

}  // namespace orv
