// The start routine of Orvandel.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "core/Busy.h"
#include "core/RunContext.h"
#include "core/Startup.h"
#include "app/ProgramWindows.h"
#include "platform/Screen.h"
#include "platform/report/HeapTuning.h"
#include "platform/report/TwipMetrics.h"

namespace {

// ORVANDEL_SMOKE=1: once the first windows are up, print the caption of every
// visible window and end. Used by the test that starts the real program.
void armSmokeExit() {
    if (qEnvironmentVariable("ORVANDEL_SMOKE") != QLatin1String("1")) return;
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) std::printf("window: %s\n", qPrintable(w->windowTitle()));
        std::fflush(stdout);
        QApplication::exit(0);
    });
}

void reportError(int number, const QString& description) {
    orv::MsgBox(QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(description), orv::MsgButtons::OK,
                orv::MsgIcon::Critical, orv::kAppTitle);
}

// An error that no window handles ends the program after its message, as
// one that reaches the start routine does; it never unwinds through Qt.
class OrvApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const orv::DbError& e) {
            // A database held by another workstation ends nothing: the
            // command that met it is left, and the clerk may do it again.
            // A run that no one watches ends instead.
            if (e.kind() == orv::DbError::Kind::Busy && !orv::run().unattended) {
                orv::MsgBox(orv::DataFolderBusyText(), orv::MsgButtons::OK, orv::MsgIcon::Exclamation, orv::kAppTitle);
                return true;
            }
            fail(e.number(), e.description());
        } catch (const std::exception& e) {
            fail(5, QString::fromLocal8Bit(e.what()));
        }
        return true;
    }

private:
    static void fail(int number, const QString& description) {
        reportError(number, description);
        QCoreApplication::exit(1);
    }
};

// A batch switch makes a run that no one watches: it needs no display.
bool unattendedRun(int argc, char* argv[]) {
    QStringList words;
    for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
    const bool unattended = orv::IsUnattendedCommandLine(words.join(' '));
    if (unattended && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return unattended;
}

}  // namespace

int main(int argc, char* argv[]) {
    orv::report::KeepPageBuffersInHeap();
    const bool unattended = unattendedRun(argc, argv);
    OrvApplication app(argc, argv);
    orv::report::Fonts::install();
    orv::Screen::installInterfaceFont();
    QApplication::setOrganizationName(QStringLiteral("Halvern Inc"));
    QApplication::setApplicationName(QStringLiteral("Orvandel"));

    orv::RunContext run;
    orv::RunContext::Scope scope(run);
    run.dialogs = std::make_unique<orv::QtDialogs>();
    if (unattended) run.beginUnattended();
    // ORVANDEL_BUSY_WAIT_MS: how long a statement waits for another
    // workstation's lock, in milliseconds (the tests that start the program
    // shorten the 10 s).
    bool waitGiven = false;
    const int wait = qEnvironmentVariableIntValue("ORVANDEL_BUSY_WAIT_MS", &waitGiven);
    if (waitGiven && wait > 0) run.busyWaitMs = wait;
    run.registry = std::make_unique<orv::Registry>();
    run.printers = std::make_unique<orv::SystemPrinterCatalog>();
    run.system = std::make_unique<orv::RealSystemInfo>();
    run.clock = std::make_unique<orv::SystemClock>();
    run.scanner = std::make_unique<orv::Scanner>();

    orv::RegisterProgramWindows();

    QStringList args = app.arguments();
    args.removeFirst();
    try {
        for (int tries = 1;; ++tries) {
            try {
                const orv::StartResult started = orv::Main(args.join(' '));
                if (started == orv::StartResult::EndProgram) return 0;
                if (started == orv::StartResult::BatchFailed) return 1;
                break;
            } catch (const orv::DbError& e) {
                // Start-up met a database held by another workstation: the
                // clerk may try again or leave; a run that no one watches
                // tries a bounded number of times, then fails.
                if (e.kind() != orv::DbError::Kind::Busy) throw;
                const QString file = run.cnData.fileName();
                run.cnData.close();
                if (unattended) {
                    if (tries < orv::kUnattendedBusyTries) continue;
                    throw orv::DbError(e.number(),
                                       orv::LockedDatabaseText(file, tries, run.busyWaitMs, e.description()),
                                       orv::DbError::Kind::Busy);
                }
                if (!orv::AskRetryWhenBusy(nullptr)) return 0;
            }
        }
    } catch (const orv::DbError& e) {
        reportError(e.number(), e.description());
        return 1;
    } catch (const std::exception& e) {
        reportError(5, QString::fromLocal8Bit(e.what()));
        return 1;
    }
    armSmokeExit();
    return app.exec();
}
