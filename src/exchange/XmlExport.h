#pragma once
// The XML export run: puts a number or date range of documents into the
// class "Export" when asked, writes every saved document of that class as a
// package file with the chosen groups (and copies of its pages from the
// image store), and moves each document written to "Previously Exported".
//
// A document that cannot be written (its number cannot name a file, a page
// cannot be copied, the file cannot be saved) is named at the end and keeps
// "Export" for the next run; the documents written keep "Previously
// Exported". The class moves are committed in batches, each once the files
// of its documents are on the disk. The documents' rows are read a chunk of
// documents at a time.
#include <QString>
#include <QStringList>

#include "exchange/ExchangePrompts.h"
#include "exchange/XmlPackage.h"

namespace orv {

class Database;

struct XmlExportInput {
    QString folder;                 // the export path box as typed
    bool byNumber = false;          // the number range box
    QString startDoc, endDoc;
    bool byDate = false;            // the date range box
    QString startDate, endDate;     // "mm/dd/yyyy"
    PackageGroups groups;
    int exportClass = 0, previousClass = 0;
    QString imageRoot, dataPath;
    int batch = 250;                // class moves committed together
    int readChunk = 250;            // documents whose rows are read together
};

enum class XmlExportOutcome {
    Completed,
    BadPath,        // "Please enter a valid export path."
    BadNumbers,     // "Please enter a valid document number range."
    BadDates,       // "Please enter a valid date range."
    Cancelled,      // Cancel to the existing-data question
};

struct XmlExportResult {
    XmlExportOutcome outcome = XmlExportOutcome::Completed;
    int tagged = 0;            // documents put into "Export" by the range
    int total = 0;             // documents of class "Export" counted
    QStringList written;       // numbers written and moved, in order
    QStringList failed;        // one line per document that keeps "Export"
};

// Reports through `prompts`: its checks' warnings, the existing-data
// question, the progress (count: 0 to 100), the busy state, the failures
// and "Done!".
XmlExportResult RunXmlExport(Database& db, const XmlExportInput& in, const ExchangePrompts& prompts);

inline const QString kXmlBadPath = QStringLiteral("Please enter a valid export path.");
inline const QString kXmlBadNumbers = QStringLiteral("Please enter a valid document number range.");
inline const QString kXmlBadDates = QStringLiteral("Please enter a valid date range.");
inline const QString kXmlFolderHasData = QStringLiteral(
    "The selected export folder already contains data.  Would you like the exporter to clear the folder "
    "contents before continuing?");
inline const QString kXmlDone = QStringLiteral("Done!");
inline const QString kXmlNotExported =
    QStringLiteral("These documents could not be exported; they keep the class 'Export':");

}  // namespace orv
