#pragma once
// The XML import run: reads every package file of a folder (names ending in
// lower-case "xml", in name order) into a document with its parties, legal
// rows, relations, pages and the class "Imported", adding missing cities,
// subdivisions and instrument types; an existing number is prompted for,
// overwritten or skipped as chosen. Failures are collected as lines
// "Error <step> for document <number>" and the run goes on.
//
// Each document is written in one transaction: its number is checked again
// inside it (a number saved meanwhile meets the duplicate choice, never
// overwritten unasked); its pages are copied beside their places under
// temporary names and put in place only as the rows commit; a failing step
// leaves nothing of that document, and an overwritten document's old rows
// and files go only when the new ones are in. A file name must be a bare
// name of a regular file in the package folder, and a store file that
// another document's row names is never replaced.
#include <QString>
#include <QStringList>

#include "exchange/ExchangePrompts.h"

namespace orv {

class Database;

struct XmlImportInput {
    QString folder;         // the import path box
    int overwrite = 0;      // 0 prompt, 1 overwrite, 2 keep the existing document
    QString department;     // given to every imported document
    int importedClass = 0;
    QString imageRoot, dataPath;
};

enum class XmlImportOutcome { Completed, NoFolder };

struct XmlImportResult {
    XmlImportOutcome outcome = XmlImportOutcome::Completed;
    QStringList errors;        // in the order met
    QStringList imported;      // numbers written
    QStringList readFiles;     // package files the run read (documents, then pages)
};

// Step by step as the run goes: progress (count: 0 to 100), the current
// step's label (status), the overwrite question.
XmlImportResult RunXmlImport(Database& db, const XmlImportInput& in, const ExchangePrompts& prompts);

// Adds a legal row's city to the City table, and its subdivision with the
// city to the Subdivision table, where missing (names compared without
// regard to case); an empty city adds nothing, an empty subdivision only the
// city.
void AddCitySub(Database& db, const QString& city, const QString& sub);

// After the results are shown: when the run met no error and the folder is
// not on a read-only medium, offers to delete the package files and on Yes
// deletes the "*.xml" and then the "*.tif" files that the run read. True
// when files were deleted.
bool OfferImportDelete(const XmlImportResult& result, const QString& folder, const ExchangePrompts& prompts);

// The largest package file and page the run takes.
constexpr qint64 kMaxPackageFileBytes = 8LL << 20;
constexpr qint64 kMaxPackagePageBytes = 256LL << 20;

inline const QString kXmlNoImportFolder = QStringLiteral("Please choose an existing folder to import from.");
inline const QString kXmlProtectedFolder = QStringLiteral(
    "The image store and the data folder cannot be imported from.  Please choose another folder.");
inline const QString kXmlImportSuccess = QStringLiteral("Import completed without errors.");
inline const QString kXmlDeleteOffer =
    QStringLiteral("Import completed successfully.  Would you like to delete all import files now?");
QString OverwriteQuestion(const QString& number);   // "Document <n> exists.  Would you like to overwrite?"

}  // namespace orv
