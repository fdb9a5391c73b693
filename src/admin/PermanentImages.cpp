/*
 * Runs the two archive operations over image rows. ValidateImages copies each page of the
 * documents recorded in a date window to a short permanent name and stores that name in image8.
 * RestoreImages copies the permanent copies back for a range of numbers. Both resolve paths
 * through StoreFilePath, ask and report through the RunPrompts callbacks, and stop at the first
 * failure, returning the counts reached so far with completed left false. When the two roots are
 * the same text, they copy nothing and only count the eligible images.
 */
#include "admin/PermanentImages.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "admin/ConfigPaths.h"
#include "core/Helpers.h"
#include "core/Settings.h"
#include "imaging/ImageRows.h"
#include "platform/Database.h"

namespace orv {

namespace {
// A count as the program writes numbers: one blank for the sign.
QString signed_(int n) { return QLatin1Char(' ') + QString::number(n); }

// Gives an invalid QDate when the text does not fit the pattern. ValidateImages turns that into a
// refusal.
QDate usDate(const QString& text) { return QDate::fromString(text, QStringLiteral("MM/dd/yyyy")); }

// Used only for the source path in the copy-failure message.
QString localPath(QString p) { return p.replace('\\', '/'); }
}  // namespace

// An empty result from NormalizeDate is read as "not a date", and the typed text is kept.
QString ValidationDateText(const QString& text, int currentYear) {
    if (text.isEmpty()) return text;
    const QString date = NormalizeDate(text, currentYear);
    return date.isEmpty() ? text : date;
}

// Works from fixed positions at the end of the name. The last nine characters are cut off to get
// the stem. The three characters starting seven from the end become the extension.
QString PermanentName(const QString& image) {
    // A name shorter than nine characters cannot hold the cut-off tail.
    if (image.size() < 9) return {};
    const QString stem = image.left(image.size() - 9);
    const qsizetype slash = stem.lastIndexOf('\\');
    QString folder, file;
    if (slash < 0) {
        file = stem;
    } else {
        folder = stem.left(slash);
        file = stem.mid(slash + 1);
        // Shortened only when there is a folder part; a bare stem keeps its full length.
        if (file.size() > 8) file = file.right(8);
    }
    const QString ext = image.mid(image.size() - 7, 3);
    return (slash < 0 ? QString() : folder + '\\') + file + '.' + ext;
}

// in is taken by value because permRoot is trimmed here, and that trimmed root is returned in
// res.permRoot.
ValidationResult ValidateImages(Database& db, ValidationRun in, const RunPrompts& prompts) {
    ValidationResult res;
    const QDate from = usDate(in.previousDate), to = usDate(in.newDate);
    if (!from.isValid() || !to.isValid()) {
        prompts.tell(QStringLiteral("Please enter a valid date!"));
        res.refused = true;
        return res;
    }
    // Only one trailing separator is removed; a root ending in two keeps one.
    if (in.permRoot.endsWith('\\') || in.permRoot.endsWith('/')) in.permRoot.chop(1);
    res.permRoot = in.permRoot;
    // An exact text comparison: roots that differ only in case or in separators count as different
    // and are copied.
    const bool sameFolders = in.imageRoot == in.permRoot;

    // Recording dates are stored in ISO form, with or without a time.
    const Rows docs = db.select(
        QStringLiteral("SELECT RNumber FROM document WHERE RecDate >= ? AND RecDate < ? ORDER BY RecDate, RNumber, rowid"),
        {from.addDays(1).toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)});
    for (const Row& d : docs) {
        const QString number = text(d, QStringLiteral("RNumber"));
        if (prompts.progress) prompts.progress(number);
        // A document is counted even when it has no image rows.
        ++res.documents;
        const Rows images =
            db.select(QStringLiteral("SELECT rowid, Image FROM image WHERE RNumber = ? ORDER BY rowid"), {number});
        for (const Row& img : images) {
            // With the same roots, the image is counted but no file is copied and image8 is not
            // set.
            if (sameFolders) {
                ++res.images;
                continue;
            }
            const qint64 rowId = img.value(0).toLongLong();
            const QString image = text(img, QStringLiteral("Image"));
            const QString name = PermanentName(image);
            const QString target = StoreFilePath(in.permRoot, name);
            const QString source = StoreFilePath(in.imageRoot, image);
            // An empty name or path stops the whole run, not just this image.
            if (name.isEmpty() || target.isEmpty() || source.isEmpty()) {
                prompts.tell(QStringLiteral("The image \"%1\" of document %2 does not name a file inside the "
                                            "image folders; validation stopped.")
                                 .arg(image, number));
                return res;
            }
            // Another page's archive copy is never overwritten.
            const Row holder = db.first(
                QStringLiteral("SELECT RNumber, Image FROM image WHERE image8 = ? AND rowid <> ? ORDER BY rowid LIMIT 1"),
                {name, rowId});
            if (!holder.isEmpty()) {
                prompts.tell(QStringLiteral("The permanent name %1 of the image %2 (document %3) is already held by "
                                            "the image %4 (document %5); validation stopped.")
                                 .arg(name, image, number, text(holder, QStringLiteral("Image")),
                                      text(holder, QStringLiteral("RNumber"))));
                return res;
            }
            const QString shownTarget = in.permRoot + '\\' + name;
            // Any answer other than Yes, whether No or Cancel, ends the run.
            if (QFileInfo::exists(target) &&
                prompts.ask(QStringLiteral("The file ") + shownTarget +
                                QStringLiteral(" exists in the PermImage folder. Do you want to overwrite it?"),
                            MsgButtons::YesNoCancel) != MsgResult::Yes)
                return res;
            // Checked after the overwrite question, so the user may be asked about the target
            // before hearing that the source is missing.
            if (!QFileInfo(source).isFile()) {
                prompts.tell(QStringLiteral("The file ") + in.imageRoot + '\\' + image +
                             QStringLiteral(" can not be found in the Image folder!"));
                return res;
            }
            const QString folder = QFileInfo(target).absolutePath();
            // A No leaves the folder missing, and the run still goes on to the copy.
            if (!QFileInfo(folder).isDir() &&
                prompts.ask(QStringLiteral("The Image folder ") + folder +
                                QStringLiteral(" does not exist, would like to create it now?"),
                            MsgButtons::YesNo) == MsgResult::Yes)
                MakeFolders(folder);
            if (!CopyOverTarget(source, target)) {
                prompts.tell(QStringLiteral("The file ") + localPath(source) + QStringLiteral(" could not be copied to ") +
                             target + QStringLiteral("; validation stopped."));
                return res;
            }
            // image8 is set only after a successful copy, so a stopped run leaves the remaining
            // rows without a permanent name.
            db.exec(QStringLiteral("UPDATE image SET image8 = ? WHERE rowid = ?"), {name, rowId});
            ++res.images;
        }
    }
    // VALIDATED moves on only after every document is done. The row's first column serves as its
    // rowid.
    const Row option = OptionRow(db, QStringLiteral("VALIDATED"));
    if (!option.isEmpty())
        db.exec(QStringLiteral("UPDATE options SET OptAmt = ? WHERE rowid = ?"), {in.newDate, option.value(0)});
    res.completed = true;
    return res;
}

