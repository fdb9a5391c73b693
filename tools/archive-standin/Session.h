#pragma once
// One application object of the stand-in archive: the program's run, from
// its first line on standard input to the end of that input. Each line is a
// call; each call is answered with one line. The objects it hands back are
// numbered from 1; 0 is the application object itself.
#include <QJsonObject>
#include <QString>
#include <map>

#include "ArchiveFolder.h"

namespace standin {

// What a test asks of the stand-in at a named call: refuse it, never answer
// it, end the program there, or answer with a line that is no answer.
struct Switches {
    bool loggedIn = false;
    QString refuse, hang, exit, malformed;
};

class Session {
public:
    Session(const ArchiveFolder& folder, Switches switches);

    // Answers one line of input with one line of output.
    QByteArray answer(const QByteArray& line);

private:
    struct Object {
        explicit Object(QString k = {}, QString app = {}) : kind(std::move(k)), application(std::move(app)) {}
        QString kind;         // "application list", "application", "query list", ...
        QString application;  // the archive application it belongs to
        QString name;         // a command's name
        qint64 document = 0;  // a document's or a hit's number
        QList<std::pair<QString, QString>> criteria;  // field number, value
        QList<qint64> hits;
        bool ran = false;
    };
    QJsonObject handle(const QString& call, qint64 on, const QJsonArray& values);
    qint64 add(Object o);
    Object& object(qint64 id, const QString& kind);
    bool setOnDocument(qint64 document, const std::function<void(QJsonObject&)>& set);

    ArchiveFolder folder_;
    Switches switches_;
    bool loggedIn_ = false;
    QString inUse_;
    std::map<qint64, Object> objects_;
    qint64 next_ = 1;
};

}  // namespace standin
