// A workstation that proposes the next number of a type and saves a
// certificate under it, for the test of two workstations at once:
//   cert_worker <main database> <type> <go file> <name>
// Says "ready" with the proposal, waits for the go file, then saves. Ends
// with 0 when stored, 3 when the number was taken meanwhile.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

#include "reports/CertRegister.h"
#include "platform/Database.h"

using namespace orv;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) return 64;
    Database db;
    db.setBusyTimeout(60000);
    db.open(args[1]);
    CertificateValues v;
    v.type = args[2];
    v.name = args[4];
    v.number = ProposeCertificateNumber(db, v.type);
    QTextStream out(stdout);
    out << "ready " << v.number << "\n";
    out.flush();
    while (!QFileInfo::exists(args[3])) QThread::usleep(200);
    return SaveCertificate(db, v) == CertWrite::Stored ? 0 : 3;
}
