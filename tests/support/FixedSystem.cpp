/*
 * Each printer asked for writes a PDF into the folder. The list of files sits behind a shared
 * pointer, so the const createPrinter can append to it and copies of the catalog share one list
 * and one count.
 */
#include "FixedSystem.h"

#include <QPrinter>
#include <QRegularExpression>

namespace orv {

PdfPrinterCatalog::PdfPrinterCatalog(QStringList names, QString folder)
    : names_(std::move(names)), folder_(std::move(folder)) {}

std::unique_ptr<QPrinter> PdfPrinterCatalog::createPrinter(const QString& deviceName) const {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    QString safe = deviceName;
    // Characters other than letters, digits, _, . and - become _, so the first file for "Desk 2/B"
    // is "Desk_2_B-1.pdf".
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    const QString file =
        QStringLiteral("%1/%2-%3.pdf").arg(folder_, safe).arg(outputs_->size() + 1);
    p->setOutputFileName(file);
    outputs_->append(file);
    return p;
}

}  // namespace orv
