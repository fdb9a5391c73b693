/*
 * Keeps an archive as one JSON file in a folder that only its owner can open, plus an append-only
 * call log. All writes go through change, which holds a lock file while it reads the JSON, lets a
 * callback edit it, and writes it back in one atomic save. create and addDocument are such edits,
 * while read, listing and FindApplication only look. Qt's JSON values are copies, so each edit
 * puts every nested array or object it changed back into its parent.
 */
#include "ArchiveFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QSaveFile>

namespace standin {

namespace {
// 0600 for files and 0700 for the folder: access for the owner only.
constexpr QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kPrivateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
}  // namespace

ArchiveFolder::ArchiveFolder(QString path) : path_(std::move(path)) {}

QString ArchiveFolder::file(const QString& name) const { return path_ + QLatin1Char('/') + name; }

bool ArchiveFolder::exists() const { return QFile::exists(file(QStringLiteral("archive.json"))); }

bool ArchiveFolder::create(const QStringList& applications, QString* error) {
    // The folder's permissions are tightened even when the folder existed before.
    if (!QDir().mkpath(path_) || !QFile::setPermissions(path_, kPrivateFolder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(path_);
        return false;
    }
    if (exists()) {
        *error = QStringLiteral("%1 holds an archive already").arg(path_);
        return false;
    }
    // nextDocument starts at 1, which leaves 0 free to mean failure in addDocument.
    return change(
        [&](QJsonObject& archive, QString*) {
            QJsonArray apps;
            for (const QString& name : applications)
                apps.append(QJsonObject{{"name", name}, {"documents", QJsonArray()}});
            archive = QJsonObject{{"applications", apps}, {"users", QJsonArray()}, {"nextDocument", 1}};
            return true;
        },
        error);
}

QJsonObject ArchiveFolder::read() const {
    QFile f(file(QStringLiteral("archive.json")));
    // A missing or unreadable file gives an empty object, and so does text that is not a JSON
    // object.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

bool ArchiveFolder::change(const std::function<bool(QJsonObject&, QString*)>& edit, QString* error) {
    QLockFile lock(file(QStringLiteral("archive.lock")));
    // Waits up to 10 s for another process to finish its change before giving up.
    if (!lock.tryLock(10000)) {
        *error = QStringLiteral("the archive is locked");
        return false;
    }
    QJsonObject archive = read();
    if (!edit(archive, error)) return false;
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves the
    // old archive whole.
    QSaveFile out(file(QStringLiteral("archive.json")));
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(kPrivateFile) ||
        out.write(QJsonDocument(archive).toJson()) < 0 || !out.commit()) {
        *error = QStringLiteral("cannot write the archive");
        return false;
    }
    return true;
}

qint64 ArchiveFolder::addDocument(const QString& application, qint64 kind, const QJsonObject& fields,
                                  QString* error) {
    qint64 id = 0;
    const bool made = change(
        [&](QJsonObject& archive, QString* why) {
            const int i = FindApplication(archive, application);
            if (i < 0) {
                *why = QStringLiteral("no application named \"%1\"").arg(application);
                return false;
            }
            // A missing counter is read as 1. Taking the number and advancing it inside the same
            // locked edit means two callers never get the same number.
            id = archive.value("nextDocument").toInteger(1);
            archive.insert("nextDocument", id + 1);
            QJsonArray apps = archive.value("applications").toArray();
            QJsonObject app = apps.at(i).toObject();
            QJsonArray docs = app.value("documents").toArray();
            docs.append(QJsonObject{{"id", id}, {"kind", kind}, {"caption", ""}, {"fields", fields}});
            app.insert("documents", docs);
            apps.replace(i, app);
            archive.insert("applications", apps);
            return true;
        },
        error);
    // Returns 0 also when the lock or the write failed after an id was taken, so 0 is the only
    // failure value.
    return made ? id : 0;
}

void ArchiveFolder::log(const QString& line) const {
    QFile f(file(QStringLiteral("calls.log")));
    // The permissions apply only when the file is first created. A line that cannot be written is
    // dropped without a report.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append, kPrivateFile)) f.write((line + QLatin1Char('\n')).toUtf8());
}

QStringList ArchiveFolder::listing() const {
    QStringList lines;
    for (const QJsonValue& app : read().value("applications").toArray())
        for (const QJsonValue& doc : app.toObject().value("documents").toArray()) {
            const QJsonObject d = doc.toObject();
            QString line = QStringLiteral("%1 #%2 \"%3\"")
                               .arg(app.toObject().value("name").toString())
                               .arg(d.value("id").toInteger())
                               .arg(d.value("caption").toString());
            const QJsonObject fields = d.value("fields").toObject();
            QStringList numbers = fields.keys();
            // Field numbers are sorted as numbers, so "2" comes before "10"; a string sort would
            // reverse them. A line reads, for example, Deeds #3 "cap" 1="a" 2="b".
            std::sort(numbers.begin(), numbers.end(),
                      [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
            for (const QString& n : numbers)
                line += QStringLiteral(" %1=\"%2\"").arg(n, fields.value(n).toString());
            lines << line;
        }
    return lines;
}

int FindApplication(const QJsonObject& archive, const QString& name) {
    const QJsonArray apps = archive.value("applications").toArray();
    for (int i = 0; i < apps.size(); ++i)
        if (apps.at(i).toObject().value("name").toString().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace standin
