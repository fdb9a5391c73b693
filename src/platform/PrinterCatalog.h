#pragma once
// The installed printers and the program's current printer. Production asks
// the system (CUPS through Qt).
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

}  // namespace orv
