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
// order, the location rows of a number being entered by subdivision. Party
// rows always show in their position order (ties by entry), so that a
// document being entered shows its names in the order typed, the order the
// renumbering after a delete keeps.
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
enum class EntryField { None, TextDate, ListType, TextRNumber, Amount /* the first fee or paid box holding no amount */ };

// The refusal of a fee or paid box that holds no amount.
inline const QString kAmountRefused = QStringLiteral("Please Enter a Valid Amount");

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
    // A new document: the entry key its rows were written under; the save
    // gives them the number.
    QString entryKey;
    // An update: the document row as the window showed it. When the stored
    // row differs now (changed at another workstation since), the update is
    // refused and nothing is written. Without it the row is not compared.
    const RowSet* shownRow = nullptr;
};

struct SaveResult {
    enum class Status {
        Saved,           // everything written and committed
        Refused,         // one of the four checks failed; nothing written
        NotFound,        // an update whose document is gone: "Document Not Found"
        AlreadyExists,   // a new number that another workstation saved meanwhile
        Changed,         // an update of a row changed at another workstation since it was shown
        Busy,            // another workstation holds the database; nothing kept
        Failed,          // a database error; nothing kept
    };
    Status status = Status::Failed;
    Notice notice;                  // what to show when not saved
    EntryField focus = EntryField::None;
    bool openInstrumentLookup = false;   // the instrument check failed: open the instrument list
    bool lastRecordAdvanced = false;
    // After a save: the saved document's rows as the save left them (the
    // document row, the stamped party rows, relations and location rows),
    // its classes and marks.
    ShownRows shown;
    bool saved() const { return status == Status::Saved; }
};

// Checks the entries (document date, instrument, number, the amounts,
// instrument code, in this order) and writes, in one transaction: the
// department's LASTRECORD row (new documents), the document row, the recording date, type, book and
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

// ---- The rows of a document being entered -----------------------------------

// While a new document is entered, every child row written for it (parties,
// relations, location rows, images, marks) carries the window's entry key
// in its number column, never the proposed number: the number is not the
// document's until its save, and another workstation may be proposed the
// same one. The save gives the rows the saved number in its transaction;
// giving the document up deletes them. No reader but the window that owns a
// key sees its rows: readers join on saved documents.
//
// A key names its computer and process, so that a later run on the same
// computer can tell the rows of a run that ended without saving: "~", four
// characters of the computer's name, "-", the process id in base 36, "-"
// and four random characters (at most 16 characters, within the number
// column's 20).
class EntryKey {
public:
    static EntryKey make(const QString& computer, qint64 processId);
    // A key read back from a number column; nullopt for anything else.
    static std::optional<EntryKey> parse(const QString& text);
    // Four characters that stand for a computer's name.
    static QString computerTag(const QString& computer);
    const QString& text() const { return text_; }
    const QString& computer() const { return computer_; }   // its tag
    qint64 processId() const { return pid_; }

private:
    QString text_;
    QString computer_;
    qint64 pid_ = 0;
};

// The tables whose rows a document owns under its number.
const QStringList& ChildTables();

// Gives up a document being entered: deletes every row under its key, in
// one transaction; rows under any other number or key are never touched.
// Returns the number of rows deleted.
int AbandonEntry(Database& db, const QString& key);

// Removes the rows left under the keys of runs on this computer that ended
// without saving (the program was ended or the workstation failed while a
// document was entered): rows whose key names this computer and a process
// that `running` says is gone. Rows under the keys of other computers, of
// runs still going, and anything a saved document owns are left. Returns
// the number of rows removed.
int RemoveAbandonedEntries(Database& db, const QString& computer, const std::function<bool(qint64)>& running);

// ---- Stored forms of the boxes' texts ---------------------------------------

// "" for an empty box; nullopt when the text is no date. A date typed
// without its year ("1201", "12/01") belongs to the year of `today`; without
// `today` only whole dates are taken.
std::optional<QString> BoxDateToIso(const QString& box, const QDate& today = {});
std::optional<QString> BoxTimeToIso(const QString& box);
QString IsoDateToBox(const QString& iso);                  // "" when no date
QString IsoTimeToBox(const QString& iso);

}  // namespace orv
