#pragma once
// The state network's index files: fixed-width records of the exported
// documents, their legal rows and their names, the three small files beside
// them, and the 12-character names of the page copies. Plain writers: rows
// in, bytes out; and the step that puts a newly written set of the six
// files in place of the previous one as a whole. The files are
// Windows-1252 text, one byte a character ("?" for a character the code
// page lacks), widths counted in bytes, every line ended by CR LF. A CR or
// LF still inside a field after its rules is written as a blank, so that
// every record keeps its width.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/Money.h"

namespace orv::ndrin {

inline constexpr int kIndexWidth = 601;
inline constexpr int kLegalWidth = 309;
inline constexpr int kNameWidth = 187;
inline const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// A text in the Windows-1252 code page.
QByteArray Ansi(const QString& text);

// A field of `width` bytes: the value followed by blanks, cut on the right
// (Left); blanks in front, the rightmost bytes kept (Right); zeros in front,
// the rightmost bytes kept (Zero).
QByteArray Left(const QString& value, int width);
QByteArray Right(const QString& value, int width);
QByteArray Zero(const QString& value, int width);

// The county field: the number in three digits (12 gives "012").
QByteArray CountyField(int county);

// The document's row as the index record reads it. Texts are the stored
// values (Null read as empty); dates and the time are the stored values.
struct IndexDocument {
    QString rnumber, rbook, rpage;
    QVariant recDate, time, date;
    QString pages;   // the page count as text, "" when empty
    QString uccDesc;
    std::optional<Money> consider;   // nullopt when empty
    QString returnTo, add1, add2, add3, type;
    bool restricted = false;   // the type's RestrictView is "YES"
};

// The description field: the description and the amount as
// "<desc> Consider: $#,##0.00" when there is either, else empty.
QString Description(const QString& uccDesc, const std::optional<Money>& consider);
// A stored date as "mm/dd/yyyy", a stored time as "hh:mmA" or "hh:mmP";
// "" when the value holds none.
QString DateText(const QVariant& stored);
QString TimeText(const QVariant& stored);

// One line of INDXDATA.TXT without its line end (601 bytes).
QByteArray IndexRecord(const IndexDocument& d, const QByteArray& county);

struct LegalRow {
    QString city, subdivision, lot, block, sec, legal, legalLong, pin, sort;
    QVariant twp, rge;
};
// The city and subdivision field: "CITY - SUB", "SUB", "CITY -" or "".
QString CitySubdivision(const QString& city, const QString& subdivision);
// One line of LEGAL.TXT without its line end (309 bytes).
QByteArray LegalRecord(const QString& rnumber, const QByteArray& county, const LegalRow& row);

struct Relation {
    QString number, book, page;   // as stored
};
struct NameSources {
    QStringList grantors, grantees;
    QList<Relation> relatesTo;     // in ascending related number
    QList<Relation> relatedFrom;   // the documents relating to this one, in ascending number
    QString notes;                 // the stored notes
};
// The lines of NAMES.TXT of one document, without line ends (187 bytes
// each): grantors, grantees, relates-to, related-from, then the notes line.
QList<QByteArray> NameRecords(const QString& rnumber, const QByteArray& county, const NameSources& names);

// CLIENT.TXT, ADDRESS.TXT and RECCOUNT.TXT, whole, with their line ends.
QByteArray ClientFile(const QString& proofDate, const QString& publish);
QByteArray AddressFile();
QByteArray RecCountFile(qint64 indexLines, qint64 legalLines, qint64 nameLines);

// The township or range without its leading "T" or "R" (either case);
// nothing else changes. "" for Null.
QString RemoveTRSPrefix(const QVariant& value);

// The 12-character name of a page's copy: for a stored name ending in
// "<number>-<page in four digits>.tif" the number in eight digits, a dot and
// the page's last three digits (IMG\000123-0002.tif gives 00000123.002).
// A file name shorter than nine characters keeps its part before the
// extension, zero-padded to eight. Never holds a folder separator.
QString ImageFileName(const QString& storedName);

// The six files of the Index folder, in the order they are written.
inline constexpr const char* kIndexFiles[] = {"INDXDATA.TXT", "LEGAL.TXT",   "NAMES.TXT",
                                              "CLIENT.TXT",   "ADDRESS.TXT", "RECCOUNT.TXT"};

// The six files change together or not at all. A run writes each new file
// beside its place as "<name>.orvnew"; PlaceIndexFiles then
//   1. writes the note "INDEXSET.orvswap" naming which of the six the folder
//      holds (the previous set),
//   2. moves the previous set aside as "<name>.orvold",
//   3. moves the new files in,
//   4. removes the note: from here on the new set stands,
//   5. removes the set moved aside.
// A failure in steps 1 to 4 puts the previous set back. A run that ended
// between the steps leaves the note, or files moved aside, behind:
// RecoverIndexFiles, called before a run writes anything, puts the previous
// set back while the note stands, and clears what a finished swap left.
inline const QString kNewSuffix = QStringLiteral(".orvnew");
inline const QString kAsideSuffix = QStringLiteral(".orvold");
inline const QString kSetNote = QStringLiteral("INDEXSET.orvswap");

struct IndexSetResult {
    bool ok = true;
    QString failure;       // what failed, to follow "The export did not complete: "
    QStringList notBack;   // the previous files that could not be put back, one line
                           // each saying where they are (empty when all are back)
};

// Puts the six "<name>.orvnew" files of `dir` in place as described above.
IndexSetResult PlaceIndexFiles(const QString& dir);
// Puts back or clears what an unfinished swap left in `dir`. Not ok when the
// previous set could not all be put back; the note then stays, so the next
// call tries again.
IndexSetResult RecoverIndexFiles(const QString& dir);

}  // namespace orv::ndrin
