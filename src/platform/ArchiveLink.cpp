/*
 * Carries out the archive calls over a child process. Each public call wraps call, which checks
 * the values, writes one request line, waits for one answer line and checks it; objectCall and the
 * typed getters then check the answer's "object" or "value". create must succeed before any call.
 * failed_ is set on the first failure or on end, and from then on call throws without touching a
 * process and create refuses to run. fail is the single way out of a failed call: it may kill the
 * program, then it ends the session and throws ArchiveError.
 */
#include "ArchiveLink.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>
#include <limits>
#include <optional>

namespace orv {

namespace {
// An answer longer than this is no answer of the archive's.
constexpr qint64 kMaxAnswer = 1 << 20;

// Each value becomes a one-key object naming its wire type; for example Int16(5) becomes {"int16":
// 5}. The integer kinds travel as JSON numbers taken from the double field number.
QJsonObject Json(const ArchiveValue& v) {
    switch (v.type) {
    case ArchiveValue::Type::Text: return {{QStringLiteral("text"), v.text}};
    case ArchiveValue::Type::Double: return {{QStringLiteral("double"), v.number}};
    case ArchiveValue::Type::Int16: return {{QStringLiteral("int16"), v.number}};
    case ArchiveValue::Type::Int32: return {{QStringLiteral("int32"), v.number}};
    }
    return {};
}

// A whole number within [low, high] held by a JSON value, if it is one.
std::optional<qint64> WholeNumber(const QJsonValue& v, double low, double high) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // NaN fails the first test and the infinities fail the range test; 3.5 is rejected as not
    // whole, and 3.0 within range gives 3.
    if (d != std::floor(d) || d < low || d > high) return std::nullopt;
    return qint64(d);
}
}  // namespace

// A relative path, a directory and a file without execute permission all give the same message.
QString ArchiveProgramProblem(const QString& program) {
    const QFileInfo file(program);
    if (file.isAbsolute() && file.isFile() && file.isExecutable()) return {};
    return QStringLiteral("the archive program \"%1\" is no executable file named by its full path").arg(program);
}

// what() reads "call: reason", for example "login: refused", while call() and reason() keep the
// two parts apart.
ArchiveError::ArchiveError(QString call, QString reason)
    : std::runtime_error((call + QStringLiteral(": ") + reason).toStdString()),
      call_(std::move(call)),
      reason_(std::move(reason)) {}

ArchiveApplication::ArchiveApplication(int waitMs) : waitMs_(waitMs) {}

ArchiveApplication::~ArchiveApplication() { end(); }

void ArchiveApplication::create(const QString& program) {
    const QString name = QStringLiteral("create");
    // Because end and every failure set failed_, one object can be created only once; a second
    // create while a program runs goes through fail, which ends that program before throwing.
    if (process_ || failed_) fail(name, QStringLiteral("the application object exists already"), false);
    if (program.isEmpty()) {
        // No process exists yet, so the error is thrown directly; failed_ still blocks later calls
        // and any retried create.
        failed_ = true;
        throw ArchiveError(name, QStringLiteral("no archive program is set for this workstation"));
    }
    if (const QString problem = ArchiveProgramProblem(program); !problem.isEmpty()) {
        failed_ = true;
        throw ArchiveError(name, problem);
    }
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program);
    process_->setArguments({});
    // What the program reports for people goes where the workstation's own reports go.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With the error channel forwarded, standard output carries only answer lines, which call
    // reads with canReadLine and readLine.
    process_->start(QIODevice::ReadWrite);
    if (!process_->waitForStarted(waitMs_)) fail(name, process_->errorString(), true);
}

