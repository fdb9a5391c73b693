#pragma once
// The stand-in's archive, kept in a folder private to its user (0700):
// archive.json holds the applications, their documents and the users (with
// password hashes); calls.log holds every call made on it, with its values
// and never a password.
//
// archive.json: {"applications": [{"name": ..., "documents": [{"id": n,
// "kind": 8, "caption": ..., "fields": {"1": ..., ...}}]}], "users":
// [{"name": ..., "passwordHash": ...}], "nextDocument": n}
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace standin {

class ArchiveFolder {
public:
    explicit ArchiveFolder(QString path);

    // Makes the folder, private to its user, with the named applications.
    bool create(const QStringList& applications, QString* error);
    bool exists() const;

    // The archive as stored.
    QJsonObject read() const;
    // Reads the archive, lets `edit` change it and writes it back, all under
    // the folder's lock; `edit` answers false (with a reason) to write nothing.
    bool change(const std::function<bool(QJsonObject&, QString*)>& edit, QString* error);

    // Files a document in the named application; its number, or 0 (with a
    // reason) when the application is unknown.
    qint64 addDocument(const QString& application, qint64 kind, const QJsonObject& fields, QString* error);

    // Appends a line to calls.log.
    void log(const QString& line) const;

    // The documents, one line each: application, number, caption, fields.
    QStringList listing() const;

    QString file(const QString& name) const;

private:
    QString path_;
};

// The application of the archive with that name, compared without regard
// to case; -1 when there is none.
int FindApplication(const QJsonObject& archive, const QString& name);

}  // namespace standin
