/*
 * Reads, writes and applies the folder paths kept in the configuration database's first Configure
 * row. Reading opens its own connection and turns any DbError into nullopt. Writing waits on a
 * busy lock and updates exactly one row inside a Transaction. ApplyRunningPaths copies the paths
 * into the run. SubfolderRefusal checks a subfolder name against StoreFolderPath.
 */
#include "admin/ConfigPaths.h"

#include <QDir>

#include "core/Startup.h"
#include "core/RunContext.h"
#include "imaging/ImageRows.h"
#include "platform/Database.h"

namespace orv {

namespace {
QString trimmedRight(const QString& s) {
    // Only trailing space characters go; tabs and leading spaces stay.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == ' ') --n;
    return s.left(n);
}
}  // namespace

QString ConfigDatabaseFile() { return joinPath(run().sConfigPath, kConfigFile); }

std::optional<ConfigPaths> ReadConfigPaths(const QString& configFile) {
    try {
        Database db;
        db.open(configFile);
        const Row r = db.first(QStringLiteral("SELECT * FROM Configure ORDER BY rowid LIMIT 1"));
        if (r.isEmpty()) return std::nullopt;
        return ConfigPaths{text(r, QStringLiteral("Multipath")), text(r, QStringLiteral("IMAGEPATH")),
                           text(r, QStringLiteral("PERMIMAGEPATH")), text(r, QStringLiteral("IMAGEFOLDER"))};
    } catch (const DbError&) {
        // Open and read failures both land here, so a caller cannot tell a missing file from an
        // empty table.
        return std::nullopt;
    }
}

void WriteConfigPaths(const QString& configFile, const ConfigPaths& p) {
    Database db;
    // The busy timeout is set before open, so a locked file is waited on for run().busyWaitMs.
    db.setBusyTimeout(run().busyWaitMs);
    db.open(configFile);
    Transaction tx(db);
    const int n = db.exec(QStringLiteral("UPDATE Configure SET Multipath = ?, IMAGEPATH = ?, PERMIMAGEPATH = ?, "
                                         "IMAGEFOLDER = ? WHERE rowid = (SELECT MIN(rowid) FROM Configure)"),
                          {p.multiPath, p.imagePath, p.permImagePath, p.imageFolder});
    // Anything other than exactly one updated row throws before commit, so tx is left uncommitted.
    if (n != 1) throw DbError(3021, QStringLiteral("No current record."));
    tx.commit();
}

void ApplyRunningPaths(const ConfigPaths& p) {
    RunContext& r = run();
    r.sDataPath = trimmedRight(p.multiPath);
    r.sImagePath = trimmedRight(p.imagePath);
    r.sPermImagePath = trimmedRight(p.permImagePath);
    // The image subfolder is taken as typed, without trimming.
    r.sImageFolder = p.imageFolder;
}

QString SubfolderRefusal(const QString& subfolder) {
    // An empty name is accepted, since it stands for the root itself.
    if (subfolder.isEmpty()) return {};
    // A name that stays inside any root leads inside this one.
    if (StoreFolderPath(QStringLiteral("/root"), subfolder).isEmpty())
        return QStringLiteral("The Image Subfolder \"%1\" must lie inside the Image Folder Path.").arg(subfolder);
    return {};
}

QString SubfolderPath(const QString& imageRoot, const QString& subfolder) {
    return StoreFolderPath(imageRoot, subfolder);
}

}  // namespace orv
