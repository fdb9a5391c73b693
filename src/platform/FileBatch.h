#pragma once
// Files written as one batch: each is written beside its place and renamed
// in (a reader never meets half a file), and the data of all of them is put
// on the disk together when the batch is synced, not file by file: one
// flush of each file system instead of one per file.
#include <QByteArray>
#include <QString>
#include <set>
#include <sys/types.h>
#include <vector>

namespace orv {

class FileBatch {
public:
    FileBatch() = default;
    ~FileBatch();   // closes what is open; it does not sync
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // Writes `bytes` to `path`, over a file already there. False with
    // `error` set when a step fails; the file at `path` is then unchanged.
    bool write(const QString& path, const QByteArray& bytes, QString* error);
    // Puts every file written since the last sync on the disk. False with
    // `error` set when a file system reports a failure.
    bool sync(QString* error);

private:
    std::vector<int> open_;   // a written file of each file system, kept open until synced
    std::set<dev_t> devices_; // those file systems
};

}  // namespace orv
