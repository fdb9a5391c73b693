#pragma once
// The UCC search abstract, drawn straight on a printer in Courier New 10:
// for each file number of the list, the unreleased filings of that file
// (a file holding a "REL OF MTG" or a "TERMINATION" is left out whole),
// then the clerk's certificate. File numbers match by value on both sides:
// the entry "00123" and the stored "123" name the same file.
#include <QDateTime>
#include <QStringList>
#include <optional>

#include "platform/Database.h"
#include "platform/print/DirectPrinter.h"

class QPrinter;

namespace orv {

// Notes as printed: line breaks become blanks, lines of at most 100
// characters (101 after the first) ending before a blank, which is dropped;
// a run without a blank is cut at the width.
QStringList WrapNotes(QString notes);

// An amount as the printouts write it: "$1,234.50", "$0.50", "-$5.00";
// zero as two blanks.
QString PrintoutAmount(const QVariant& consider);

// The whole number an entry of the file-number list holds (blanks around
// it ignored), or nothing.
std::optional<qint32> FileNumberValue(const QString& entry);
// The first entry that is not a whole number, or nothing.
std::optional<QString> FirstBadFileNumber(const QStringList& entries);
// "The file number 12A is not a whole number."
QString BadFileNumberText(const QString& entry);

// Add without a typed number: the file numbers, as stored, of the saved
// documents on which `name` stands as a grantor (exactly), in the grantor
// rows' number order; documents without a file number (empty, a blank, 0)
// or with one that is not a whole number add nothing.
QStringList GrantorFileNumbers(Database& db, const QString& name);

// The saved documents of one file (matched by value), in number order.
Rows DocumentsOfFile(Database& db, qint32 fileNumber);

struct UccAbstractInput {
    QStringList fileNumbers;   // the list's entries, all whole numbers
    QString name;              // Text1, the title's name
    QString since;             // Text2, after "chattel mortgages executed since "
    QString county;
    QDateTime now;
};

// Draws the abstract and ends the job. A failure kills the half job and
// gives its text.
report::Result PrintUccAbstract(print::DirectPrinter& p, Database& db, const UccAbstractInput& in);

// The printer chosen in the print dialog lends the printout its paper.
void UsePrinterPaper(print::DirectPrinter& p, const QPrinter& printer);

}  // namespace orv
