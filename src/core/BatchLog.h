#pragma once
// The dated log files of the batch runs, kept in the data folder's `logs`.
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

namespace orv {

// A date and time in the general form: 6/14/2011 9:05:07 AM.
QString GeneralDateTime(const QDateTime& t);

// "<data folder>/logs/<name> mm-dd-yyyy.txt", e.g. name "Release Log".
QString BatchLogPath(const QString& dataPath, const QString& name, const QDate& day);

// A log file opened for appending (its folder made when missing); every
// line ends in CR LF and is handed to the file system as it is written.
// ok() turns false at the first write that fails (a full disk), and
// failure() says why.
class BatchLogFile {
public:
    // Throws std::runtime_error, naming the file and why, when the folder or
    // the file cannot be opened.
    explicit BatchLogFile(const QString& path);
    void line(const QString& text = {});
    // Text whose lines end in CR LF already.
    void lines(const QString& text);
    bool ok() const { return failure_.isEmpty(); }
    // "The log <path> could not be written: <the system's words>."; empty
    // while every line went in.
    const QString& failure() const { return failure_; }

private:
    void write(const QByteArray& bytes);
    QFile file_;
    QString failure_;
};

// Where a batch run's log could not take its lines, the run's causes go to
// the standard error instead, each line as "Orvandel: " and its text: the
// log's failure first, then `causes`. Writes nothing while the log is whole.
void ReportWhereTheLogFailed(const BatchLogFile& log, const QStringList& causes);

}  // namespace orv
