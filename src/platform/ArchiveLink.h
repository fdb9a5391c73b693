#pragma once
// The link to the office's document archive. The archive is reached through
// a program the office names on each workstation (a bridge to its archive):
// one running program is one application object of the archive. The link
// writes one JSON line per call on the program's standard input and reads
// one JSON line back from its standard output; the objects the archive hands
// back are numbers the program chooses. README.md describes the lines.
//
// Every call succeeds or throws ArchiveError. A refused call ends the
// session: the program's input is closed and the program waited for. A call
// left unanswered past the wait, a malformed answer or a program that ended
// ends it at once (the program is killed). After a failure every call fails.
#include <QString>
#include <memory>
#include <stdexcept>

class QProcess;
class QJsonObject;

namespace orv {

// A call that failed: its name on the wire and why.
class ArchiveError : public std::runtime_error {
public:
    ArchiveError(QString call, QString reason);
    const QString& call() const { return call_; }
    const QString& reason() const { return reason_; }

private:
    QString call_, reason_;
};

// A value passed to the archive, with the type it is passed as.
struct ArchiveValue {
    enum class Type { Text, Double, Int16, Int32 };
    Type type = Type::Text;
    QString text;
    double number = 0;

    static ArchiveValue Text(const QString& s) { return {Type::Text, s, 0}; }
    static ArchiveValue Double(double v) { return {Type::Double, {}, v}; }
    static ArchiveValue Int16(qint16 v) { return {Type::Int16, {}, double(v)}; }
    static ArchiveValue Int32(qint32 v) { return {Type::Int32, {}, double(v)}; }
};

// Why `program` cannot be an archive program ("" when it can): it must be
// an absolute path to an executable file.
QString ArchiveProgramProblem(const QString& program);

// An object the archive handed back, known by its number.
struct ArchiveObject {
    qint64 id = 0;
};

class ArchiveApplication {
public:
    // How long the link waits for an answer, and for the program to end
    // once its input is closed.
    static constexpr int kWaitMs = 10000;

    explicit ArchiveApplication(int waitMs = kWaitMs);
    ~ArchiveApplication();  // ends the application object
    ArchiveApplication(const ArchiveApplication&) = delete;
    ArchiveApplication& operator=(const ArchiveApplication&) = delete;

    // Creates the application object: starts `program`, with no arguments
    // and no shell. An empty name means that no archive is installed here;
    // the name must be an absolute path to an executable file.
    void create(const QString& program);

    // The calls, in the order the link makes them.
    bool loginState();
    void login(const QString& user, const QString& password);
    void callerName(const QString& name);
    ArchiveObject applicationList();
    ArchiveObject applicationByName(ArchiveObject list, const QString& name);
    void open(ArchiveObject application);
    ArchiveObject applicationInUse();
    ArchiveObject queryList(ArchiveObject application);
    ArchiveObject newQuery(ArchiveObject queryList);
    void queryName(ArchiveObject query, const QString& name);
    void criterion(ArchiveObject query, double field, const QString& value);
    void runQuery(ArchiveObject query);
    ArchiveObject result(ArchiveObject query);
    qint32 hitCount(ArchiveObject result);
    ArchiveObject firstHit(ArchiveObject result, qint16 index);
    ArchiveObject commandList();
    ArchiveObject commandByName(ArchiveObject list, const QString& name);
    void runCommand(ArchiveObject command, qint32 argument);
    ArchiveObject newDocument(ArchiveObject application, qint32 kind);
    void documentCaption(ArchiveObject document, const QString& caption);
    // The field number is passed as a double or a 32-bit integer.
    void fieldValue(ArchiveObject document, const ArchiveValue& field, const QString& value);
    // The link is done with an object.
    void release(ArchiveObject object);

    // Ends the application object: its program's input is closed and the
    // program waited for, killed when it has not ended within the wait.
    void end();

private:
    QJsonObject call(const QString& name, qint64 object, std::initializer_list<ArchiveValue> values);
    // A call that answers with an object the archive hands back.
    ArchiveObject objectCall(const QString& name, qint64 object, std::initializer_list<ArchiveValue> values);
    [[noreturn]] void fail(const QString& name, const QString& reason, bool kill);

    int waitMs_;
    std::unique_ptr<QProcess> process_;
    bool failed_ = false;
};

}  // namespace orv
