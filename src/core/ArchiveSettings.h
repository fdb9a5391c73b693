#pragma once
// The archive link's login and field numbers. Five are Pref rows; the
// password never lies in the shared database in clear: it is kept in the
// workstation user's key store (SecretStore) under "AX_PASS" and the data
// folder. Where no key store answers it is kept for this run only. The
// program that reaches the archive is this workstation's: it is named in the
// user's registry, never in the shared database, which would let anyone who
// can write the database run programs on every workstation.
#include <QString>

#include "platform/Database.h"

namespace orv {

struct ArchiveSettings {
    QString user, password, appName, fieldRNumber, fieldDate, fieldInstrument;
    // The full path of the archive program; "" when no archive is installed.
    QString program;
};

// The registry value (under the program's key) naming the archive program.
inline const QString kArchiveProgramValue = QStringLiteral("ArchiveProgram");

// The key-store name of the archive password of the run's data folder.
QString ArchivePasswordKey();

// The password the archive link logs in with: the key store's, else the one
// kept for this run, else a clear AX_PASS left in Pref by an older program.
QString ReadArchivePassword();

ArchiveSettings LoadArchiveSettings(Database& db);

struct ArchiveSaved {
    // The key store did not take the password: it is kept for this run only.
    bool keptForRunOnly = false;
    QString storeError;
    // The registry did not take the archive program.
    bool programNotStored = false;
};
// Writes the six values trimmed, each cut to 200 characters; AX_PASS is
// written empty and the password goes to the key store. The Pref rows are
// written in one transaction; a database error is thrown. The program,
// trimmed, goes to the registry.
ArchiveSaved SaveArchiveSettings(Database& db, const ArchiveSettings& values);

}  // namespace orv
