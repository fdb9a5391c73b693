/*
 * Answers one JSON request line at a time and returns one compact JSON reply. answer checks the
 * request's shape, logs it with any password hidden, and applies the test switches that make a
 * call hang, exit, reply with garbage or be refused. It then passes the call to handle, where any
 * Refusal becomes {"ok": false, "error": ...}. handle checks the call's signature and login state,
 * then acts on the session's numbered objects (lists, applications, queries, results, hits,
 * commands and documents). Documents and users are read from, and written to, the archive folder.
 */
#include "Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <unistd.h>

#include "platform/PasswordHash.h"

namespace standin {

namespace {

// Thrown anywhere inside handle and caught in answer, where its text becomes the reply's error.
struct Refusal {
    QString why;
};

// What each call is made on and the types of its values, in order; a value
// may be of any type its list names.
struct Signature {
    // The kind of object the call must be made on. An empty kind, as for "release", skips the kind
    // check in object().
    QString object;
    QList<QStringList> values;
};
// Built once on the first call. "field value" takes its field number as either a double or an
// int32.
const std::map<QString, Signature>& Signatures() {
    const QString app = QStringLiteral("application object");
    static const std::map<QString, Signature> table{
        {"login state", {app, {}}},
        {"login", {app, {{"text"}, {"text"}}}},
        {"caller name", {app, {{"text"}}}},
        {"application list", {app, {}}},
        {"application by name", {"application list", {{"text"}}}},
        {"open", {"application", {}}},
        {"application in use", {app, {}}},
        {"query list", {"application", {}}},
        {"new query", {"query list", {}}},
        {"query name", {"query", {{"text"}}}},
        {"criterion", {"query", {{"double"}, {"text"}}}},
        {"run query", {"query", {}}},
        {"result", {"query", {}}},
        {"hit count", {"query result", {}}},
        {"first hit", {"query result", {{"int16"}}}},
        {"command list", {app, {}}},
        {"command by name", {"command list", {{"text"}}}},
        {"run command", {"command", {{"int32"}}}},
        {"new document", {"application", {{"int32"}}}},
        {"document caption", {"document", {{"text"}}}},
        {"field value", {"document", {{"double", "int32"}, {"text"}}}},
        {"release", {QString(), {}}},
    };
    return table;
}

// A value as the log shows it: its type and its value.
QString Shown(const QJsonObject& v, bool hidden) {
    // A value object holds exactly one key, its type, which answer has already checked.
    const QString type = v.keys().value(0);
    const QJsonValue x = v.value(type);
    if (type == QLatin1String("text")) {
        if (hidden) return QStringLiteral("text (hidden)");
        QString s = x.toString();
        // Backslashes are doubled before quotes are escaped, so the quote escapes added next are
        // not doubled again. For example, a"b is shown as text "a\"b".
        s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QStringLiteral("text \"%1\"").arg(s);
    }
    // A number is shown with up to 15 significant digits, for example int32 5 as "int32 5".
    return type + QLatin1Char(' ') + QString::number(x.toDouble(), 'g', 15);
}

// A field's number as the archive keeps it ("7", "2.5").
QString FieldKey(const QJsonObject& v) { return QString::number(v.begin().value().toDouble(), 'g', 15); }

// Replies from handle get "ok" set in answer anyway; this is for calls that have no other value.
QJsonObject Ok() { return {{"ok", true}}; }

}  // namespace

Session::Session(const ArchiveFolder& folder, Switches switches)
    : folder_(folder), switches_(std::move(switches)), loggedIn_(switches_.loggedIn) {}

// Every well-formed request is logged before the switches are applied, so a call that hangs or
// exits still appears in calls.log.
QByteArray Session::answer(const QByteArray& line) {
    QJsonObject reply;
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    const QJsonObject request = doc.object();
    const QString call = request.value("call").toString();
    const QJsonArray values = request.value("values").toArray();
    // Requires a non-empty call name, a numeric object id, and values that are each a one-key
    // object, holding a string under "text" and a number under any other key.
    bool wellFormed = doc.isObject() && !call.isEmpty() && request.value("object").isDouble();
    for (const QJsonValue& v : values)
        wellFormed = wellFormed && v.isObject() && v.toObject().size() == 1 &&
                     (v.toObject().contains("text") ? v.toObject().value("text").isString()
                                                    : v.toObject().begin().value().isDouble());
    if (!wellFormed) {
        folder_.log(QStringLiteral("malformed request"));
        reply = {{"ok", false}, {"error", "malformed request"}};
        return QJsonDocument(reply).toJson(QJsonDocument::Compact);
    }

    QStringList shown;
    // Only the second value of "login", the password, is hidden in the log.
    for (int i = 0; i < values.size(); ++i) shown << Shown(values.at(i).toObject(), call == "login" && i == 1);
    const qint64 on = request.value("object").toInteger();
    if (call == QLatin1String("release")) {
        auto it = objects_.find(on);
        // A release is logged by the kind of the object it frees, or "?" when the id is unknown.
        folder_.log(QStringLiteral("release %1").arg(it == objects_.end() ? QStringLiteral("?") : it->second.kind));
    } else {
        folder_.log(shown.isEmpty() ? call : call + QLatin1Char(' ') + shown.join(QStringLiteral(", ")));
    }

    // call is never empty here, so an empty switch never matches a call.
    if (call == switches_.hang)
        for (;;) pause();
    // _exit ends the process at once with status 3, without cleanup or a reply.
    if (call == switches_.exit) _exit(3);
    if (call == switches_.malformed) return QByteArrayLiteral("this is no answer");
    try {
        if (call == switches_.refuse) throw Refusal{QStringLiteral("refused as asked")};
        // handle's result is given "ok": true only when no Refusal was thrown.
        reply = handle(call, on, values);
        reply.insert("ok", true);
    } catch (const Refusal& r) {
        reply = {{"ok", false}, {"error", r.why}};
    }
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Ids are handed out in rising order and never reused, even after a release.
qint64 Session::add(Object o) {
    objects_[next_] = std::move(o);
    return next_++;
}

// Checks the kind only when one is given. A wrong id or kind throws a Refusal, so callers can use
// the returned reference directly.
Session::Object& Session::object(qint64 id, const QString& kind) {
    auto it = objects_.find(id);
    if (it == objects_.end()) throw Refusal{QStringLiteral("no object %1").arg(id)};
    if (!kind.isEmpty() && it->second.kind != kind)
        throw Refusal{QStringLiteral("object %1 is a %2, not a %3").arg(id).arg(it->second.kind, kind)};
    return it->second;
}

// Finds the document by id across all applications, changes it through set, and writes the result
// under the folder's lock. If the document is missing or the lock or write fails, it throws the
// reason as a Refusal.
bool Session::setOnDocument(qint64 document, const std::function<void(QJsonObject&)>& set) {
    QString error;
    const bool done = folder_.change(
        [&](QJsonObject& archive, QString* why) {
            QJsonArray apps = archive.value("applications").toArray();
            for (int a = 0; a < apps.size(); ++a) {
                QJsonObject app = apps.at(a).toObject();
                QJsonArray docs = app.value("documents").toArray();
                for (int d = 0; d < docs.size(); ++d) {
                    QJsonObject doc = docs.at(d).toObject();
                    if (doc.value("id").toInteger() != document) continue;
                    set(doc);
                    docs.replace(d, doc);
                    app.insert("documents", docs);
                    apps.replace(a, app);
                    archive.insert("applications", apps);
                    return true;
                }
            }
            *why = QStringLiteral("no document %1").arg(document);
            return false;
        },
        &error);
    if (!done) throw Refusal{error};
    return true;
}

// Checks run in this order: known call, value count, value types, application object, login. Only
// then does the call act.
QJsonObject Session::handle(const QString& call, qint64 on, const QJsonArray& values) {
    const auto sig = Signatures().find(call);
    if (sig == Signatures().end()) throw Refusal{QStringLiteral("no call named \"%1\"").arg(call)};
    const Signature& s = sig->second;
    if (values.size() != s.values.size()) throw Refusal{QStringLiteral("\"%1\" takes %2 values").arg(call).arg(s.values.size())};
    for (int i = 0; i < values.size(); ++i)
        if (!s.values.at(i).contains(values.at(i).toObject().keys().value(0)))
            throw Refusal{QStringLiteral("value %1 of \"%2\" must be %3").arg(i + 1).arg(call, s.values.at(i).join(" or "))};
    const auto text = [&](int i) { return values.at(i).toObject().value("text").toString(); };
    const auto whole = [&](int i) { return values.at(i).toObject().begin().value().toInteger(); };

    // Calls on the application object must name object 0.
    if (s.object == QLatin1String("application object") && on != 0)
        throw Refusal{QStringLiteral("\"%1\" is made on the application object").arg(call)};
    // Only "login state" and "login" work before a login, unless the switches started the session
    // logged in.
    if (call != QLatin1String("login state") && call != QLatin1String("login") && !loggedIn_)
        throw Refusal{QStringLiteral("not logged in")};

    if (call == "login state") return {{"value", loggedIn_}};
    if (call == "login") {
        // The user name must match exactly, and the password is checked against the stored hash. A
        // login does not reset any objects already made.
        for (const QJsonValue& u : folder_.read().value("users").toArray())
            if (u.toObject().value("name").toString() == text(0) &&
                orv::PasswordHash::verify(u.toObject().value("passwordHash").toString(), text(1))) {
                loggedIn_ = true;
                return Ok();
            }
        throw Refusal{QStringLiteral("the user name or the password is wrong")};
    }
    if (call == "caller name") return Ok();
    if (call == "release") {
        // Object 0 cannot be released, and freeing an unknown id is refused.
        if (on == 0 || !objects_.erase(on)) throw Refusal{QStringLiteral("no object %1").arg(on)};
        return Ok();
    }
    if (call == "application list") return {{"object", add(Object{"application list"})}};
    if (call == "application by name") {
        // Only checks that the object is an application list. The application's name is taken as
        // stored, not as typed, so "deeds" finds "Deeds".
        object(on, s.object);
        const QJsonObject archive = folder_.read();
        const int i = FindApplication(archive, text(0));
        if (i < 0) throw Refusal{QStringLiteral("no application named \"%1\"").arg(text(0))};
        const QString name = archive.value("applications").toArray().at(i).toObject().value("name").toString();
        return {{"object", add(Object{"application", name})}};
    }
    if (call == "open") {
        // Stores only the application's name, which a later "application in use" turns into a new
        // object.
        inUse_ = object(on, s.object).application;
        return Ok();
    }
    if (call == "application in use") {
        if (inUse_.isEmpty()) throw Refusal{QStringLiteral("no application is open")};
        return {{"object", add(Object{"application", inUse_})}};
    }
    if (call == "query list") return {{"object", add(Object{"query list", object(on, s.object).application})}};
    if (call == "new query") return {{"object", add(Object{"query", object(on, s.object).application})}};
    if (call == "query name") {
        object(on, s.object).name = text(0);
        return Ok();
    }
    if (call == "criterion") {
        // The field number is normalised, so int32 7 and double 7.0 both become key "7" and match
        // the archive's field keys.
        object(on, s.object).criteria.append({FieldKey(values.at(0).toObject()), text(1)});
        return {{"value", true}};
    }
    if (call == "run query") {
        Object& q = object(on, s.object);
        const QJsonObject archive = folder_.read();
        const int i = FindApplication(archive, q.application);
        if (i < 0) throw Refusal{QStringLiteral("the application is gone")};
        q.hits.clear();
        // A document is a hit only if all criteria match its field text exactly, ignoring case.
        // With no criteria, every document of the application is a hit. A missing field reads as
        // "" and matches only an empty criterion.
        for (const QJsonValue& d : archive.value("applications").toArray().at(i).toObject().value("documents").toArray()) {
            const QJsonObject fields = d.toObject().value("fields").toObject();
            bool all = true;
            for (const auto& [field, value] : q.criteria)
                all = all && fields.value(field).toString().compare(value, Qt::CaseInsensitive) == 0;
            if (all) q.hits.append(d.toObject().value("id").toInteger());
        }
        // A rerun replaces the hits, but result objects made earlier keep their own copy.
        q.ran = true;
        return Ok();
    }
    if (call == "result") {
        const Object& q = object(on, s.object);
        if (!q.ran) throw Refusal{QStringLiteral("the query has not run")};
        Object r{"query result", q.application};
        r.hits = q.hits;
        return {{"object", add(r)}};
    }
    if (call == "hit count") return {{"value", qint64(object(on, s.object).hits.size())}};
    if (call == "first hit") {
        const Object& r = object(on, s.object);
        const qint64 index = whole(0);
        // The index counts from 0. With 2 hits, index 2 is refused.
        if (index < 0 || index >= r.hits.size()) throw Refusal{QStringLiteral("no hit %1").arg(index)};
        Object hit{"hit", r.application};
        hit.document = r.hits.at(index);
        return {{"object", add(hit)}};
    }
    if (call == "command list") return {{"object", add(Object{"command list"})}};
    if (call == "command by name") {
        object(on, s.object);
        // "QUERYBAR" is the only command name accepted, and running it only checks the object.
        if (text(0) != QLatin1String("QUERYBAR")) throw Refusal{QStringLiteral("no command \"%1\"").arg(text(0))};
        Object c{"command"};
        c.name = text(0);
        return {{"object", add(c)}};
    }
    if (call == "run command") {
        object(on, s.object);
        return Ok();
    }
    if (call == "new document") {
        const QString app = object(on, s.object).application;
        // Document kinds other than 8 are refused. The new document starts with an empty caption
        // and no fields.
        if (whole(0) != 8) throw Refusal{QStringLiteral("no document kind %1").arg(whole(0))};
        QString error;
        const qint64 id = folder_.addDocument(app, whole(0), QJsonObject(), &error);
        if (id == 0) throw Refusal{error};
        Object d{"document", app};
        d.document = id;
        return {{"object", add(d)}};
    }
    if (call == "document caption") {
        // The caption and field writes go straight to the archive file, under its lock, as each
        // call arrives.
        setOnDocument(object(on, s.object).document, [&](QJsonObject& d) { d.insert("caption", text(0)); });
        return Ok();
    }
    if (call == "field value") {
        const QString field = FieldKey(values.at(0).toObject());
        setOnDocument(object(on, s.object).document, [&](QJsonObject& d) {
            QJsonObject fields = d.value("fields").toObject();
            fields.insert(field, text(1));
            d.insert("fields", fields);
        });
        return Ok();
    }
    // Reached only by a call listed in the signature table but given no branch above.
    throw Refusal{QStringLiteral("no call named \"%1\"").arg(call)};
}

}  // namespace standin
