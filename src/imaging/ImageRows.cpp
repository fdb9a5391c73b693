/*
 * Names, places and moves the page files of a document's images, and keeps the image table in
 * step. Store names join a number and a four-character page. Paths are resolved under a root and
 * refused if they could leave it. Rows are inserted or updated from one set of columns.
 * MovePageFile moves a file into its place, copying across file systems with checks.
 * RenameSavedPages renames a document's files to its number and puts a file back when its row
 * cannot follow.
 */
#include "ImageRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>

#include "platform/Database.h"

namespace orv {

// Pads on the left with zeros and keeps the last four characters: "7" gives "0007", "123456" gives
// "3456", blank gives "0000".
QString PaddedPage(const QString& page) { return (QStringLiteral("0000") + page.trimmed()).right(4); }

QString StoreName(const QString& folder, const QString& number, const QString& page) {
    // Example: folder "B1", number "R55", page "7" give "B1\R55-0007.tif"; StoreFilePath turns the
    // backslash into a slash.
    return folder + QStringLiteral("\\") + number + QStringLiteral("-") + PaddedPage(page) + QStringLiteral(".tif");
}

QString StoreFilePath(const QString& root, const QString& storeName) {
    QString name = storeName;
    name.replace('\\', '/');
    // Blank names, names starting with a slash, names with a colon (a drive) and any ".." part
    // (even padded) give an empty path.
    if (name.trimmed().isEmpty() || name.startsWith('/') || name.contains(':')) return {};
    for (const QString& part : name.split('/', Qt::SkipEmptyParts))
        if (part.trimmed() == QLatin1String("..")) return {};
    QString base = root;
    while (base.endsWith('/') || base.endsWith('\\')) base.chop(1);
    return base + '/' + name;
}

QString StoreFolderPath(const QString& root, const QString& subfolder) {
    if (subfolder.isEmpty()) return root;
    // The folder passes the file-name checks through a dummy "/x" name, and the two characters are
    // cut off again. An empty subfolder gives the root unchecked.
    const QString file = StoreFilePath(root, subfolder + QStringLiteral("/x"));
    return file.isEmpty() ? QString() : file.chopped(2);
}

QString ImageRowsSource(ImageOrder order) {
    if (order == ImageOrder::BookPage)
        return QStringLiteral("SELECT * FROM image WHERE RNumber = ? ORDER BY val(book), val(page), rowid;");
    return QStringLiteral("SELECT * FROM image WHERE RNumber = ? ORDER BY page, rowid;");
}

void MarkImagesChanged(Database& db, const QString& number) {
    // Only rows marked 'S' become 'C'. COLLATE BINARY makes the match case-exact.
    db.exec(QStringLiteral("UPDATE document SET CngSent = 'C' WHERE RNumber = ? AND CngSent = 'S' COLLATE BINARY"),
            {number});
}

namespace {
QVariantMap rowValues(const ImageDocument& doc, const ImageRowValues& v) {
    return {{QStringLiteral("RNumber"), doc.owner},
            {QStringLiteral("Book"), v.book},
            {QStringLiteral("Page"), v.page},
            {QStringLiteral("Image"), v.image},
            {QStringLiteral("Instrument"), doc.instrument}};
}
}  // namespace

qint64 AddImageRow(DataControl& rows, const ImageDocument& doc, const ImageRowValues& v) {
    return rows.insertRow(rowValues(doc, v));
}

bool UpdateImageRow(DataControl& rows, const ImageDocument& doc, const ImageRowValues& v) {
    // No current row means nothing written. All columns of the row are written inside one
    // transaction.
    if (rows.eof()) return false;
    const int row = rows.currentIndex();
    Database* db = rows.database();
    Transaction tx(*db);
    const QVariantMap values = rowValues(doc, v);
    for (auto it = values.begin(); it != values.end(); ++it) rows.updateValue(row, it.key(), it.value());
    tx.commit();
    return true;
}

namespace {

bool renameOver(const QString& from, const QString& to, int* err = nullptr) {
    // std::rename directly; err gets errno on failure and 0 otherwise.
    const int rc = std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
    if (err) *err = rc == 0 ? 0 : errno;
    return rc == 0;
}

QString sameFile(const QString& a, const QString& b) {
    // A canonical path is empty for a missing file, so a target that does not exist yet never
    // counts as the same file.
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return (!ca.isEmpty() && ca == cb) ? ca : QString();
}

}  // namespace

MoveOutcome MovePageFile(const QString& source, const QString& target) {
    MoveOutcome out;
    const QFileInfo src(source);
    if (source.trimmed().isEmpty() || !src.isFile()) {
        out.error = QStringLiteral("The file to attach was not found: ") + source;
        return out;
    }
    const QFileInfo dst(target);
    if (!dst.dir().exists()) {
        out.error = QStringLiteral("The image folder was not found: ") + QDir::toNativeSeparators(dst.path());
        return out;
    }
    // Source and target already the same file: success, with nothing moved.
    if (!sameFile(source, target).isEmpty()) {
        out.ok = true;   // already in its place
        return out;
    }
    int err = 0;
    if (!renameOver(source, target, &err)) {
        // Only a cross-device failure (EXDEV) turns into copying; any other error ends with its
        // text.
        if (err != EXDEV) {
            out.error = QStringLiteral("The file could not be moved to ") + target + QStringLiteral(": ") +
                        QString::fromLocal8Bit(std::strerror(err));
            return out;
        }
        // Another file system: a checked copy beside the target first.
        const QString temp = target + QStringLiteral(".orvtmp");
        // An old temp file would make QFile::copy fail, since it never overwrites.
        QFile::remove(temp);
        if (!QFile::copy(source, temp) || QFileInfo(temp).size() != src.size()) {
            QFile::remove(temp);
            out.error = QStringLiteral("The file could not be copied to ") + target;
            return out;
        }
        // Once the source is gone, a failed rename leaves the only copy under the temp name, and
        // the message names it.
        if (!QFile::remove(source)) {
            QFile::remove(temp);
            out.error = QStringLiteral("The file could not be removed from its folder: ") + source;
            return out;
        }
        if (!renameOver(temp, target)) {
            out.error = QStringLiteral("The file was copied to ") + temp +
                        QStringLiteral(" but could not take its name ") + target;
            return out;
        }
    }
    // Success needs the target present and the source gone, whichever way the file travelled.
    if (!QFileInfo(target).isFile() || QFileInfo::exists(source)) {
        out.error = QStringLiteral("The file could not be moved to ") + target;
        return out;
    }
    out.ok = true;
    return out;
}

QStringList RenameSavedPages(Database& db, const QList<qint64>& rowIds, const QString& number, const QString& root) {
    // Captures the folder with its trailing separator, the old number and a four-character page:
    // "B1\OLD-0007.tif" gives "B1\", "OLD" and "0007", renamed to "B1\R55-0007.tif". The number
    // part is greedy, so "A-B-0007.tif" gives "A-B".
    static const QRegularExpression named(QStringLiteral("^(.*[\\\\/])?([^\\\\/]*)-([^\\\\/-]{4})\\.tif$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList failures;
    for (qint64 id : rowIds) {
        const Row r = db.first(QStringLiteral("SELECT RNumber, Image FROM image WHERE rowid = ?"), {id});
        // Rows gone or of another document, names of another pattern, names already carrying the
        // number and missing files are skipped without a failure.
        if (r.isEmpty() || text(r, QStringLiteral("RNumber")) != number) continue;
        const QString image = text(r, QStringLiteral("Image"));
        const auto m = named.match(image);
        if (!m.hasMatch() || m.captured(2) == number) continue;
        const QString renamed = m.captured(1) + number + '-' + m.captured(3) + QStringLiteral(".tif");
        const QString from = StoreFilePath(root, image), to = StoreFilePath(root, renamed);
        if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isFile()) continue;
        // An existing target is reported and left alone, because renameOver would replace it.
        if (QFileInfo::exists(to)) {
            failures << image + QStringLiteral(" (") + renamed + QStringLiteral(" is there already)");
            continue;
        }
        if (!renameOver(from, to)) {
            failures << image;
            continue;
        }
        try {
            db.exec(QStringLiteral("UPDATE image SET Image = ? WHERE rowid = ?"), {renamed, id});
        } catch (const DbError&) {
            // The file goes back to its old name so the row and the file still match.
            renameOver(to, from);   // the row keeps naming its file
            failures << image;
        }
    }
    return failures;
}

}  // namespace orv