void ArchiveApplication::end() {
    // Before create, end does nothing and leaves failed_ unset, so create can still follow.
    if (!process_) return;
    failed_ = true;
    if (process_->state() != QProcess::NotRunning) {
        // Closing the program's input tells it to finish. Only a program still running after
        // waitMs_ is killed and waited for again, so end can take up to twice the wait.
        process_->closeWriteChannel();
        if (!process_->waitForFinished(waitMs_)) {
            process_->kill();
            process_->waitForFinished(waitMs_);
        }
    }
    process_.reset();
}

void ArchiveApplication::fail(const QString& name, const QString& reason, bool kill) {
    // Killing first means end finds the program not running and does not wait on one that hangs.
    if (kill && process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(waitMs_);
    }
    end();
    failed_ = true;
    throw ArchiveError(name, reason);
}

QJsonObject ArchiveApplication::call(const QString& name, qint64 object, std::initializer_list<ArchiveValue> values) {
    if (failed_ || !process_) throw ArchiveError(name, QStringLiteral("the archive session has ended"));
    QJsonArray list;
    for (const ArchiveValue& v : values) {
        // JSON has no NaN or infinity; such a number ends the session, without a kill, before
        // anything is written.
        if (v.type != ArchiveValue::Type::Text && !std::isfinite(v.number))
            fail(name, QStringLiteral("a number passed is not finite"), false);
        list.append(Json(v));
    }
    // The object number travels as a double; objectCall accepts ids only up to 2^53, below which
    // every whole number is exact in a double.
    const QJsonObject request{{QStringLiteral("call"), name}, {QStringLiteral("object"), double(object)},
                              {QStringLiteral("values"), list}};
    // Compact output holds no line breaks, so the request is exactly one line.
    process_->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');

    // A single deadline covers the whole wait, not each read: with waitMs_ at 10000 and 7000 ms
    // gone, the next wait is at most 3000 ms, and 0 once the time is up.
    const QDeadlineTimer deadline(waitMs_);
    while (!process_->canReadLine()) {
        // More than kMaxAnswer bytes without a line end counts as malformed, which bounds what is
        // buffered.
        if (process_->bytesAvailable() > kMaxAnswer) fail(name, QStringLiteral("the answer is malformed"), true);
        if (process_->state() == QProcess::NotRunning)
            fail(name, QStringLiteral("the archive program ended without an answer"), true);
        if (deadline.hasExpired())
            fail(name, QStringLiteral("no answer within %1 s").arg(waitMs_ / 1000.0), true);
        process_->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0)));
    }
    QJsonParseError error;
    const QJsonDocument answer = QJsonDocument::fromJson(process_->readLine(), &error);
    // The answer must be a JSON object whose "ok" is a boolean; anything else kills the program.
    if (error.error != QJsonParseError::NoError || !answer.isObject() || !answer.object().value("ok").isBool())
        fail(name, QStringLiteral("the answer is malformed"), true);
    const QJsonObject a = answer.object();
    // A refusal ends the session without a kill; the archive's "error" text, or "refused" when
    // that text is absent or empty, becomes the reason.
    if (!a.value("ok").toBool()) {
        const QString why = a.value("error").toString();
        fail(name, why.isEmpty() ? QStringLiteral("refused") : why, false);
    }
    return a;
}

ArchiveObject ArchiveApplication::objectCall(const QString& name, qint64 object,
                                             std::initializer_list<ArchiveValue> values) {
    // Ids below 1 are rejected, so 0, which calls on no object send, is never handed back as an
    // object.
    const auto id = WholeNumber(call(name, object, values).value("object"), 1, 9007199254740992.0);
    if (!id) fail(name, QStringLiteral("the answer names no object"), true);
    return {*id};
}

bool ArchiveApplication::loginState() {
    const QString name = QStringLiteral("login state");
    const QJsonValue v = call(name, 0, {}).value("value");
    // Only a JSON true or false is accepted; 1 or "yes" kills the program and ends the session.
    if (!v.isBool()) fail(name, QStringLiteral("the answer is no truth value"), true);
    return v.toBool();
}

