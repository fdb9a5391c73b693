#include "BatchLog.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <stdexcept>

#include "RunContext.h"

namespace orv {

QString GeneralDateTime(const QDateTime& t) {
    return QLocale::c().toString(t, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString BatchLogPath(const QString& dataPath, const QString& name, const QDate& day) {
    return joinPath(joinPath(dataPath, QStringLiteral("logs")),
                    name + ' ' + day.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(".txt"));
}

BatchLogFile::BatchLogFile(const QString& path) : file_(path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error(("cannot make the folder of " + path).toStdString());
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error(("cannot open " + path + ": " + file_.errorString()).toStdString());
}

void BatchLogFile::line(const QString& text) {
    if (file_.write(text.toLatin1() + "\r\n") < 0) ok_ = false;
    file_.flush();
}

}  // namespace orv
