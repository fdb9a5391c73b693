#pragma once
// The dated log files of the batch runs, kept in the data folder's `logs`.
#include <QDateTime>
#include <QFile>
#include <QString>

namespace orv {

// A date and time in the general form: 6/14/2011 9:05:07 AM.
QString GeneralDateTime(const QDateTime& t);

// "<data folder>/logs/<name> mm-dd-yyyy.txt", e.g. name "Release Log".
QString BatchLogPath(const QString& dataPath, const QString& name, const QDate& day);

// A log file opened for appending (its folder made when missing); every
// line ends in CR LF. ok() turns false at the first write that fails.
class BatchLogFile {
public:
    // Throws std::runtime_error when the folder or the file cannot be opened.
    explicit BatchLogFile(const QString& path);
    void line(const QString& text = {});
    bool ok() const { return ok_ && file_.error() == QFileDevice::NoError; }

private:
    QFile file_;
    bool ok_ = true;
};

}  // namespace orv
