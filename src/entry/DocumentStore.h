#pragma once
// Reading and writing the document the entry window shows: the save of a new
// or edited document, the load by number, the department check of the
// unlock, the marks the window shows beside a document, and giving up an
// unsaved new number. The window moves values between its boxes and a
// DocumentRecord and shows the notices and rows it gets back; everything
// that touches the database is here, and each row set is read once.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "entry/Aliquot.h"
#include "entry/DataControl.h"
#include "entry/DocumentRecord.h"
#include "platform/Dialogs.h"

namespace orv {
class Database;

// A message for the clerk: text, icon and title (none: the program's title).
struct Notice {
    QString text;
    MsgIcon icon = MsgIcon::None;
    std::optional<QString> title;
    bool isEmpty() const { return text.isEmpty(); }
};

// ---- The record sources of the entry window's data controls ---------------

// The order of a document's child rows: a stored document's in their own
// order, the rows of a number being entered by name (parties) or
// subdivision (location rows).
enum class RowOrder { Stored, Entered };
QString DocumentSource();                           // DataDocument, the number bound
QString FirstDocumentSource();                      // DataDocument after a new number is given up
QString PartySource(const QString& table, RowOrder order);   // DataGrantor, DataGrantee
QString RelateSource();                             // DataGridRelate
QString LocationSource(RowOrder order);             // DataLocation
QString ImageSource();                              // DataImage
QString AddressSource();                            // DataAddress: the customer and return-to lists
QString AddressLookupSource();                      // DataFind for the address lookup (Alt+K)
QString InstrumentLookupSource();                   // DataFind for the instrument lookup

// What the window shows of a stored document beside its boxes, each read
// once: the rows of its data controls, whether another document relates to
// it (the Relates From mark) and its classes.
struct ShownRows {
    RowSet document;     // the document row
    RowSet grantors;
    RowSet grantees;
    RowSet relations;
    RowSet locations;
    bool relatesFrom = false;
    QList<int> classIds;     // in class-name order
    QString classNames;      // the names joined by ", "
    // The export state of the shown row ("" when there is none).
    QString cngSent() const { return document.text(0, QStringLiteral("CngSent")); }
};

// ---- Save -----------------------------------------------------------------

// The box that takes the focus after a refused save.
enum class EntryField { None, TextDate, ListType, TextRNumber };

enum class SaveMode { New, Update };   // caption "&Save" / "&Update"

struct SaveOptions {
    QString userName;     // sUserName: DocCreator of a new document
    QString department;   // sCurrentDept
    // The day a date typed without its year belongs to ("1201": December 1
    // of that year). Without it only whole dates are taken.
    QDate today;
    // The out-of-sequence question ("RecordNumber is out of sequence, Update
    // LastRecord in Options Table?"): true for Yes. Without it the answer is No.
    std::function<bool(const QString& question)> confirmOutOfSequence;
};

struct SaveResult {
    enum class Status {
        Saved,           // everything written and committed
        Refused,         // one of the four checks failed; nothing written
        NotFound,        // an update whose document is gone: "Document Not Found"
        AlreadyExists,   // a new number that another workstation saved meanwhile
        Failed,          // a database error; nothing kept
    };
    Status status = Status::Failed;
    Notice notice;                  // what to show when not saved
    EntryField focus = EntryField::None;
    bool openInstrumentLookup = false;   // the instrument check failed: open the instrument list
    bool lastRecordAdvanced = false;
    // After a save: the saved document's rows as the save left them (the
    // document row, the stamped party rows), its classes and marks.
    ShownRows shown;
    bool saved() const { return status == Status::Saved; }
};

// Checks the entries (document date, instrument, number, instrument code, in
// this order) and writes, in one transaction: the department's LASTRECORD
// row (new documents), the document row, the recording date, type, book and
// page of every party row of the number, and the document's classes. On
// success the record shows what the window must show after the save (empty
// amounts become "0", an empty return-to block takes the customer block);
// on any failure nothing is kept and the record is left as it was.
SaveResult SaveDocument(Database& db, DocumentRecord& rec, SaveMode mode, const SaveOptions& options);

// ---- Load -----------------------------------------------------------------

struct LoadResult {
    enum class Status {
        Empty,        // the number box is empty: nothing happens
        NotFound,     // "Document not found!": put the shown number back
        Restricted,   // withheld from the read-only user: show only number and type
        Loaded,
    };
    Status status = Status::Empty;
    QString number;           // the number looked up (trailing blanks removed)
    DocumentRecord record;    // the document as the window shows it
    ShownRows shown;          // its rows and marks (a withheld document: no child rows)
    Notice notice;
};

// Loads the document whose number is the box text less its trailing blanks
// (numbers are compared as text: "123" does not find "000123"), with its
// customer, fee lines, parties, relations, location rows, classes and
// marks. A document whose instrument is view-restricted is withheld from the
// read-only user: its record holds only the number and the type.
LoadResult LoadDocument(Database& db, const QString& boxText, bool readOnlyUser);

// The marks of a number without loading its document: its document row (if
// any), whether another document relates to it, and its classes.
ShownRows ReadMarks(Database& db, const QString& number);
// Everything the window shows of a number beside its boxes: its document
// row (if any), its child rows and its marks.
ShownRows ReadShownRows(Database& db, const QString& number);

// Does another document relate to this number (a relation row naming it,
// compared exactly)?
bool RelatesFrom(Database& db, const QString& number);

// The classes of a document: class numbers in name order and the names
// joined by ", ".
void ReadDocClasses(Database& db, const QString& number, QList<int>& ids, QString& names);

// The release question is asked for a document whose instrument has the
// power RELEASE and that has released no document yet.
bool AsksToRelease(Database& db, const QString& type, const QString& number);

// What the location frame shows at a 1-based position among a document's
// location rows (the load shows position 1, the scroll bar any other):
// counter and total, the scroll bar's range, the row's boxes and the marked
// quarter-quarter cells, decoded from the row's legal text the one way the
// whole window decodes it. Without rows: counter, total and range 0, empty
// boxes, no cell marked.
struct LocationView {
    int position = 0;   // LocCnt and the value of VScroll3
    int total = 0;      // LocTotal
    int minimum = 0;    // range of VScroll3
    int maximum = 0;
    LocationRow row;
    Aliquot::Cells cells;
};
LocationView ViewLocation(const QList<LocationRow>& rows, int position);
// The location rows of a data source as the frame shows them.
QList<LocationRow> LocationRowsOf(const RowSet& rows);

// ---- Unlock ----------------------------------------------------------------

// The unlock's department check: the stored department of the document in
// the number box (trimmed; "" when none).
QString DocumentDepartment(Database& db, const QString& boxText);
// May the user of `currentDept` edit the shown document? Only a locked
// document ("&Unlock") is checked; the notice says why not.
struct DepartmentCheck {
    bool allowed = true;
    Notice notice;
};
DepartmentCheck CheckDepartment(Database& db, const QString& boxText, bool shownLocked, const QString& currentDept);

// ---- Giving up a new number -------------------------------------------------

// The child rows that one window wrote itself while a new number was being
// entered: for each, its table (grantor, grantee, relateto, location or
// image), its rowid and the number it carries as the window wrote it. Other
// workstations may write rows under the same number at the same time; only
// the rows listed here are this window's own.
struct WrittenRow {
    QString table;
    qint64 rowId = 0;
    QString number;
    bool operator==(const WrittenRow&) const = default;
};

class WrittenRows {
public:
    // The tables whose rows a list may hold.
    static bool isChildTable(const QString& table);
    // Notes a row written under `number`; a table that holds no child rows is ignored.
    void add(const QString& table, qint64 rowId, const QString& number);
    // A row deleted again by the window leaves the list.
    void remove(const QString& table, qint64 rowId);
    // A listed row whose number the window changed keeps the new number.
    void renumber(const QString& table, qint64 rowId, const QString& number);
    void clear() { rows_.clear(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int size() const { return int(rows_.size()); }
    const QList<WrittenRow>& rows() const { return rows_; }

private:
    QList<WrittenRow> rows_;
};

// Gives up the rows a window wrote itself under an unsaved new number:
// deletes exactly the listed rows that still carry the number they were
// written under, in one transaction, whether or not a document carries that
// number meanwhile (a document another workstation saved under it keeps its
// own rows). Rows that other workstations wrote are never touched. Returns
// the number of rows deleted.
int AbandonNumber(Database& db, const WrittenRows& written);

// ---- Stored forms of the boxes' texts ---------------------------------------

// "" for an empty box; nullopt when the text is no date. A date typed
// without its year ("1201", "12/01") belongs to the year of `today`; without
// `today` only whole dates are taken.
std::optional<QString> BoxDateToIso(const QString& box, const QDate& today = {});
std::optional<QString> BoxTimeToIso(const QString& box);
QString IsoDateToBox(const QString& iso);                  // "" when no date
QString IsoTimeToBox(const QString& iso);

}  // namespace orv
