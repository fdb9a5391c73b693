#pragma once
// The archive stand-in (tools/archive-standin) as the tests use it: an
// archive in a folder of the test's, the program a workstation names to
// reach it, the calls it logged and the documents it holds.
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::test {

class ArchiveStandIn {
public:
    // Makes an archive in `folder` with the named applications.
    explicit ArchiveStandIn(const QString& folder, const QStringList& applications = {QStringLiteral("Deeds")});

    void addUser(const QString& name, const QString& password);
    void addDocument(const QString& application, const QStringList& fields);
    // Writes the program a workstation names (the stand-in with these
    // switches) and gives its path.
    QString launcher(const QStringList& switches = {});

    // The calls logged, in order; "begin <pid>" shown as "begin".
    QStringList calls() const;
    // The process ids of the runs logged.
    QList<qint64> pids() const;
    // The documents, one line each: application, number, caption, fields.
    QStringList listing() const;
    QString folder() const { return folder_; }
    QString file(const QString& name) const { return folder_ + '/' + name; }

    // Runs the stand-in with these arguments and that input; its output.
    static QString run(const QStringList& arguments, const QByteArray& input = {});
    static QString program();
    // True while a process of that id exists.
    static bool alive(qint64 pid);
    // The child processes of this test program (ended ones not yet waited
    // for among them); nullopt where the system does not tell.
    static std::optional<QList<qint64>> children();

private:
    QString folder_;
};

}  // namespace orv::test
