/*
 * Drives a helper program built beside the tests that keeps an archive in a folder. The
 * constructor initialises the folder with its applications. Each later call runs the program once
 * with a verb, the folder and arguments, feeds it standard input and returns its standard output.
 * calls() and pids() read the calls.log file through file(), and children() and alive() inspect
 * processes through /proc and kill with signal 0.
 */
#include "ArchiveStandIn.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <gtest/gtest.h>
#include <signal.h>

namespace orv::test {

QString ArchiveStandIn::program() { return QStringLiteral(ORV_BIN_DIR "/archive-standin"); }

// If the program cannot start, this records a non-fatal test failure and returns an empty string.
// Otherwise it writes the input and closes standard input so the program sees end of input. It
// then waits for it to finish and expects exit code 0, with standard error in the failure message.
// Standard output is returned even when the exit code is not 0.
QString ArchiveStandIn::run(const QStringList& arguments, const QByteArray& input) {
    QProcess p;
    p.start(program(), arguments);
    if (!p.waitForStarted()) {
        ADD_FAILURE() << "archive-standin does not start: " << p.errorString().toStdString();
        return {};
    }
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished();
    EXPECT_EQ(p.exitCode(), 0) << arguments.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

ArchiveStandIn::ArchiveStandIn(const QString& folder, const QStringList& applications) : folder_(folder) {
    run(QStringList{"init", folder} + applications);
}

void ArchiveStandIn::addUser(const QString& name, const QString& password) {
    // The password goes in on standard input, ending in a newline, rather than on the command
    // line.
    run({"user", folder_, name}, password.toUtf8() + '\n');
}

void ArchiveStandIn::addDocument(const QString& application, const QStringList& fields) {
    run(QStringList{"add", folder_, application} + fields);
}

QString ArchiveStandIn::launcher(const QStringList& switches) {
    // The program's trailing newline is trimmed from the launcher text.
    return run(QStringList{"launcher", folder_} + switches).trimmed();
}

// Lines starting with "begin " are cut down to "begin", so call sequences compare the same
// whatever the process ids. pids() reads the numbers dropped here.
QStringList ArchiveStandIn::calls() const {
    QFile f(file("calls.log"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    for (QString& l : lines)
        if (l.startsWith("begin ")) l = "begin";
    return lines;
}

QList<qint64> ArchiveStandIn::pids() const {
    QFile f(file("calls.log"));
    QList<qint64> ids;
    if (!f.open(QIODevice::ReadOnly)) return ids;
    for (const QString& l : QString::fromUtf8(f.readAll()).split('\n'))
        if (l.startsWith("begin ")) ids << l.mid(6).toLongLong();
    return ids;
}

QStringList ArchiveStandIn::listing() const {
    return run({"list", folder_}).split('\n', Qt::SkipEmptyParts);
}

// Collects the child ids listed for every thread of this process. Any unreadable children file, or
// no threads at all, gives nothing, so an empty list means the files were read and no children
// were found.
std::optional<QList<qint64>> ArchiveStandIn::children() {
    QList<qint64> ids;
    const QStringList tasks = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile f("/proc/self/task/" + task + "/children");
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        for (const QByteArray& id : f.readAll().split(' '))
            if (!id.trimmed().isEmpty()) ids << id.trimmed().toLongLong();
    }
    if (tasks.isEmpty()) return std::nullopt;
    return ids;
}

// Signal 0 only tests the pid. Any error other than ESRCH, such as EPERM, still counts the process
// as alive.
bool ArchiveStandIn::alive(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH; }

}  // namespace orv::test
