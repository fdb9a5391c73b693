/*
 * Prints the Locate result grid straight to a printer. `PrintGridLines` makes each copy with a
 * fresh Sheet: first the heading, which works out the column starts, then the rows, breaking the
 * page and repeating the heading. Each copy ends as its own job, and a failure kills the job under
 * way. Both entry points pick a device, from the PRINTERLOCATE option or from the dialog, and then
 * `printOn`. `printOn` builds a printer over twip metrics and a sink that hands each finished job
 * to the services' `send` for that device.
 */
#include "legacy/GridLinePrintout.h"

#include <array>

#include "core/Settings.h"
#include "platform/report/TwipMetrics.h"

namespace orv::legacy {

namespace {

using GridLinesOutcome = GridLinesRun::Outcome;
using print::End;

constexpr int kColumnsPlaced = 20;   // the column start table: columns 1 to 20
constexpr double kPageFill = 14400;  // a row ending below this starts a new page

class GridDeviceSink : public print::JobSink {
public:
    // Holds the services by reference, so they must outlive the printer the sink serves.
    GridDeviceSink(const DirectPrintServices& s, QString device) : s_(s), device_(std::move(device)) {}
    report::Result send(const report::PageList& job) override {
        // Without a `send` function, a finished job becomes a failure result instead of a call.
        if (!s_.send) return report::Result::failure(QStringLiteral("No printer to send the printout to."));
        return s_.send(job, device_);
    }

private:
    const DirectPrintServices& s_;
    QString device_;
};

class Sheet {
public:
    Sheet(print::DirectPrinter& p, const LocateGridInput& in)
        : p_(p), in_(in), cols_(in.grid.isEmpty() ? 0 : int(in.grid.first().size())) {}

    int columns() const { return cols_; }

    // The caption line and an empty line, with the columns' starts; false
    // when the grid has a column the start table has no room for.
    bool heading() {
        const QStringList captions = in_.grid.value(0);
        // Column 0 is never printed; column 1 starts 3 twips right of the current X.
        double gap = 3;
        for (int c = 1; c < cols_; ++c) {
            // `starts_` has slots 1 to 20. A grid of 22 columns reaches c=21 and fails, and the
            // message reports 21 columns against 20.
            if (c > kColumnsPlaced) return false;
            if (c == 1) gap = 3;
            p_.setCurrentX(p_.currentX() + gap);
            starts_[c] = p_.currentX();
            const QString caption = captions.value(c);
            p_.print({caption}, End::Stay);
            // The next gap is this column's grid width, less the caption's width in the window
            // font, plus two blanks' width, added to wherever the printed caption left X.
            gap = in_.widths.value(c) - p_.textWidth(caption, in_.windowFont) +
                  p_.textWidth(QStringLiteral("  "), in_.windowFont);
        }
        // The first print ends the caption line; the second leaves the empty line under it.
        p_.print();
        p_.print();
        return true;
    }

    // Rows 1 on, each cell whole from its column's start.
    bool rows() {
        for (qsizetype r = 1; r < in_.grid.size(); ++r) {
            for (int c = 1; c < cols_; ++c) {
                // Each cell starts at its column's stored start, whatever the previous cell's
                // length.
                p_.setCurrentX(starts_[c]);
                p_.print({in_.grid[r].value(c)}, End::Stay);
            }
            p_.print();
            // The page check comes after each row is printed, so a row may end past 14400 before
            // the break; the heading then repeats and recomputes the starts.
            if (p_.currentY() > kPageFill) {
                p_.newPage();
                if (!heading()) return false;
            }
        }
        return true;
    }

private:
    print::DirectPrinter& p_;
    const LocateGridInput& in_;
    const int cols_;
    std::array<double, kColumnsPlaced + 1> starts_{};
};

GridLinesRun printOn(const QString& device, int copies, const LocateGridInput& in, const DirectPrintServices& s) {
    report::TwipMetrics metrics;
    GridDeviceSink sink(s, device);
    print::DirectPrinter p(sink, metrics);
    const report::Result r = PrintGridLines(p, in, copies);
    if (!r) return {GridLinesOutcome::Failed, r.error, device};
    return {GridLinesOutcome::Printed, {}, device};
}

}  // namespace

report::Result PrintGridLines(print::DirectPrinter& p, const LocateGridInput& in, int copies) {
    for (int copy = 1; copy <= copies; ++copy) {
        // A fresh Sheet per copy means the column starts are worked out again on each document.
        Sheet sheet(p, in);
        p.print();
        p.setFontSize(8);
        p.setFontName(QStringLiteral("Courier New"));
        p.setFontSize(8);
        if (!sheet.heading() || !sheet.rows()) {
            // Copies already ended by `endDoc` have gone to the printer; only the job under way is
            // killed.
            p.killDoc();
            return report::Result::failure(
                QStringLiteral("The result grid has %1 columns to print, more than the %2 this printout can place.")
                    .arg(sheet.columns() - 1)
                    .arg(kColumnsPlaced));
        }
        // A job the printer refuses stops the remaining copies and returns its error.
        const report::Result sent = p.endDoc();
        if (!sent) return sent;
    }
    return {};
}

GridLinesRun menuLocate_Click(Database& db, const LocateGridInput& in, const DirectPrintServices& s) {
    Row option;
    try {
        option = OptionRow(db, QStringLiteral("PRINTERLOCATE"));
    } catch (const DbError& e) {
        // A failed option read reports the database error, and no device is named.
        return {GridLinesOutcome::Failed, e.description(), {}};
    }
    if (option.isEmpty()) return PrintGrid(in, s);
    const QVariant value = option.value(QStringLiteral("OptVal"));
    // A Null option value keeps the current printer. A name is used only on an exact,
    // case-sensitive match in the installed list. Otherwise PrinterMissing is returned, except
    // when both the name and the list are empty, which falls back to the current printer.
    QString device = s.currentPrinter;
    if (!value.isNull()) {
        const QString name = value.toString();
        if (s.installedPrinters.contains(name)) device = name;
        else if (!name.isEmpty() || !s.installedPrinters.isEmpty())
            return {GridLinesOutcome::PrinterMissing, report::printerNotFoundText(name), {}};
    }
    // Without the dialog the printout is made once.
    return printOn(device, 1, in, s);
}

GridLinesRun PrintGrid(const LocateGridInput& in, const DirectPrintServices& s) {
    int copies = 1;
    // With no dialog function, the run ends as Cancelled; the dialog can change `copies` through
    // the pointer.
    const std::optional<QString> chosen = s.dialog ? s.dialog(&copies) : std::nullopt;
    if (!chosen) return {GridLinesOutcome::Cancelled, {}, {}};
    return printOn(*chosen, copies, in, s);
}

}  // namespace orv::legacy
