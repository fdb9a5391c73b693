#pragma once
// A run of the program for the benchmarks: the shared values and services
// that the start routine would give, on a data folder made by the county
// generator, with quiet stand-ins for what a person or the system answers
// (message boxes, registry, printers, workstation names, clock), and the
// entry window loaded and logged in the simple way.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/RunContext.h"
#include "platform/report/Page.h"

class QWidget;

namespace orv::bench {

// The pages painted by Qt's PDF writer, each in its layout: what the PDF
// files looked like before the program wrote them itself, to compare with.
bool PaintPdfWithQt(const report::PageList& pages, const QString& path);

// The machine's load averages (1, 5 and 15 minutes), to print beside the figures.
QString machineLoad();

// The command line's "--name value" options: the value after the name, or
// the default when the name is not given (or is last).
class BenchArgs {
public:
    BenchArgs() : args_(QCoreApplication::arguments()) {}
    QString operator()(const char* name, const QString& def = {}) const;

private:
    QStringList args_;
};

// The start every benchmark on a generated county shares: "--county DIR" is
// required (without it the usage line is printed and ok() is false: the
// benchmark ends with 2), "--runs N" has the benchmark's default, and
// "--out DIR" names a folder the benchmark may write to (a temporary folder,
// removed at the end, when it is not given).
class CountyBench {
public:
    // `usage`: the command line as the usage line shows it.
    CountyBench(const char* usage, int defaultRuns);

    bool ok() const { return !county_.isEmpty(); }
    const QString& county() const { return county_; }
    int runs() const { return runs_; }
    // The --out folder, or the temporary one, made on the first call.
    QString out();
    const BenchArgs& args() const { return args_; }

private:
    BenchArgs args_;
    QString county_;
    int runs_ = 0;
    std::unique_ptr<QTemporaryDir> made_;
};

// Answers every message box Yes (or OK, Retry, the first button) and every
// file, folder, input or print dialog with a cancel, without showing
// anything; each one is counted and printed, since none is expected while
// the benchmark drives the window.
class QuietDialogs : public Dialogs {
public:
    MsgResult message(QWidget* parent, const Message& m) override;
    QString openFile(QWidget* parent, const FileDialogSpec& spec) override;
    QString saveFile(QWidget* parent, const FileDialogSpec& spec) override;
    QString browseFolder(QWidget* parent, const QString& prompt) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& value) override;
    bool printDialog(QWidget* parent, QPrinter* printer) override;

    int count() const { return count_; }

private:
    void report(const QString& what);
    int count_ = 0;
};

// One printer that writes PDF files into a folder.
class FolderPrinterCatalog : public PrinterCatalog {
public:
    explicit FolderPrinterCatalog(QString folder) : folder_(std::move(folder)) {}
    QStringList printers() const override;
    std::unique_ptr<QPrinter> createPrinter(const QString& deviceName) const override;

protected:
    QString defaultPrinter() const override;

private:
    QString folder_;
};

class BenchSystemInfo : public SystemInfo {
public:
    explicit BenchSystemInfo(QString folder) : folder_(std::move(folder)) {}
    QString computerName() const override { return QStringLiteral("BENCH"); }
    QString userName() const override { return QStringLiteral("clerk"); }
    QString currentDirectory() const override { return folder_; }
    QString applicationDirectory() const override { return folder_ + QStringLiteral("/program"); }
    qint64 processId() const override { return QCoreApplication::applicationPid(); }
    bool processRunning(qint64 pid) const override { return pid == QCoreApplication::applicationPid(); }

private:
    QString folder_;
};

// The day after the generated county's last recording, at half past ten.
class BenchClock : public Clock {
public:
    QDateTime now() const override;
};

// The run on one data folder: made current for its lifetime. The entry
// window is made by entryWindow() (its load runs), with the clerk of the
// recorder's office logged in.
class BenchRun {
public:
    explicit BenchRun(const QString& dataFolder);
    ~BenchRun();
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    RunContext& ctx() { return *run_; }
    QuietDialogs& dialogs() { return *dialogs_; }
    // The entry window, shown, enabled, active, with the number box focused.
    QWidget* entryWindow();

private:
    QTemporaryDir dir_;
    std::unique_ptr<RunContext> run_;
    std::unique_ptr<RunContext::Scope> scope_;
    QuietDialogs* dialogs_ = nullptr;
};

// The median of the measured values (the upper one of an even count; 0 when none).
double Median(std::vector<double> values);
// The 95th percentile (nearest rank: the smallest value that at least 95 %
// of the values reach; 0 when none).
double P95(std::vector<double> values);
// The time a timer has run, in milliseconds.
double Millis(const QElapsedTimer& timer);

}  // namespace orv::bench
