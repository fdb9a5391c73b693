#pragma once
// The workstation of a test run: fixed names, folders and time of day, and
// printers that write PDF files.
#include <QStringList>

#include "platform/PrinterCatalog.h"
#include "platform/SystemInfo.h"

namespace orv {

class FixedSystemInfo : public SystemInfo {
public:
    QString computer = QStringLiteral("PC1");
    QString user = QStringLiteral("clerk");
    QString currentDir;
    QString appDir;
    QString computerName() const override { return computer; }
    QString userName() const override { return user; }
    QString currentDirectory() const override { return currentDir; }
    QString applicationDirectory() const override { return appDir; }
    qint64 pid = 4242;
    QList<qint64> running = {4242};   // the processes of this computer that still run
    qint64 processId() const override { return pid; }
    bool processRunning(qint64 p) const override { return running.contains(p); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime t) : t_(std::move(t)) {}
    QDateTime now() const override { return t_; }
    void set(QDateTime t) { t_ = std::move(t); }

private:
    QDateTime t_;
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
