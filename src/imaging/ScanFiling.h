#pragma once
// The Scan window's work without widgets: the next-page numbers of one-sided
// sheets and of two-sided sheets scanned fronts first, then backs; the names
// of a scanned page; and the filing of one page: its one-bit Group 4 file
// written and checked first, then its image row, never one without the other.
#include <QImage>
#include <QString>
#include <functional>

#include "imaging/ImageRows.h"
#include "platform/imaging/ImageWriter.h"

namespace orv {

class Database;
class DataControl;

// The three next-page boxes and the choice between them.
struct ScanNumbering {
    enum Side { Single = 0, Front = 1, Back = 2 };
    Side side = Single;
    QString nextSingle = QStringLiteral("1");
    QString nextDouble = QStringLiteral("1");
    QString nextBack = QStringLiteral("2");

    // The page-number text of the next page.
    QString pageText() const;
    // After a page: single sided counts on and puts the front after it and
    // no back; a front moves on by two and puts the back after it; a back
    // goes down by two, never below 0.
    void advance();
};

// What becomes of a page-number text.
enum class PageFiling {
    File,     // filed under its four-digit page
    Skip,     // exactly "0": shown, not filed
    TooHigh,  // more than four digits that count: refused, never filed over a lower page
};
PageFiling CheckPageText(const QString& pageText);

// The names of a scanned page (page padded to four digits).
struct ScanTarget {
    QString page;    // the four-digit page: the row's Page
    QString store;   // folder\number-page.tif: the row's Image
    QString file;    // the file under the image root
    QString web;     // the second copy under the image root's Web folder
};
ScanTarget ScanTargetOf(const QString& root, const QString& folder, const QString& number, const QString& pageText);

// Files one page for the document. The replace question is asked when the
// document already has a row of that name or the file is there; No leaves
// both untouched. The file is written beside its place, read back, and put
// in place; only then is the row added (or the existing one rewritten). A
// row that cannot be written takes the new file away again (a file that was
// replaced stays replaced: its row names it).
struct FilingOutcome {
    enum Kind { Filed, Declined, Failed } kind = Failed;
    QString error;       // for the clerk, when Failed
    qint64 rowId = 0;    // the row written
    bool added = false;  // a new row (not a rewritten one)
};
FilingOutcome FileScannedPage(Database& db, DataControl& rows, const ImageDocument& doc, const QString& book,
                              const QImage& page, const ScanTarget& target,
                              const std::function<bool(const QString& file)>& askReplace);

// Writes a one-bit Group 4 copy and checks it by reading it back: 0, or the
// imaging code of what failed.
int WriteCheckedPage(const QString& file, const QImage& page);
// The same with the save dialog's quality factor and stamp choice (the
// format stays one-bit Group 4).
int WriteCheckedPage(const QString& file, const QImage& page, const imaging::SaveOptions& how);

}  // namespace orv
