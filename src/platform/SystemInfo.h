#pragma once
// The workstation as the program sees it (computer and user names, the
// process's folders) and the time of day.
#include <QDateTime>
#include <QString>

namespace orv {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual QString computerName() const = 0;
    virtual QString userName() const = 0;
    virtual QString currentDirectory() const = 0;
    virtual QString applicationDirectory() const = 0;
    // This run's process, and whether a process of this computer still runs.
    virtual qint64 processId() const = 0;
    virtual bool processRunning(qint64 pid) const = 0;
};

class RealSystemInfo : public SystemInfo {
public:
    QString computerName() const override;
    QString userName() const override;
    QString currentDirectory() const override;
    QString applicationDirectory() const override;
    qint64 processId() const override;
    bool processRunning(qint64 pid) const override;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace orv
