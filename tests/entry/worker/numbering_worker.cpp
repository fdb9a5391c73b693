// A workstation that records documents as fast as it can, for the test of
// two workstations numbering on one data folder at once.
//   numbering_worker <main database> <department> <count>
// Prints each number it saved, one a line; ends with 0 when all were saved
// and no out-of-sequence question came up.
#include <QCoreApplication>
#include <QTextStream>

#include "entry/DocumentStore.h"
#include "entry/Numbering.h"
#include "platform/Database.h"

using namespace orv;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) return 64;
    QTextStream out(stdout), err(stderr);
    Database db;
    db.open(args[1]);
    const QString dept = args[2];
    const int wanted = args[3].toInt();
    int saved = 0, collisions = 0, questions = 0;
    SaveOptions options;
    options.userName = QStringLiteral("worker");
    options.department = dept;
    options.confirmOutOfSequence = [&](const QString&) {
        ++questions;
        return false;
    };
    while (saved < wanted) {
        if (collisions > 20 * wanted) {
            err << "gave up after " << collisions << " collisions\n";
            return 2;
        }
        const AddProposal a = ProposeAdd(db, dept, QString());
        if (a.number.isEmpty()) {
            ++collisions;   // another workstation saved the proposed number meanwhile
            continue;
        }
        DocumentRecord rec;
        rec.rNumber = a.number;
        rec.type = QStringLiteral("WD");
        rec.recDate = QStringLiteral("12/13/2026");
        rec.rBook = a.book;
        rec.rPage = a.page;
        rec.pages = QStringLiteral("2");
        const SaveResult r = SaveDocument(db, rec, SaveMode::New, options);
        if (r.saved()) {
            out << a.number << '\n';
            out.flush();
            ++saved;
        } else if (r.status == SaveResult::Status::AlreadyExists) {
            ++collisions;
        } else {
            err << "save failed: " << r.notice.text << '\n';
            return 3;
        }
    }
    err << "collisions " << collisions << " questions " << questions << '\n';
    return questions == 0 ? 0 : 4;
}
