/*
 * Replaces a file by copying into a temporary file beside the target and then moving it into
 * place, with size checks before and after the move.
 */
#include "FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace orv {

bool CopyOverTarget(const QString& source, const QString& target) {
    const QFileInfo src(source);
    if (!src.isFile()) return false;
    // The temporary name is the target plus a suffix, and any file already there is removed first
    // so the copy can be written.
    const QString part = target + QStringLiteral(".orvcopy");
    QFile::remove(part);
    if (!QFile::copy(source, part)) return false;
    if (QFileInfo(part).size() != src.size()) {
        QFile::remove(part);
        return false;
    }
    if (!PutInPlace(part, target)) return false;
    const QFileInfo done(target);
    return done.isFile() && done.size() == src.size();
}

bool PutInPlace(const QString& part, const QString& target) {
    // The target is removed before the rename because QFile::rename does not overwrite an existing
    // file; between the two steps no file sits at the target.
    if ((QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::rename(part, target)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

bool RenameOver(const QString& from, const QString& to, QString* why) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
    if (ec) *why = QString::fromLocal8Bit(ec.message());
    return !ec;
}

}  // namespace orv
