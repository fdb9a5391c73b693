#pragma once
// The shared values of a run (the program's Module1) and the services that
// windows reach instead of the system: dialogs, registry, printers, the
// workstation's names and the clock. The start routine makes one; tests make
// a fresh one per test on a temporary data folder.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <typeindex>

#include "core/ReportParams.h"
#include "core/Startup.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"
#include "platform/Registry.h"
#include "platform/Scanner.h"
#include "platform/SecretStore.h"
#include "platform/SystemInfo.h"
#include "platform/report/ReportOutput.h"

namespace orv {

struct AppWindows;

// The single instance of each window, made on first use ("loaded") and
// forgotten when it is destroyed ("unloaded").
class FormRegistry {
public:
    ~FormRegistry() { unloadAll(); }

    template <class T> T* get() {
        QPointer<QWidget>& p = forms_[std::type_index(typeid(T))];
        if (!p) p = new T();
        return static_cast<T*>(p.data());
    }
    template <class T> T* find() const {
        auto it = forms_.find(std::type_index(typeid(T)));
        return (it == forms_.end() || !it->second) ? nullptr : static_cast<T*>(it->second.data());
    }
    template <class T> bool isLoaded() const { return find<T>() != nullptr; }
    // Unloading a window that is not loaded does nothing.
    template <class T> void unload() {
        auto it = forms_.find(std::type_index(typeid(T)));
        if (it == forms_.end()) return;
        QPointer<QWidget> p = it->second;
        forms_.erase(it);
        delete p.data();
    }
    // Registers a window made elsewhere as the single instance of its class.
    template <class T> void adopt(T* w) { forms_[std::type_index(typeid(T))] = w; }
    // An object of the run known by its name rather than its class (the
    // code-table window's opener): the slot that holds it, empty until filled.
    QPointer<QWidget>& named(const QString& name) { return named_[name]; }
    void unloadAll();

private:
    std::map<std::type_index, QPointer<QWidget>> forms_;
    std::map<QString, QPointer<QWidget>> named_;
};

struct RunContext {
    RunContext();
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // Folders and switches of the run.
    QString sAppPath;        // the program's folder, ending in "/"
    QString sConfigPath;     // folder of vantconf.mdb, no trailing "/"
    QString sDataPath;       // the data folder
    QString sImagePath;
    QString sImageFolder;
    QString sPermImagePath;
    bool bFullScreen = false;
    bool bDebug = false;
    bool bDocPayoff = false;
    bool bReleaseRelated = false;
    // Set by a batch run when part of its work failed: the program's exit status.
    bool batchFailed = false;
    // A run that no one watches (every batch switch): it shows no window and
    // waits for no answer. Its dialogs write to the standard error and give
    // the answer that leaves the work undone (UnattendedDialogs), a busy
    // database is tried a bounded number of times without asking
    // (RetryWhileBusy), and an error that reaches the application ends the
    // run with status 1. Set by beginUnattended().
    bool unattended = false;
    void beginUnattended();
    QString sCountyName;
    QString sSiteType;
    QString sComputerName;
    QString sWinUser;
    bool bUseWindowPos = false;
    QString sConnect;
    // The current user (set by a successful login).
    QString sUserName;
    // The verified account type of the current user, kept for the run.
    QString sUserType;
    // How long a statement waits for another workstation's lock before the
    // clerk is asked (Retry, Cancel).
    int busyWaitMs = 10000;
    // How long the archive link waits for each answer of the archive.
    int archiveWaitMs = 10000;
    // The digit count of township numbers, set by the entry window's load
    // from the option TWPLEN (2 when it is empty or missing).
    int nTwpLen = 2;
    // "YES" while the shown document is withheld from the read-only user
    // because its instrument type is view-restricted, otherwise "". The
    // image screen shows the data folder's placeholder page while it reads "YES".
    QString sRestricted;
    // The end date of the latest City search of the Locate window (empty
    // when it had none); the report commands write it too.
    QString sEndDate;
    // The next page to file of a running scan (a whole number as text),
    // shared by the image screen's scanning and the Scan window.
    QString sScanPage;

    Database cnData;   // the one shared connection

    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<Registry> registry;
    std::unique_ptr<PrinterCatalog> printers;
    std::unique_ptr<SystemInfo> system;
    std::unique_ptr<Clock> clock;
    // The scanners (SANE); made on first use when none was given.
    std::unique_ptr<Scanner> scanner;
    // The workstation user's key store; made on first use (secretStore())
    // when none was given.
    std::unique_ptr<SecretStore> secrets;
    // Secrets kept for this run only, where no key store took them.
    std::map<QString, QString> secretsForRun;
    // Where reports and printouts go (printer, dialog, preview, PDF); tests
    // install a recording one.
    std::unique_ptr<report::ReportOutput> reportOutput;
    // The Print Reports dialog's values, read by every report run.
    ReportParameterBlock reportParams;

    FormRegistry forms;
    // How start-up and login reach the main windows (appWindows()); held
    // apart so that a new hook rebuilds only the files that use it.
    std::unique_ptr<AppWindows> windows;
    StartupHooks hooks;
    // Ends the program at once (the answer Yes to "Do you really want to
    // quit?" and the Exit command): no further closing step of any window
    // runs. Tests replace it to see that it was called.
    std::function<void()> endProgram;

    // The run in force; there is always exactly one while the program runs.
    static RunContext& current();
    static bool hasCurrent();
    // Makes this run the current one for the lifetime of the scope.
    class Scope {
    public:
        explicit Scope(RunContext& r);
        ~Scope();
    private:
        RunContext* previous_;
    };
};

inline RunContext& run() { return RunContext::current(); }
// The run's key store, made on first use.
SecretStore& secretStore();

// The program's title, the caption of message boxes without a title of their own.
inline const QString kAppTitle = QStringLiteral("Orvandel");

// A message box as the program shows them. No title: the program's title.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                 std::optional<QString> title = std::nullopt, QWidget* parent = nullptr);

// Joins a folder and a name with one "/" between them, keeping a separator
// that the folder already ends in (a stored folder is used as it stands).
QString joinPath(const QString& folder, const QString& name);

}  // namespace orv
