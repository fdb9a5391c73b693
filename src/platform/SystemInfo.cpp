#include "SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <pwd.h>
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

}  // namespace orv
