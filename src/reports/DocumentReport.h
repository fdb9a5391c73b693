#pragma once
// The document report: a one-document summary printed straight on the report
// printer (option PRINTERFEE), in Franklin Gothic Medium at character
// columns: page header, the document line, parties beside the return-to
// block, received-from, file number, consideration and description, related
// documents, notes, legal descriptions and image names. All copies go into
// one print job with the page numbers running on.
#include <QDateTime>
#include <QString>

#include "platform/print/DirectPrinter.h"

namespace orv {

class Database;

// Draws the copies of one document's report on a direct printer (no job
// end). Throws DbError when a query fails.
class DocumentReport {
public:
    DocumentReport(const Database& db, QString countyName, QDateTime now);
    void print(print::DirectPrinter& p, const QString& number, int copies);

    // The notes' wrap: lines of at most 100 characters (101 after the
    // first), broken before a blank, which is dropped; a run without a blank
    // is cut at the width. Line breaks count as blanks.
    static QStringList wrapLines(const QString& text);

    static constexpr int kMargin = 6;
    static constexpr double kPageTest = 10800;   // 7.5 inches

private:
    void header(print::DirectPrinter& p, const QString& number);
    void pageTest(print::DirectPrinter& p, const QString& number);
    void document(print::DirectPrinter& p, const QString& shownNumber, const QString& rnumber);
    void wrapped(print::DirectPrinter& p, const QString& text, int offset);

    const Database& db_;
    QString county_;
    QDateTime now_;
};

// Reports > Document: prints the report of `number` with `copies` copies on
// the PRINTERFEE printer (the current printer without that option). A
// missing printer gives "Printer Device Name <name> not found!" and prints
// nothing; a failure part way kills the job and says why. The program's
// current printer is left as it was.
void PrintDocumentReport(const QString& number, int copies);

// Lets the run's windows reach the reports (the entry window's Reports menu).
void RegisterReports();

}  // namespace orv
