// Makes a new data folder with a small county to work with (about 2,000
// recorded documents, the same every time), and prints the passwords of its
// two accounts once. Customers allowed to charge get their charged documents
// and payments on account when the folder has none, with a last month that
// shows a few of them at work.
#include <QCoreApplication>
#include <cstdio>

#include "CountyGenerator.h"
#include "core/DataFolder.h"
#include "core/Startup.h"
#include "platform/Database.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QString dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    try {
        orv::CreateDataFolder(dir);
        orv::Database db;
        db.open(dir + '/' + orv::kMainFile);
        const auto accounts = orv::SeedDemoCounty(db);
        const auto facts = orv::bench::FillCounty(db, 2000);
        std::printf("Made the data folder %s for Marlow County, %d documents (up to number %s).\n", qPrintable(dir),
                    facts.documents, qPrintable(facts.lastNumber));
        if (db.scalar(QStringLiteral("SELECT count(*) FROM document WHERE Charged <> 0")).toLongLong() == 0) {
            orv::bench::ChargeOptions month;
            month.monthCustomers = 4;
            month.monthDocuments = 60;
            const auto charges = orv::bench::AddChargeAccounts(db, month);
            std::printf("Charge accounts: %d documents charged, %d receipts; %s to %s holds %d documents of %d "
                        "customers.\n",
                        charges.chargedDocuments, charges.receipts, qPrintable(charges.monthFrom),
                        qPrintable(charges.monthTo), charges.monthDocuments, month.monthCustomers);
        }
        std::printf("Accounts (write the passwords down; they are not shown again):\n");
        for (const auto& a : accounts)
            std::printf("  %-10s %-10s password: %s\n", qPrintable(a.userName), qPrintable(a.userType),
                        qPrintable(a.password));
        std::printf("The public login GUESTS needs no password and can only look.\n");
    } catch (const orv::DbError& e) {
        std::fprintf(stderr, "demo-data: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
