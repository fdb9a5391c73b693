/*
 * Copies an SQLite database to a target path through the backup interface, from a read-only
 * connection on the source. The copy is built in a side file and then renamed over the target. The
 * target is therefore replaced only by a finished copy, and the side file is removed on any
 * failure.
 */
#include "DatabaseCopy.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include "core/FileCopy.h"

namespace orv {

namespace {

// Closes its handle when it goes out of scope, on early returns too. Without a handle, message
// reports out of memory, since sqlite3_errmsg needs one.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
    QString message() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }
};

}  // namespace

bool CopyDatabaseFile(const QString& source, const QString& target, QString* error, int busyTimeoutMs) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!QFileInfo(source).isFile()) return fail(QStringLiteral("the database ") + source + QStringLiteral(" is missing"));
    // A side file left over from an earlier failed copy is removed before the new one is built.
    const QString part = target + QStringLiteral(".orvcopy");
    QFile::remove(part);
    bool ok = false;
    QString why;
    {
        Connection from, to;
        if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return fail(from.message());
        sqlite3_busy_timeout(from.db, busyTimeoutMs);
        if (sqlite3_open_v2(QFile::encodeName(part).constData(), &to.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            why = to.message();
        } else if (sqlite3_backup* b = sqlite3_backup_init(to.db, "main", from.db, "main")) {
            // All pages in one step: one read transaction on the source, so
            // the copy is one state of it however others write meanwhile.
            int rc;
            do {
                rc = sqlite3_backup_step(b, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
            } while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? (busyTimeoutMs -= 50) > 0 : false);
            sqlite3_backup_finish(b);
            ok = rc == SQLITE_DONE;
            if (!ok) why = rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? QStringLiteral("the database is busy") : to.message();
        } else {
            why = to.message();
        }
    }
    // When the rename fails, why holds its reason and the side file is removed below.
    if (ok) {
        if (RenameOver(part, target, &why)) return true;
    }
    QFile::remove(part);
    return fail(why);
}

}  // namespace orv
