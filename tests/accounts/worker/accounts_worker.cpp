// A workstation that adds customers and receipts as fast as it can, for the
// test of two workstations numbering at once:
//   accounts_worker <main database> <count> <go file> <name>
// Says "ready", waits for the go file, then adds <count> customers and
// <count> receipts named "<name> <n>". Ends with 0 when all were stored.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

#include "accounts/CustomerBook.h"
#include "accounts/ReceiptRegister.h"
#include "platform/Database.h"

using namespace orv;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) return 64;
    Database db;
    db.setBusyTimeout(60000);
    db.open(args[1]);
    const int count = args[2].toInt();
    QTextStream out(stdout);
    out << "ready\n";
    out.flush();
    while (!QFileInfo::exists(args[3])) QThread::usleep(200);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1 %2").arg(args[4]).arg(i);
        CustomerEntry c;
        c.name = name;
        AddCustomer(db, c);
        ReceiptValues r;
        r.whoTo = name;
        StoreReceipt(db, r);
    }
    return 0;
}
