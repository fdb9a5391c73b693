#include "PrinterCatalog.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace orv {

QString PrinterCatalog::currentPrinter() const {
    return current_.isEmpty() ? defaultPrinter() : current_;
}

QStringList SystemPrinterCatalog::printers() const { return QPrinterInfo::availablePrinterNames(); }

QString SystemPrinterCatalog::defaultPrinter() const { return QPrinterInfo::defaultPrinterName(); }

std::unique_ptr<QPrinter> SystemPrinterCatalog::createPrinter(const QString& deviceName) const {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!deviceName.isEmpty()) p->setPrinterName(deviceName);
    return p;
}

PdfPrinterCatalog::PdfPrinterCatalog(QStringList names, QString folder)
    : names_(std::move(names)), folder_(std::move(folder)) {}

std::unique_ptr<QPrinter> PdfPrinterCatalog::createPrinter(const QString& deviceName) const {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    QString safe = deviceName;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    const QString file =
        QStringLiteral("%1/%2-%3.pdf").arg(folder_, safe).arg(outputs_->size() + 1);
    p->setOutputFileName(file);
    outputs_->append(file);
    return p;
}

}  // namespace orv
