#include "LabelFrame.h"

#include <QPrinter>
#include <optional>

#include "LabelLayouts.h"
#include "LabelTemplate.h"
#include "LabelText.h"
#include "core/AppWindows.h"
#include "core/Helpers.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"
#include "platform/report/TwipMetrics.h"

namespace orv {

namespace {

// Sends each finished label to the label printer of this run only; keeps
// the first refusal for the message at the end.
class LabelSink : public print::JobSink {
public:
    LabelSink(report::PrintTarget target) : sink(ReportOut(), std::move(target)) {}
    report::Result send(const report::PageList& job) override {
        const report::Result r = sink.send(job);
        if (!r.ok && error.isEmpty()) error = r.error;
        return r;
    }
    print::OutputSink sink;
    QString error;
};

// The label printer: the printer option names it exactly; without the
// option the clerk picks it in the print dialog, a file included (Cancel
// keeps the current printer). Gives nothing when the named printer is
// missing (the message is shown).
std::optional<report::PrintTarget> chooseLabelPrinter(int& copies, const QString& title) {
    RunContext& r = run();
    const Row option = OptionRow(r.cnData, QStringLiteral("PRINTERLABEL"));
    const QString current = r.printers->currentPrinter();
    if (option.isEmpty()) {
        std::shared_ptr<QPrinter> printer = r.printers->createPrinter(current);
        if (printer) {
            QWidget* owner = appWindows().findEntryWindow ? appWindows().findEntryWindow() : nullptr;
            if (r.dialogs->printDialog(owner, printer.get())) {
                copies = printer->copyCount();
                return report::PrintTarget::chosenIn(printer, title);
            }
        }
        return report::PrintTarget::printer(current, title);
    }
    const QVariant wanted = option.value(QStringLiteral("OptVal"));
    // No value at all matches no printer and asks nothing.
    if (wanted.isNull()) return report::PrintTarget::printer(current, title);
    const QString name = wanted.toString();
    if (r.printers->printers().contains(name)) return report::PrintTarget::printer(name, title);
    MsgBox(report::printerNotFoundText(name), MsgButtons::OK, MsgIcon::Exclamation, QString());
    return std::nullopt;
}

QString optionAmount(const QString& key) {
    const Row row = OptionRow(run().cnData, key);
    return row.isEmpty() ? QString() : row.value(QStringLiteral("OptAmt")).toString();
}

}  // namespace

int PrintRecordingLabel(const QString& optv, const LabelRecord& boxes) {
    RunContext& r = run();
    LabelRecord rec = boxes;
    rec.lastpage = labels::LastPageText(boxes.page, boxes.pagecount);
    rec.county = r.sCountyName;
    rec.date = r.clock->today();

    int copies = 0;
    const QString title = QStringLiteral("Label ") + rec.docid;
    const std::optional<report::PrintTarget> target = chooseLabelPrinter(copies, title);
    if (!target) return copies;
    rec.clerk = optionAmount(QStringLiteral("CLERK"));
    rec.countyseat = optionAmount(QStringLiteral("COUNTYSEAT"));

    const double which = Val(optv);
    if (which != 1 && which != 2) return copies;
    const Row codeRow = OptionRow(r.cnData, which == 1 ? QStringLiteral("DOCLABEL") : QStringLiteral("DOCLABEL2"));
    QString code = QStringLiteral("1");
    if (!codeRow.isEmpty()) {
        const QVariant amount = codeRow.value(QStringLiteral("OptAmt"));
        if (amount.isNull()) return copies;   // matches no layout
        code = amount.toString();
    }

    report::TwipMetrics metrics;
    LabelSink sink(*target);
    print::DirectPrinter p(sink, metrics);
    const labels::LabelContext context{rec, r.sUserName, [&] {
                                           int again = 0;
                                           const std::optional<report::PrintTarget> d = chooseLabelPrinter(again, title);
                                           if (!d) return false;
                                           sink.sink.setTarget(*d);
                                           if (again > 0) copies = again;
                                           return true;
                                       }};
    try {
        if (!labels::PrintBuiltInLabel(code, context, p) && code.right(3).toUpper() == QLatin1String("TXT"))
            labels::PrintLabelTemplate(code, rec, p, r.cnData, r.sDataPath);
    } catch (const std::exception&) {
        // A template that cannot go on ends the label; what was sent stays.
        p.killDoc();
    }
    if (!sink.error.isEmpty()) MsgBox(sink.error, MsgButtons::OK, MsgIcon::Exclamation, QString());
    return copies;
}

void RegisterLabelPrinter() { appWindows().printLabel = &PrintRecordingLabel; }

}  // namespace orv
