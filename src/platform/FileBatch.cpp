#include "FileBatch.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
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
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail();
        done += n;
    }
    // The data starts for the disk now; sync() waits for it.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (::rename(part.constData(), target.constData()) != 0) return fail();
    open_.push_back(fd);
    return true;
}

bool FileBatch::sync(QString* error) {
    bool ok = true;
    std::set<dev_t> synced;
    for (int fd : open_) {
        struct stat st;
        if (::fstat(fd, &st) == 0 && !synced.insert(st.st_dev).second) continue;
        if (::syncfs(fd) != 0 && ok) {
            *error = lastError();
            ok = false;
        }
    }
    for (int fd : open_) ::close(fd);
    open_.clear();
    return ok;
}

}  // namespace orv
