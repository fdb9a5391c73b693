#pragma once
// Where pages go: a printer by device name, the printer chosen in the print
// dialog, the preview window or a PDF file. Each page prints in its own
// layout. Copies are the printouts' own business: the printer's copy count
// stays 1. Printing changes no program-wide printer.
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/report/Page.h"

class QPrinter;

namespace orv {
class Dialogs;
class PrinterCatalog;
}  // namespace orv

namespace orv::report {

struct Result {
    bool ok = true;
    bool cancelled = false;   // the print dialog was cancelled: nothing printed
    QString error;            // the text the caller shows when !ok
    static Result failure(QString text) { return {false, false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

struct PrintTarget {
    // Chosen: the printer object as the print dialog left it, whatever the
    // clerk picked there (a printer the catalog lists or not, a file).
    enum class Kind { Printer, Dialog, Pdf, Chosen };
    Kind kind = Kind::Dialog;
    QString name;    // device name, or the PDF file's path (Chosen: the one picked)
    QString title;   // the job's name in the printer's queue
    std::shared_ptr<QPrinter> chosen;   // Kind::Chosen only
    static PrintTarget printer(QString device, QString title = {}) {
        return {Kind::Printer, std::move(device), std::move(title), {}};
    }
    static PrintTarget dialog() { return {Kind::Dialog, {}, {}, {}}; }
    static PrintTarget pdf(QString path) { return {Kind::Pdf, std::move(path), {}, {}}; }
    // The printer picked in the print dialog, for this job only.
    static PrintTarget chosenIn(std::shared_ptr<QPrinter> printer, QString title = {});
    // A file, not a printer: every job sent to it belongs in the one file.
    bool isFile() const;
};

// "Printer Device Name " + name + " not found!"
QString printerNotFoundText(const QString& device);

class PreviewWindow;

class ReportOutput {
public:
    ReportOutput();
    virtual ~ReportOutput();
    // The run's printers and dialogs (set by the run before each use).
    void bind(PrinterCatalog* printers, Dialogs* dialogs) {
        printers_ = printers;
        dialogs_ = dialogs;
    }

    virtual Result print(const PageList& pages, const PrintTarget& target);
    virtual Result printWithDialog(const PageList& pages, QWidget* parent = nullptr);
    // A modeless window that stays after the run; a new preview under the
    // same key closes the old one; with an owner it closes with the owner.
    virtual void preview(const PageList& pages, const QString& key, const QString& title,
                         QWidget* owner = nullptr);
    // One file, every page in its own layout; the path as given.
    virtual Result exportPdf(const PageList& pages, const QString& path);

    // The preview open under a key, or none.
    PreviewWindow* openPreview(const QString& key) const;

protected:
    PrinterCatalog* printers_ = nullptr;
    Dialogs* dialogs_ = nullptr;

private:
    QMap<QString, QPointer<PreviewWindow>> previews_;
};

// Paints pages on a printer that is set up (device, copies). A real printer
// gets one job per run of pages with equal layouts; a PDF printer one file.
Result printPages(QPrinter& printer, const PageList& pages);

}  // namespace orv::report
