/*
 * Numbers, checks, names and files scanned pages. FileScannedPage takes its names from
 * ScanTargetOf and asks before overwriting. It writes through WriteCheckedPage, which saves to a
 * ".scan" file beside the target, reads the header back, and only then puts the file in place.
 * Only after that is the image row added or rewritten, and a failed row write removes a file that
 * had not existed before.
 */
#include "ScanFiling.h"

#include <QFile>
#include <QFileInfo>

#include "core/FileCopy.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "entry/DataControl.h"
#include "platform/Database.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImagingErrors.h"

namespace orv {

namespace {
// A box's number written back as plain text.
QString numberText(double v) { return QString::number(v, 'g', 15); }
}  // namespace

QString ScanNumbering::pageText() const {
    switch (side) {
    case Front: return nextDouble;
    case Back: return nextBack;
    default: return nextSingle;
    }
}

// Reads all three boxes as numbers first, so each update uses the values from before it. For
// example, Front at 5 gives the next double 7 and the next back 6, and Back then steps 6, 4, 2, 0
// and stays at 0. Single at 3 gives 4, 4 and 0.
void ScanNumbering::advance() {
    const double single = Val(nextSingle), dbl = Val(nextDouble), back = Val(nextBack);
    switch (side) {
    case Single:
        nextSingle = numberText(single + 1);
        nextDouble = numberText(single + 1);
        nextBack = QStringLiteral("0");
        break;
    case Front:
        nextDouble = numberText(dbl + 2);
        nextBack = numberText(dbl + 1);
        break;
    case Back: nextBack = back - 2 < 0 ? QStringLiteral("0") : numberText(back - 2); break;
    }
}

PageFiling CheckPageText(const QString& pageText) {
    // The exact text "0" is tested before trimming, so " 0" is filed as page 0000. Likewise
    // "00012" files as 0012, while "10012" is TooHigh.
    if (pageText == QLatin1String("0")) return PageFiling::Skip;
    const QString t = pageText.trimmed();
    // Characters beyond the last four count unless they are leading zeros.
    for (int i = 0; i + 4 < t.size(); ++i)
        if (t[i] != '0') return PageFiling::TooHigh;
    return PageFiling::File;
}

ScanTarget ScanTargetOf(const QString& root, const QString& folder, const QString& number, const QString& pageText) {
    ScanTarget t;
    t.page = PaddedPage(pageText);
    t.store = StoreName(folder, number, pageText);
    t.file = StoreFilePath(root, t.store);
    // The web copy has no folder part: it is number-page.tif directly under the root's Web folder.
    // file is empty when the store name leads outside the root, and FileScannedPage refuses that
    // case.
    t.web = joinPath(joinPath(root, QStringLiteral("Web")), number + '-' + t.page + QStringLiteral(".tif"));
    return t;
}

int WriteCheckedPage(const QString& file, const QImage& page) {
    imaging::SaveOptions plain;
    plain.format = imaging::kSaveTiffG4;
    return WriteCheckedPage(file, page, plain);
}

int WriteCheckedPage(const QString& file, const QImage& page, const imaging::SaveOptions& how) {
    // Writing to file plus ".scan" first means a failed write never touches an existing page. The
    // format, the single bit and the single page are forced, whatever `how` asks.
    const QString temp = file + QStringLiteral(".scan");
    QFile::remove(temp);
    imaging::SaveOptions g4 = how;
    g4.format = imaging::kSaveTiffG4;
    g4.bits = 1;
    g4.multipage = false;
    if (const int rc = g4.stamp ? imaging::SaveImage(temp, {imaging::Bitmap::from(page)}, g4) : imaging::SaveG4(temp, {page}))
        return rc;
    imaging::FileInfo info;
    const int rc = imaging::ReadFileInfo(temp, 1, info);
    // The read-back must match the page's width and height at one bit per pixel. Otherwise the
    // temporary file is removed and the read error, or kWriteError, is returned.
    if (rc || info.width != page.width() || info.height != page.height() || info.bitsPerPixel != 1) {
        QFile::remove(temp);
        return rc ? rc : imaging::kWriteError;
    }
    return PutInPlace(temp, file) ? imaging::kOk : imaging::kWriteError;
}

FilingOutcome FileScannedPage(Database& db, DataControl& rows, const ImageDocument& doc, const QString& book,
                              const QImage& page, const ScanTarget& target,
                              const std::function<bool(const QString& file)>& askReplace) {
    FilingOutcome out;
    if (target.file.isEmpty()) {
        out.error = QStringLiteral("The page name ") + target.store + QStringLiteral(" leads outside the image folder.");
        return out;
    }
    // Only the oldest row with this owner and name is reused; any later duplicates are left as
    // they are.
    const QVariant existing = db.scalar(
        QStringLiteral("SELECT rowid FROM image WHERE RNumber = ? AND Image = ? ORDER BY rowid LIMIT 1"),
        {doc.owner, target.store});
    const bool fileThere = QFileInfo::exists(target.file);
    // With no askReplace, or when it answers No, an existing row or file is left untouched and the
    // result is Declined.
    if ((!existing.isNull() || fileThere) && !(askReplace && askReplace(target.file))) {
        out.kind = FilingOutcome::Declined;
        return out;
    }
    if (const int rc = WriteCheckedPage(target.file, page)) {
        out.error = QStringLiteral("The page could not be written to ") + target.file + QStringLiteral(": error ") +
                    QString::number(rc) + QStringLiteral(", ") + imaging::ErrorText(rc) + '.';
        return out;
    }
    const ImageRowValues values{book, target.page, target.store};
    try {
        // The UPDATE rewrites every column, so a reused row also takes the current owner, book,
        // page and instrument.
        if (existing.isNull()) {
            out.rowId = AddImageRow(rows, doc, values);
            out.added = true;
        } else {
            out.rowId = existing.toLongLong();
            db.exec(QStringLiteral("UPDATE image SET RNumber = ?, Book = ?, Page = ?, Image = ?, Instrument = ? "
                                   "WHERE rowid = ?"),
                    {doc.owner, book, target.page, target.store, doc.instrument, out.rowId});
        }
    } catch (const DbError& e) {
        // No row names a file that was not there before.
        if (!fileThere) QFile::remove(target.file);
        out.error = QStringLiteral("The image row of ") + target.store + QStringLiteral(" was not saved: ") +
                    e.description();
        // These are cleared so that a Failed outcome never names a row.
        out.rowId = 0;
        out.added = false;
        return out;
    }
    out.kind = FilingOutcome::Filed;
    return out;
}

}  // namespace orv
