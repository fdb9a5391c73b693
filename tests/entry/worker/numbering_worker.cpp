// A workstation that records documents as a busy clerk would, for the tests
// of several workstations on one data folder:
//   numbering_worker <main database> <department> <count> <go file> <name>
// At start it removes what earlier runs of this workstation left (as the
// program does), says "ready" and waits until the go file exists. Then, for
// each document: two grantors, a grantee and a relation written under its
// entry key (as the grids write them), Add's proposal and the save; a number
// taken meanwhile is proposed anew, the rows staying under the key. Every
// row and the document's notes carry the document's tag
// "<name>.<process>.<seq>", so that a test can see which rows a document got.
// Prints "saved <number> <tag>" for each save; ends with 0 when all were
// saved and no out-of-sequence question came up.
#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <cerrno>
#include <csignal>

#include "entry/DocumentStore.h"
#include "entry/Numbering.h"
#include "platform/Database.h"

using namespace orv;

namespace {
const QString kComputer = QStringLiteral("WORKERPC");

bool running(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) return 64;
    QTextStream out(stdout), err(stderr);
    Database db;
    db.open(args[1]);
    const QString dept = args[2];
    const int wanted = args[3].toInt();
    const QString go = args[4];
    const QString name = args[5];
    const qint64 pid = QCoreApplication::applicationPid();
    const EntryKey key = EntryKey::make(kComputer, pid);
    QRandomGenerator random{quint32(pid)};

    RemoveAbandonedEntries(db, kComputer, running);
    out << "ready\n";
    out.flush();
    while (!QFileInfo::exists(go)) QThread::usleep(200);

    int saved = 0, collisions = 0, questions = 0, seq = 0;
    SaveOptions options;
    options.userName = name;
    options.department = dept;
    options.entryKey = key.text();
    options.confirmOutOfSequence = [&](const QString&) {
        ++questions;
        return false;
    };
    while (saved < wanted) {
        if (collisions > 20 * wanted) {
            err << "gave up after " << collisions << " collisions\n";
            return 2;
        }
        const QString tag = QStringLiteral("%1.%2.%3").arg(name).arg(pid).arg(seq);
        // The rows of the document, as the clerk types them.
        for (const char* g : {"G1", "G2"})
            db.exec(QStringLiteral("INSERT INTO grantor (RNumber, Name, Kind, Sort) VALUES (?, ?, 'GRANTOR', 1)"),
                    {key.text(), tag + ' ' + QLatin1String(g)});
        db.exec(QStringLiteral("INSERT INTO grantee (RNumber, Name, Kind, Sort) VALUES (?, ?, 'GRANTEE', 1)"),
                {key.text(), tag + QStringLiteral(" E1")});
        db.exec(QStringLiteral("INSERT INTO relateto (RNumber, RelateToBook) VALUES (?, ?)"), {key.text(), tag});
        for (;;) {
            const AddProposal a = ProposeAdd(db, dept, QString());
            if (a.number.isEmpty()) {
                ++collisions;   // another workstation saved the proposed number meanwhile
                continue;
            }
            // The clerk types for a moment; the first document's pause lets
            // every workstation be proposed the same number.
            QThread::usleep(seq == 0 ? 20000 : random.bounded(2000));
            DocumentRecord rec;
            rec.rNumber = a.number;
            rec.type = QStringLiteral("WD");
            rec.recDate = QStringLiteral("12/13/2026");
            rec.rBook = a.book;
            rec.rPage = a.page;
            rec.pages = QStringLiteral("2");
            rec.notes = tag;
            const SaveResult r = SaveDocument(db, rec, SaveMode::New, options);
            if (r.saved()) {
                out << "saved " << a.number << ' ' << tag << '\n';
                out.flush();
                ++saved;
                ++seq;
                // The clerk turns to the next document: the others get
                // their turn at the database meanwhile.
                QThread::usleep(10000 + random.bounded(20000));
                break;
            }
            if (r.status == SaveResult::Status::AlreadyExists || r.status == SaveResult::Status::Busy) {
                ++collisions;   // the rows stay under the key for the next number
                continue;
            }
            err << "save failed: " << r.notice.text << '\n';
            return 3;
        }
    }
    err << "collisions " << collisions << " questions " << questions << '\n';
    return questions == 0 ? 0 : 4;
}
