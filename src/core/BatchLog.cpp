/*
 * Builds the dated log paths and appends CR LF lines to a log file. The file keeps its first write
 * failure instead of throwing, so a batch run goes on and can afterwards report that failure with
 * its causes on standard error.
 */
#include "BatchLog.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <stdexcept>

#include "RunContext.h"

namespace orv {

QString GeneralDateTime(const QDateTime& t) {
    // The C locale keeps the month/day order and the AM/PM form the same whatever the
    // workstation's locale.
    return QLocale::c().toString(t, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString BatchLogPath(const QString& dataPath, const QString& name, const QDate& day) {
    return joinPath(joinPath(dataPath, QStringLiteral("logs")),
                    name + ' ' + day.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(".txt"));
}

BatchLogFile::BatchLogFile(const QString& path) : file_(path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error(
            QStringLiteral("The log %1 could not be opened: its folder could not be made.").arg(path).toStdString());
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error(
            QStringLiteral("The log %1 could not be opened: %2.").arg(path, file_.errorString()).toStdString());
}

void BatchLogFile::write(const QByteArray& bytes) {
    // Handed on at once: a full disk shows at the line that does not fit,
    // not at the close, after the run has gone on.
    if (file_.write(bytes) == bytes.size() && file_.flush()) return;
    // Only the first failure is kept; later lines that fail leave it as it was.
    if (failure_.isEmpty())
        failure_ = QStringLiteral("The log %1 could not be written: %2.").arg(file_.fileName(), file_.errorString());
}

// toLatin1 turns characters outside Latin-1 into question marks.
void BatchLogFile::line(const QString& text) { write(text.toLatin1() + "\r\n"); }

void BatchLogFile::lines(const QString& text) { write(text.toLatin1()); }

void ReportWhereTheLogFailed(const BatchLogFile& log, const QStringList& causes) {
    if (log.ok()) return;
    for (const QString& text : QStringList{log.failure()} + causes) {
        QString line = text;
        // Line breaks become spaces, so each cause stays on a single "Orvandel: " line.
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace('\r', ' ').replace('\n', ' ');
        std::fprintf(stderr, "Orvandel: %s\n", line.toLocal8Bit().constData());
    }
    std::fflush(stderr);
}

}  // namespace orv