// signed_ adds its own blank after the text's space: 3 documents and 5 images give "Done -  3
// documents with  5 images validated!".
QString ValidationDoneText(int documents, int images) {
    return QStringLiteral("Done - ") + signed_(documents) + QStringLiteral(" documents with ") + signed_(images) +
           QStringLiteral(" images validated!");
}

RestoreResult RestoreImages(Database& db, const RestoreRun& in, const RunPrompts& prompts) {
    RestoreResult res;
    const bool sameFolders = in.imageRoot == in.permRoot;
    // A subfolder is made only inside the image root.
    const QString current = StoreFolderPath(in.imageRoot, in.subfolder);
    // Checked before any row is read, so a rejected subfolder restores nothing.
    if (current.isEmpty()) {
        prompts.tell(SubfolderRefusal(in.subfolder) + QStringLiteral(" Nothing was restored."));
        return res;
    }
    // A binary text range, not a numeric one: start "100" and end "200" also take in "1500",
    // because "1500" sorts between them.
    const Rows rows = db.select(QStringLiteral("SELECT rowid, RNumber, Image, image8 FROM image WHERE RNumber >= ? "
                                               "COLLATE BINARY AND RNumber <= ? COLLATE BINARY ORDER BY RNumber, rowid"),
                                {in.startNumber, in.endNumber});
    for (const Row& r : rows) {
        const QString image8 = text(r, QStringLiteral("image8"));
        if (image8.isEmpty()) continue;   // never validated: nothing to restore
        if (sameFolders) {
            ++res.copies;
            continue;
        }
        // Checked for every row. After a No, the question comes back for the next row while the
        // folder is still missing. mkdir makes only one level, unlike MakeFolders in validation.
        if (!QFileInfo(current).isDir() &&
            prompts.ask(QStringLiteral("The Image folder ") + in.imageRoot + '\\' + in.subfolder +
                            QStringLiteral(" does not exist, would like to create it now?"),
                        MsgButtons::YesNo) == MsgResult::Yes)
            QDir().mkdir(current);
        const QString image = text(r, QStringLiteral("Image"));
        // The target is the row's original Image name under the image root. The source is image8
        // under the permanent root.
        const QString target = StoreFilePath(in.imageRoot, image);
        const QString source = StoreFilePath(in.permRoot, image8);
        if (target.isEmpty() || source.isEmpty()) {
            prompts.tell(QStringLiteral("The image \"%1\" (permanent name \"%2\") of document %3 does not name a file "
                                        "inside the image folders; restore stopped.")
                             .arg(image, image8, text(r, QStringLiteral("RNumber"))));
            return res;
        }
        // A missing permanent copy stops the restore, even though the rows after it may have their
        // copies.
        if (!QFileInfo(source).isFile()) {
            prompts.tell(QStringLiteral("The file ") + image8 + QStringLiteral(" can not be found in the PermImage folder!"));
            return res;
        }
        if (!CopyOverTarget(source, target)) {
            prompts.tell(QStringLiteral("The file ") + image8 + QStringLiteral(" could not be copied to ") + target +
                         QStringLiteral("; restore stopped."));
            return res;
        }
        ++res.copies;
    }
    res.completed = true;
    return res;
}

QString RestoreDoneText(int copies) {
    return QStringLiteral("Done - ") + signed_(copies) + QStringLiteral(" images restored!");
}

}  // namespace orv
