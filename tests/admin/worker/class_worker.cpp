// A workstation that adds classes, for the numbering test of two at once:
//   class_worker <main database> <name prefix> <count>
#include <QCoreApplication>

#include "admin/DocClasses.h"
#include "platform/Database.h"

using namespace orv;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) return 64;
    Database db;
    db.setBusyTimeout(60000);
    db.open(args[1]);
    for (int i = 0; i < args[3].toInt(); ++i) AddClassToDB(db, args[2] + QString::number(i));
    return 0;
}
