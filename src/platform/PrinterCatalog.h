#pragma once
// The installed printers and the program's current printer. Production asks
// the system (CUPS through Qt); tests register named printers that render to
// PDF files in a folder of their own.
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

namespace orv {

class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    // Device names of the installed printers, in the system's order.
    virtual QStringList printers() const = 0;
    // The program's current printer: the system default until one is chosen.
    QString currentPrinter() const;
    void setCurrentPrinter(const QString& deviceName) { current_ = deviceName; }
    // A printer object for the named device, ready to paint on.
    virtual std::unique_ptr<QPrinter> createPrinter(const QString& deviceName) const = 0;

protected:
    virtual QString defaultPrinter() const = 0;

private:
    QString current_;
};

class SystemPrinterCatalog : public PrinterCatalog {
public:
    QStringList printers() const override;
    std::unique_ptr<QPrinter> createPrinter(const QString& deviceName) const override;

protected:
    QString defaultPrinter() const override;
};

// Printers that write PDF files: "<folder>/<device name>-<n>.pdf".
class PdfPrinterCatalog : public PrinterCatalog {
public:
    PdfPrinterCatalog(QStringList names, QString folder);
    QStringList printers() const override { return names_; }
    std::unique_ptr<QPrinter> createPrinter(const QString& deviceName) const override;
    // The files written so far, in order.
    QStringList outputs() const { return *outputs_; }

protected:
    QString defaultPrinter() const override { return names_.value(0); }

private:
    QStringList names_;
    QString folder_;
    std::shared_ptr<QStringList> outputs_ = std::make_shared<QStringList>();
};

}  // namespace orv
