#include "BenchRun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Startup.h"
#include "entry/EntryWindows.h"
#include "entry/MTFORM1.h"

namespace orv::bench {

namespace {

// Names the buttons for the unexpected-dialog line; "?" only for a value outside the listed ones.
const char* buttonsText(MsgButtons b) {
    switch (b) {
    case MsgButtons::OK: return "OK";
    case MsgButtons::OKCancel: return "OK/Cancel";
    case MsgButtons::AbortRetryIgnore: return "Abort/Retry/Ignore";
    case MsgButtons::YesNoCancel: return "Yes/No/Cancel";
    case MsgButtons::YesNo: return "Yes/No";
    case MsgButtons::RetryCancel: return "Retry/Cancel";
    }
    return "?";
}

}  // namespace

// Pages are written at 1440 dots per inch. The first layout is set before begin() so the first
// page takes it, and each later layout is set before newPage() for the same reason. Returns false
// for an empty list, a failed begin() or a failed end().
bool PaintPdfWithQt(const report::PageList& pages, const QString& path) {
    if (pages.isEmpty()) return false;
    QPdfWriter w(path);
    w.setResolution(1440);
    w.setPageLayout(pages.at(0).layout);
    QPainter p;
    if (!p.begin(&w)) return false;
    for (int i = 0; i < pages.count(); ++i) {
        if (i > 0) {
            w.setPageLayout(pages.at(i).layout);
            w.newPage();
        }
        report::paintPage(p, pages.at(i));
    }
    return p.end();
}

// The first three space-separated fields of /proc/loadavg are the averages; "unknown" when the
// file cannot be opened, as on systems without it.
QString machineLoad() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
    return QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 2);
}

// Takes the first exact match of the name: for "--runs 5" the value is "5", and for a trailing
// "--runs" it is the default. The next argument is taken as it is, even when it is another option.
QString BenchArgs::operator()(const char* name, const QString& def) const {
    const qsizetype i = args_.indexOf(QLatin1String(name));
    return i >= 0 && i + 1 < args_.size() ? args_[i + 1] : def;
}

// A --runs value that is not a number gives 0 runs. A missing --county prints the usage line here
// and leaves ok() false.
CountyBench::CountyBench(const char* usage, int defaultRuns)
    : county_(args_("--county")), runs_(args_("--runs", QString::number(defaultRuns)).toInt()) {
    if (county_.isEmpty()) std::printf("usage: %s\n", usage);
}

// The temporary folder is made once and kept in made_, so later calls give the same path, and it
// is removed with this object.
QString CountyBench::out() {
    const QString given = args_("--out");
    if (!given.isEmpty()) return given;
    if (!made_) made_ = std::make_unique<QTemporaryDir>();
    return made_->path();
}

// ---------------------------------------------------------------- dialogs

void QuietDialogs::report(const QString& what) {
    ++count_;
    std::fprintf(stderr, "bench: unexpected dialog: %s\n", qPrintable(what));
    std::fflush(stderr);
}

// Line breaks become spaces so the report stays on one line. Yes/No boxes get Yes, Retry/Cancel
// gets Retry, Abort/Retry/Ignore gets Abort, and OK boxes get OK.
MsgResult QuietDialogs::message(QWidget*, const Message& m) {
    QString text = m.text;
    text.replace('\r', ' ').replace('\n', ' ');
    report(QStringLiteral("message [%1] \"%2\" (%3)").arg(m.title, text, QLatin1String(buttonsText(m.buttons))));
    switch (m.buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    case MsgButtons::OK:
    case MsgButtons::OKCancel: break;
    }
    return MsgResult::OK;
}

// An empty file name stands for a cancelled dialog.
QString QuietDialogs::openFile(QWidget*, const FileDialogSpec& spec) {
    report(QStringLiteral("open file \"%1\"").arg(spec.title));
    return {};
}

// As with openFile, an empty name is a cancel.
QString QuietDialogs::saveFile(QWidget*, const FileDialogSpec& spec) {
    report(QStringLiteral("save file \"%1\"").arg(spec.title));
    return {};
}

// An empty folder is a cancel.
QString QuietDialogs::browseFolder(QWidget*, const QString& prompt) {
    report(QStringLiteral("browse folder \"%1\"").arg(prompt));
    return {};
}

// No value is a cancelled input box; the given start value is not used.
std::optional<QString> QuietDialogs::inputBox(QWidget*, const QString& prompt, const QString& title,
                                              const QString&) {
    report(QStringLiteral("input box [%1] \"%2\"").arg(title, prompt));
    return std::nullopt;
}

// False: the print dialog counts as cancelled.
bool QuietDialogs::printDialog(QWidget*, QPrinter*) {
    report(QStringLiteral("print dialog"));
    return false;
}

// ---------------------------------------------------------------- printers, clock

