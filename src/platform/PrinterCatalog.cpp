/*
 * Resolves the current printer as the chosen name or, when none is set, the system default, and
 * lists and creates printers through Qt's QPrinterInfo and QPrinter.
 */
#include "PrinterCatalog.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace orv {

QString PrinterCatalog::currentPrinter() const {
    return current_.isEmpty() ? defaultPrinter() : current_;
}

QStringList SystemPrinterCatalog::printers() const { return QPrinterInfo::availablePrinterNames(); }

QString SystemPrinterCatalog::defaultPrinter() const { return QPrinterInfo::defaultPrinterName(); }

std::unique_ptr<QPrinter> SystemPrinterCatalog::createPrinter(const QString& deviceName) const {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // With an empty name the QPrinter keeps the device Qt gives it by default.
    if (!deviceName.isEmpty()) p->setPrinterName(deviceName);
    return p;
}

}  // namespace orv