void ArchiveApplication::login(const QString& user, const QString& password) {
    call(QStringLiteral("login"), 0, {ArchiveValue::Text(user), ArchiveValue::Text(password)});
}

void ArchiveApplication::callerName(const QString& name) {
    call(QStringLiteral("caller name"), 0, {ArchiveValue::Text(name)});
}

ArchiveObject ArchiveApplication::applicationList() {
    return objectCall(QStringLiteral("application list"), 0, {});
}

ArchiveObject ArchiveApplication::applicationByName(ArchiveObject list, const QString& appName) {
    return objectCall(QStringLiteral("application by name"), list.id, {ArchiveValue::Text(appName)});
}

void ArchiveApplication::open(ArchiveObject application) { call(QStringLiteral("open"), application.id, {}); }

ArchiveObject ArchiveApplication::applicationInUse() {
    return objectCall(QStringLiteral("application in use"), 0, {});
}

ArchiveObject ArchiveApplication::queryList(ArchiveObject application) {
    return objectCall(QStringLiteral("query list"), application.id, {});
}

ArchiveObject ArchiveApplication::newQuery(ArchiveObject queryList) {
    return objectCall(QStringLiteral("new query"), queryList.id, {});
}

void ArchiveApplication::queryName(ArchiveObject query, const QString& queryName) {
    call(QStringLiteral("query name"), query.id, {ArchiveValue::Text(queryName)});
}

void ArchiveApplication::criterion(ArchiveObject query, double field, const QString& value) {
    // The archive answers a value here that the link does not use.
    call(QStringLiteral("criterion"), query.id, {ArchiveValue::Double(field), ArchiveValue::Text(value)});
}

void ArchiveApplication::runQuery(ArchiveObject query) { call(QStringLiteral("run query"), query.id, {}); }

ArchiveObject ArchiveApplication::result(ArchiveObject query) {
    return objectCall(QStringLiteral("result"), query.id, {});
}

qint32 ArchiveApplication::hitCount(ArchiveObject result) {
    const QString name = QStringLiteral("hit count");
    // The bounds are the 32-bit range: 2147483648 or 2.5 is rejected and ends the session.
    const auto n = WholeNumber(call(name, result.id, {}).value("value"), std::numeric_limits<qint32>::min(),
                               std::numeric_limits<qint32>::max());
    if (!n) fail(name, QStringLiteral("the answer is no 32-bit whole number"), true);
    return qint32(*n);
}

ArchiveObject ArchiveApplication::firstHit(ArchiveObject result, qint16 index) {
    return objectCall(QStringLiteral("first hit"), result.id, {ArchiveValue::Int16(index)});
}

ArchiveObject ArchiveApplication::commandList() {
    return objectCall(QStringLiteral("command list"), 0, {});
}

ArchiveObject ArchiveApplication::commandByName(ArchiveObject list, const QString& command) {
    return objectCall(QStringLiteral("command by name"), list.id, {ArchiveValue::Text(command)});
}

void ArchiveApplication::runCommand(ArchiveObject command, qint32 argument) {
    call(QStringLiteral("run command"), command.id, {ArchiveValue::Int32(argument)});
}

ArchiveObject ArchiveApplication::newDocument(ArchiveObject application, qint32 kind) {
    return objectCall(QStringLiteral("new document"), application.id, {ArchiveValue::Int32(kind)});
}

void ArchiveApplication::documentCaption(ArchiveObject document, const QString& caption) {
    call(QStringLiteral("document caption"), document.id, {ArchiveValue::Text(caption)});
}

void ArchiveApplication::fieldValue(ArchiveObject document, const ArchiveValue& field, const QString& value) {
    call(QStringLiteral("field value"), document.id, {field, ArchiveValue::Text(value)});
}

// As with any call, a refused release ends the whole session.
void ArchiveApplication::release(ArchiveObject object) { call(QStringLiteral("release"), object.id, {}); }

}  // namespace orv
