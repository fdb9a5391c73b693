#pragma once
// The Print Reports window's older reports that draw themselves straight on
// the printer, or one page at a time into the Print Preview window: the fee
// and reception journal in its text layout (pvReport2), its expanded layout
// (pvReport3) and its daily total layout (pvreportday), and the fee and
// reception edit list in fixed-pitch text (pvReport1) and drawn with rules
// (pvreport1new). Kept for reference; no window reaches them.
//
// A report takes the window's values as input and returns what it did: the
// job it sent, the page left in the preview and the message the clerk is
// told. Failures are never silent: a refused period, a missing printer or a
// database error ends the run with its message, and a half-built job is
// killed, never sent.
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/ReportParams.h"
#include "platform/report/Page.h"
#include "platform/report/ReportOutput.h"

namespace orv {
class Database;
}

namespace orv::legacy {

class PreView1;

// What the reports read of the Print Reports window: a copy of its values
// and the controls of its hidden frames, at the values the window gives
// them when it opens.
struct DirectPrintInput {
    ReportParams block;        // dates, numbers, department, report type, include boxes
    bool chkPreView = false;   // "Print Preview": draw into the preview window
    QString pgPreview = QStringLiteral("1");   // the preview page wanted
    bool ShowPrt = false;      // " Show Print Dlg"
    bool optDot = false;       // "Dot Matrix", else "Laser"
    bool optLegal = false;     // "Legal", else "Letter"
    bool chkExpand1 = false;   // "Expanded Rpt"
    QString county;            // the office's name for the headings
    QDateTime now;             // the date and time the headings show

    // The hidden controls as the window opens them: "Dot Matrix" when the
    // PRINTERFEE option's second value is "DOT", else "Laser".
    static DirectPrintInput atOpen(Database& db, const ReportParams& block, const QString& county,
                                   const QDateTime& now);
};

// The printers the reports reach.
struct DirectPrintServices {
    // The print dialog: the device chosen and the copies; nothing on Cancel.
    std::function<std::optional<QString>(int* copies)> dialog;
    // Hands a finished job to a device.
    std::function<report::Result(const report::PageList& job, const QString& device)> send;
    QStringList installedPrinters;
    QString currentPrinter;

    // The run's printers, print dialog and output.
    static DirectPrintServices ofRun(const QString& jobTitle);
};

struct DirectPrintRun {
    enum class Outcome { Printed, Previewed, NoRange, BadDate, Cancelled, PrinterMissing, Failed };
    enum class Box { None, Text1, Text2 };
    Outcome outcome = Outcome::Printed;
    QString message;            // what the clerk is told; empty for none
    Box focus = Box::None;      // the box that takes the focus after the message
    QString device;             // the printer the job went to (also checked for a preview)
    // A preview: the window's label and the page left in its picture (no
    // page: a cleared picture).
    bool previewShown = false;
    QString previewLabel;
    report::PageList previewPage;
    int previewPageNo = 0;      // the run's page counter when it stopped or ended
};

// The preview labels that name the reports.
inline const QString kEditLabel = QStringLiteral("Fee and Reception Edit");
inline const QString kJournalLabel = QStringLiteral("Fee and Reception");
inline const QString kExpandedLabel = QStringLiteral("Fee and Reception Expanded");
inline const QString kTextJournalLabel = QStringLiteral("Fee and Reception Report");
inline const QString kDailyLabel = QStringLiteral("Fee and Reception Daily Total");

DirectPrintRun pvReport1(Database& db, const DirectPrintInput& in, const DirectPrintServices& s);
DirectPrintRun pvreport1new(Database& db, const DirectPrintInput& in, const DirectPrintServices& s);
DirectPrintRun pvreportday(Database& db, const DirectPrintInput& in, const DirectPrintServices& s);
DirectPrintRun pvReport2(Database& db, const DirectPrintInput& in, const DirectPrintServices& s);
DirectPrintRun pvReport3(Database& db, const DirectPrintInput& in, const DirectPrintServices& s);

// What the preview window's page buttons reach of the Print Reports window:
// the wanted page and the reports they run again.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;
    virtual QString pgPreview() const = 0;
    virtual void setPgPreview(const QString& page) = 0;
    virtual void pvreport1new() = 0;
    virtual void pvReport3() = 0;
    virtual void pvreportday() = 0;
};

// The reports as the Print Reports window held them: its values, the
// printers, and the preview window that a preview run shows (created on
// the first preview, kept until the clerk closes it). Each run's message is
// shown to the clerk.
class DirectPrintReports : public PreviewHost {
public:
    DirectPrintReports(Database& db, DirectPrintInput input, DirectPrintServices services);
    ~DirectPrintReports() override;

    DirectPrintInput& input() { return in_; }
    const DirectPrintRun& last() const { return last_; }
    PreView1* previewWindow() const;

    const DirectPrintRun& runReport1();
    const DirectPrintRun& runReport1new();
    const DirectPrintRun& runReportDay();
    const DirectPrintRun& runReport2();
    const DirectPrintRun& runReport3();

    QString pgPreview() const override { return in_.pgPreview; }
    void setPgPreview(const QString& page) override { in_.pgPreview = page; }
    void pvreport1new() override { runReport1new(); }
    void pvReport3() override { runReport3(); }
    void pvreportday() override { runReportDay(); }

private:
    const DirectPrintRun& finish(DirectPrintRun r);

    Database& db_;
    DirectPrintInput in_;
    DirectPrintServices s_;
    DirectPrintRun last_;
    QPointer<PreView1> preview_;
};

}  // namespace orv::legacy
