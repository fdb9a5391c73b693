#pragma once
// The image rows of a document and the page files they name, without
// widgets: the naming rule, where a stored name may lead, the record
// sources of the entry window's DataImage in their three orders, the rows
// written, changed and deleted through it, the change mark of a sent
// document, the verified move of an attached file into the store, and the
// renaming of the pages of a new document saved under another number.
#include <QList>
#include <QString>
#include <QStringList>

#include "entry/DataControl.h"

namespace orv {

class Database;

// The document whose rows the image screen shows.
struct ImageDocument {
    QString owner;        // RNumber of its rows: the entry key while it is new, else its number
    QString number;       // the number box's text: names the page files
    QString instrument;   // the instrument type box's text
};

// The page padded to four digits: the last four characters of "0000" and
// the page with its outer blanks removed ("7" -> "0007", "12345" -> "2345").
QString PaddedPage(const QString& page);
// The store name of a page: folder, "\", number, "-", padded page, ".tif".
QString StoreName(const QString& folder, const QString& number, const QString& page);
// The file a store name stands for under the image root ("\" read as a
// folder separator), or "" when the name is empty or leads outside the root
// (an absolute name, a drive, a ".." part).
QString StoreFilePath(const QString& root, const QString& storeName);
// The folder a subfolder name stands for under the image root (the root
// itself for an empty name), or "" when the name leads outside the root, by
// the same rules. Every typed subfolder goes through it before a folder is made.
QString StoreFolderPath(const QString& root, const QString& subfolder);

// The orders in which the image rows are read: by page text (Save, Attach,
// Delete) or by the leading numbers of book and page (Cancel); ties keep the
// order in which the rows were written.
enum class ImageOrder { Page, BookPage };
QString ImageRowsSource(ImageOrder order);   // one bound parameter: the rows' RNumber

// The change mark: a document sent to the state network ("S") becomes
// changed ("C"); any other state stays. The number is compared exactly.
void MarkImagesChanged(Database& db, const QString& number);

// The values of a row written from the panel.
struct ImageRowValues {
    QString book;
    QString page;
    QString image;
};
// Adds a row under the document's owner; gives its rowid. Throws DbError.
qint64 AddImageRow(DataControl& rows, const ImageDocument& doc, const ImageRowValues& v);
// Changes the current row (all five columns). False when there is no current row.
bool UpdateImageRow(DataControl& rows, const ImageDocument& doc, const ImageRowValues& v);

// Moves a chosen file into the store. The move counts only once the file is
// at the target and gone from its old place; across file systems it is
// copied beside the target, checked, the original removed, and then put in
// place. An existing target is given up only when the new file takes its
// place. The same file as the target is left where it is.
struct MoveOutcome {
    bool ok = false;
    QString error;   // why not, for the clerk
};
MoveOutcome MovePageFile(const QString& source, const QString& target);

// After a new document's save: the rows written by Attach under its entry
// key (their rowids) whose page files carry another number than the one it
// was saved under get files and names of that number. A file that cannot be
// renamed (another file in the way, no access) keeps its name and its row;
// each such page is named in the result.
QStringList RenameSavedPages(Database& db, const QList<qint64>& rowIds, const QString& number, const QString& root);

}  // namespace orv
