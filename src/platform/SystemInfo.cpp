#include "SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <cerrno>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace orv {

QString RealSystemInfo::computerName() const {
    // The Windows computer name is at most 15 characters of the host name.
    QString host = QSysInfo::machineHostName();
    const int dot = host.indexOf('.');
    if (dot > 0) host.truncate(dot);
    return host.left(127);
}

QString RealSystemInfo::userName() const {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).left(127);
    return qEnvironmentVariable("USER").left(127);
}

QString RealSystemInfo::currentDirectory() const { return QDir::currentPath(); }

QString RealSystemInfo::applicationDirectory() const {
    return QCoreApplication::applicationDirPath();
}

qint64 RealSystemInfo::processId() const { return QCoreApplication::applicationPid(); }

bool RealSystemInfo::processRunning(qint64 pid) const {
    if (pid <= 0) return false;
    // Signal 0 only asks whether the process is there; a process of another
    // user answers "not permitted", which means it is there too.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace orv
