// archive-standin: a small document archive in a folder, speaking the
// archive link's lines (README.md, "The archive link"), for trying the link
// without the office's archive and for the link's tests.
//
//   archive-standin init FOLDER APPLICATION...    make an archive with these applications
//   archive-standin user FOLDER NAME              add a user; the password is read from standard input
//   archive-standin launcher FOLDER [SWITCH...]   write FOLDER/archive-link, the program a workstation names
//   archive-standin serve FOLDER [SWITCH...]      be one application object on standard input and output
//   archive-standin add FOLDER APPLICATION [FIELD=VALUE...]   file a document
//   archive-standin list FOLDER                   list the documents
//
// Switches, for tests: --logged-in (the archive has a session already),
// --refuse CALL, --hang CALL (never answer), --exit CALL (end without an
// answer), --malformed CALL (answer a line that is no answer).
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

#include "ArchiveFolder.h"
#include "Session.h"
#include "platform/PasswordHash.h"

using namespace standin;

namespace {

int Usage() {
    std::fputs("usage: archive-standin init|user|launcher|serve|add|list FOLDER ...\n", stderr);
    return 2;
}

int Fail(const QString& why) {
    std::fprintf(stderr, "archive-standin: %s\n", qPrintable(why));
    return 1;
}

QString Quoted(const QString& s) { return QLatin1Char('\'') + QString(s).replace("'", "'\\''") + QLatin1Char('\''); }

bool ReadSwitches(const QStringList& args, Switches& s, QString* error) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--logged-in")) {
            s.loggedIn = true;
            continue;
        }
        QString* target = a == QLatin1String("--refuse")      ? &s.refuse
                          : a == QLatin1String("--hang")      ? &s.hang
                          : a == QLatin1String("--exit")      ? &s.exit
                          : a == QLatin1String("--malformed") ? &s.malformed
                                                              : nullptr;
        if (!target || i + 1 >= args.size()) {
            *error = QStringLiteral("unknown switch %1").arg(a);
            return false;
        }
        *target = args.at(++i);
    }
    return true;
}

int Serve(const ArchiveFolder& folder, const Switches& switches) {
    folder.log(QStringLiteral("begin %1").arg(getpid()));
    Session session(folder, switches);
    std::string line;
    while (std::getline(std::cin, line)) {
        const QByteArray answer = session.answer(QByteArray::fromStdString(line));
        std::cout << answer.toStdString() << '\n' << std::flush;
    }
    folder.log(QStringLiteral("end"));
    return 0;
}

int AddUser(ArchiveFolder& folder, const QString& name) {
    std::string password;
    std::getline(std::cin, password);
    const QString hash = orv::PasswordHash::hash(QString::fromStdString(password));
    QString error;
    const bool done = folder.change(
        [&](QJsonObject& archive, QString*) {
            QJsonArray users;
            for (const QJsonValue& u : archive.value("users").toArray())
                if (u.toObject().value("name").toString() != name) users.append(u);
            users.append(QJsonObject{{"name", name}, {"passwordHash", hash}});
            archive.insert("users", users);
            return true;
        },
        &error);
    return done ? 0 : Fail(error);
}

int AddDocument(ArchiveFolder& folder, const QString& application, const QStringList& fields) {
    QJsonObject values;
    for (const QString& f : fields) {
        const qsizetype eq = f.indexOf(QLatin1Char('='));
        if (eq <= 0) return Fail(QStringLiteral("a field is FIELD=VALUE, not %1").arg(f));
        values.insert(f.left(eq), f.mid(eq + 1));
    }
    QString error;
    return folder.addDocument(application, 8, values, &error) ? 0 : Fail(error);
}

int WriteLauncher(const ArchiveFolder& folder, const QString& folderPath, const QStringList& switches) {
    QString command = QStringLiteral("exec %1 serve %2").arg(Quoted(QCoreApplication::applicationFilePath()), Quoted(folderPath));
    for (const QString& s : switches) command += QLatin1Char(' ') + Quoted(s);
    const QString path = folder.file(QStringLiteral("archive-link"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(("#!/bin/sh\n" + command + "\n").toUtf8()) < 0 ||
        !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return Fail(QStringLiteral("cannot write %1").arg(path));
    QTextStream(stdout) << path << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 2) return Usage();
    const QString command = args.takeFirst();
    const QString path = QFileInfo(args.takeFirst()).absoluteFilePath();
    ArchiveFolder folder(path);
    if (command == QLatin1String("init")) {
        QString error;
        return folder.create(args, &error) ? 0 : Fail(error);
    }
    if (!folder.exists()) return Fail(QStringLiteral("%1 holds no archive").arg(path));
    if (command == QLatin1String("user") && args.size() == 1) return AddUser(folder, args.first());
    if (command == QLatin1String("add") && !args.isEmpty()) return AddDocument(folder, args.first(), args.mid(1));
    if (command == QLatin1String("list") && args.isEmpty()) {
        for (const QString& line : folder.listing()) std::cout << line.toStdString() << '\n';
        return 0;
    }
    if (command == QLatin1String("launcher") || command == QLatin1String("serve")) {
        Switches switches;
        QString error;
        if (!ReadSwitches(args, switches, &error)) return Fail(error);
        return command == QLatin1String("serve") ? Serve(folder, switches) : WriteLauncher(folder, path, args);
    }
    return Usage();
}