QStringList FolderPrinterCatalog::printers() const { return {QStringLiteral("Bench Printer")}; }

QString FolderPrinterCatalog::defaultPrinter() const { return QStringLiteral("Bench Printer"); }

// The counter is static, so it is shared by every catalog and keeps counting across calls: the
// second printer made writes "<folder>/Bench Printer-2.pdf". Each printer works at screen
// resolution and writes PDF.
std::unique_ptr<QPrinter> FolderPrinterCatalog::createPrinter(const QString& deviceName) const {
    static int made = 0;
    auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QStringLiteral("%1/%2-%3.pdf").arg(folder_, deviceName).arg(++made));
    return p;
}

// A fixed moment, so anything that reads the clock gives the same result in every run.
QDateTime BenchClock::now() const { return QDateTime(QDate(2026, 12, 13), QTime(10, 30)); }

// ---------------------------------------------------------------- the run

BenchRun::BenchRun(const QString& dataFolder) : run_(std::make_unique<RunContext>()) {
    // The run is made current before any service is set, and stays current until the destructor
    // resets the scope.
    scope_ = std::make_unique<RunContext::Scope>(*run_);
    auto dialogs = std::make_unique<QuietDialogs>();
    // A plain pointer is kept for dialogs() before the context takes ownership; it stays valid
    // while run_ lives.
    dialogs_ = dialogs.get();
    RunContext& r = *run_;
    r.dialogs = std::move(dialogs);
    // The registry file, the printer output and the system folders lie in the temporary folder,
    // which is removed with the run.
    r.registry = std::make_unique<Registry>(dir_.path() + QStringLiteral("/registry.ini"));
    r.printers = std::make_unique<FolderPrinterCatalog>(dir_.path());
    auto system = std::make_unique<BenchSystemInfo>(dir_.path());
    // Both names are read before system is moved into the context.
    r.sComputerName = system->computerName();
    r.sWinUser = system->userName();
    r.system = std::move(system);
    r.clock = std::make_unique<BenchClock>();
    // Made so that sAppPath and applicationDirectory() name a folder that exists.
    QDir().mkpath(dir_.path() + QStringLiteral("/program"));

    // Made absolute once; the data, config and image paths all hang off it.
    const QString folder = QDir(dataFolder).absolutePath();
    r.sAppPath = dir_.path() + QStringLiteral("/program/");
    r.sDataPath = folder;
    r.sConfigPath = folder;
    r.sImagePath = folder + QStringLiteral("/images");
    r.sImageFolder = QStringLiteral("2026");
    r.sPermImagePath = folder + QStringLiteral("/permimages");
    r.sSiteType = QStringLiteral("COUNTY");
    // The main database is opened before the county name is read and the entry windows are
    // registered.
    r.cnData.open(folder + '/' + kMainFile);
    r.sCountyName = GetCountyName();
    RegisterEntryWindows();
}

// The order matters. Forms are unloaded and their deferred deletes run while the context and
// database still exist. Then the database is closed, and the scope ends before the context is
// freed.
BenchRun::~BenchRun() {
    run_->forms.unloadAll();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    run_->cnData.close();
    scope_.reset();
    run_.reset();
}

QWidget* BenchRun::entryWindow() {
    // A window already loaded is returned as it is, without logging in again.
    if (auto* shown = run_->forms.find<MTFORM1>()) return shown;
    MTFORM1* form = run_->forms.get<MTFORM1>();
    // The simple login: the user, the department and the caption.
    run_->sUserName = QStringLiteral("clerk");
    // The user and department are set before SetAppCaption() is called.
    form->sCurrentDept = QStringLiteral("RECORDER");
    form->SetAppCaption();
    form->show();
    form->setEnabled(true);
    form->activateWindow();
    // Waits up to five seconds; a window that never becomes active is printed, but the run goes
    // on.
    if (!QTest::qWaitForWindowActive(form, 5000))
        std::fprintf(stderr, "bench: the entry window did not become the active window\n");
    // The record number box gets focus only if a child of that name exists.
    if (auto* number = form->findChild<QLineEdit*>(QStringLiteral("TextRNumber"))) number->setFocus();
    // Pending events are handled so the show, activation and focus are done before the window is
    // returned.
    QApplication::processEvents();
    return form;
}

// ---------------------------------------------------------------- measuring

double P95(std::vector<double> values) {
    // Nearest rank on the sorted copy: 10 values give rank ceil(9.5) = 10, the largest, and 30
    // values give ceil(28.5) = 29, the second largest. The clamp keeps the index inside the
    // vector.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(0.95 * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Four values give index 2, the upper of the two middle ones; five values give index 2, the
    // middle one.
    return values[values.size() / 2];
}

// Nanoseconds to milliseconds: 2,500,000 ns gives 2.5.
double Millis(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

}  // namespace orv::bench
