/*
 * Writes each file to a sibling named with ".orvpart" and renames it over the target, so the
 * target holds either the old or the new contents. It then keeps one open descriptor per file
 * system, so that sync() can flush each file system once with syncfs. write() and sync() share
 * open_ and devices_; sync() closes every kept descriptor and empties both, while the destructor
 * only closes them.
 */
#include "FileBatch.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

FileBatch::~FileBatch() {
    for (int fd : open_) ::close(fd);
}

bool FileBatch::write(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray part = target + ".orvpart";
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        *error = lastError();
        return false;
    }
    auto fail = [&] {
        *error = lastError();
        ::close(fd);
        ::unlink(part.constData());
        return false;
    };
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // An interrupted write is retried, and a short write only advances done, so the loop goes
        // on until every byte is written or a real error ends it.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail();
        done += n;
    }
    // The data starts for the disk now; sync() waits for it.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (::rename(part.constData(), target.constData()) != 0) return fail();
    // One open file per file system is enough to flush it.
    struct stat st;
    // When fstat fails the descriptor goes into open_ as well, so its file system is still flushed
    // by sync().
    if (::fstat(fd, &st) == 0 && !devices_.insert(st.st_dev).second) ::close(fd);
    else open_.push_back(fd);
    return true;
}

bool FileBatch::sync(QString* error) {
    bool ok = true;
    for (int fd : open_) {
        if (::syncfs(fd) != 0 && ok) {
            *error = lastError();
            ok = false;
        }
        ::close(fd);
    }
    open_.clear();
    devices_.clear();
    return ok;
}

}  // namespace orv
