/*
 * Reads and writes the archive link's settings across three stores: Pref rows in the database, the
 * key store for the password with the run's secretsForRun map behind it, and the current user's
 * registry for the program path. Saving stores the password first, then the Pref rows in one
 * transaction, then the registry value.
 */
#include "ArchiveSettings.h"

#include "RunContext.h"
#include "Settings.h"
#include "modRegistry.h"
#include "platform/Text.h"

namespace orv {

namespace {
constexpr int kPrefWidth = 200;
QString cut(const QString& s) { return Trim(s).left(kPrefWidth); }
}  // namespace

// The data path in the key keeps each data folder's password apart.
QString ArchivePasswordKey() { return QStringLiteral("AX_PASS|") + run().sDataPath; }

QString ReadArchivePassword() {
    const QString key = ArchivePasswordKey();
    const SecretStore::Answer kept = secretStore().read(key);
    // A key store that does not answer (ok false) or holds no entry falls through to the copy kept
    // for the run.
    if (kept.ok && kept.found) return kept.value;
    const auto held = run().secretsForRun.find(key);
    if (held != run().secretsForRun.end()) return held->second;
    return ReadPref(run().cnData, QStringLiteral("AX_PASS"));
}

ArchiveSettings LoadArchiveSettings(Database& db) {
    ArchiveSettings s;
    s.user = ReadPref(db, QStringLiteral("AX_USER"));
    s.password = ReadArchivePassword();
    s.appName = ReadPref(db, QStringLiteral("AX_APPNAME"));
    s.fieldRNumber = ReadPref(db, QStringLiteral("AX_FIELD_RNUM"));
    s.fieldDate = ReadPref(db, QStringLiteral("AX_FIELD_DATE"));
    s.fieldInstrument = ReadPref(db, QStringLiteral("AX_FIELD_INST"));
    s.program = GetRegString(HKEY_CURRENT_USER, kOrvandelKey, kArchiveProgramValue);
    return s;
}

ArchiveSaved SaveArchiveSettings(Database& db, const ArchiveSettings& v) {
    ArchiveSaved saved;
    const QString key = ArchivePasswordKey();
    const QString password = cut(v.password);
    const SecretStore::Answer stored = secretStore().write(key, password);
    if (stored.ok) {
        // The run's copy is dropped once the store holds the password, so a later read that finds
        // the store silent cannot return an older copy.
        run().secretsForRun.erase(key);
    } else {
        run().secretsForRun[key] = password;
        saved.keptForRunOnly = true;
        saved.storeError = stored.error;
    }
    Transaction tx(db);
    WritePref(db, QStringLiteral("AX_USER"), cut(v.user));
    WritePref(db, QStringLiteral("AX_PASS"), QString());
    WritePref(db, QStringLiteral("AX_APPNAME"), cut(v.appName));
    WritePref(db, QStringLiteral("AX_FIELD_RNUM"), cut(v.fieldRNumber));
    WritePref(db, QStringLiteral("AX_FIELD_DATE"), cut(v.fieldDate));
    WritePref(db, QStringLiteral("AX_FIELD_INST"), cut(v.fieldInstrument));
    tx.commit();
    CreateRegKey(HKEY_CURRENT_USER, kOrvandelKey);
    // A nonzero result from SetRegValue marks the program as not stored; the Pref rows are already
    // committed by then.
    saved.programNotStored =
        SetRegValue(HKEY_CURRENT_USER, kOrvandelKey, kArchiveProgramValue, REG_SZ, Trim(v.program)) != 0;
    return saved;
}

}  // namespace orv
