#pragma once
// Making a new data folder: the configuration database with its Configure
// row, the main database at the current schema version, and the folders the
// program writes into; optionally a small county to work with.
#include <QString>

namespace orv {
class Database;

struct DemoAccount {
    QString userName;
    QString password;   // the clear password, given to the caller once and stored nowhere
    QString userType;
};

// Makes dir/vantconf.mdb (Configure: data folder dir, image folders under
// dir), dir/Vantrel.mdb at the current schema, and the labels, logs, config
// and image folders. Fails when either database file exists already.
void CreateDataFolder(const QString& dir);

// Fills an empty main database with a small county: instrument types,
// fee schedule, departments with their number sequences, options, TRS rows,
// cities and subdivisions, cash codes, customers and two accounts
// (a Supervisor and a User). With empty passwords, new ones are generated.
QList<DemoAccount> SeedDemoCounty(Database& db, const QString& supervisorPassword = {},
                                  const QString& userPassword = {});

}  // namespace orv
