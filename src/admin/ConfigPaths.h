#pragma once
// The folders of the configuration database's first Configure row: the data
// folder, the image root, the permanent image folder and the image subfolder
// for new pages. Read and written as the supervisor types them; the running
// values take the typed paths, the first three without trailing blanks.
#include <QString>
#include <optional>

namespace orv {

struct ConfigPaths {
    QString multiPath;       // Configure.Multipath
    QString imagePath;       // Configure.IMAGEPATH
    QString permImagePath;   // Configure.PERMIMAGEPATH
    QString imageFolder;     // Configure.IMAGEFOLDER
};

// The configuration database of the run (vantconf.mdb in its folder).
QString ConfigDatabaseFile();

// The first row (lowest rowid) exactly as stored, a Null column as ""; nullopt
// when the file, the table or the row cannot be read.
std::optional<ConfigPaths> ReadConfigPaths(const QString& configFile);

// Writes the four paths into the first row, as typed. Throws DbError when the
// row cannot be written (no row, a read-only or missing file, a refusal).
void WriteConfigPaths(const QString& configFile, const ConfigPaths& paths);

// Sets the run's folders from the paths.
void ApplyRunningPaths(const ConfigPaths& paths);

// Why a subfolder name cannot serve as the image subfolder: it must lie
// inside the image root (no absolute name, drive or ".." part). "" when it can.
QString SubfolderRefusal(const QString& subfolder);

// The subfolder under the image root as the program names it (root, "/",
// name; an empty name is the root itself).
QString SubfolderPath(const QString& imageRoot, const QString& subfolder);

}  // namespace orv
