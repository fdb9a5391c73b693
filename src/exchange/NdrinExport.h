#pragma once
// The state-network export run: keeps out the documents of departments that
// do not export, sends again the documents that unsent ones relate to,
// writes the index files of every unsent saved document with copies of its
// pages, and marks the documents sent.
//
// Nothing of an earlier export is lost on the way: the files are written
// beside the old ones and, once every document is written, the six are put
// in place together or not at all (PlaceIndexFiles); a run that ended on
// the way is undone by the next one before it starts. Only then do the
// documents become sent, in one transaction,
// each only if its export state is still the one the run read (a document
// updated meanwhile stays changed and goes again next time). A page that
// cannot be sent is passed over and named in the closing message; its
// document is still sent.
#include <QString>
#include <QStringList>
#include <optional>

#include "exchange/ExchangePrompts.h"

namespace orv {

class Database;

struct NdrinRunInput {
    QString validated;    // the validated-date box as it stands
    QString exportPath;   // the export folder
    QString publish;      // "YES", "NO" or as typed
    QString dateS, dateE, docS, docE;   // the frame's range boxes, stored back
    QString imageRoot;    // the image store's root folder
    int currentYear = 0;  // the year a date typed without one takes
    int chunk = 500;      // documents read together, one query per table
};

enum class NdrinOutcome {
    Completed,       // files in place, documents marked
    BadDate,         // the validated date is no date (focus to its box)
    NoCounty,        // no valid county number
    NoPath,          // the export folder box is empty (focus to it)
    FolderRefused,   // No to creating the export folder
    NotReady,        // No to "ready?": the marks of the pass stay, no file changed
    Failed,          // a failure before the new files stood: the previous ones are
                     // in place (or named in the message), nothing sent
    NotMarked,       // the files are in place but the marks could not be stored
};

struct NdrinResult {
    NdrinOutcome outcome = NdrinOutcome::Failed;
    QStringList exported;   // the numbers written, in order
    int finished = 0;
    QStringList skipped;    // the pages passed over, one line each
    qint64 indexLines = 0, legalLines = 0, nameLines = 0;
};

// The office's county number at the state network: the whole number at the
// start of the text, 1 to 999 ("12abc" gives 12); nullopt otherwise.
std::optional<int> CountyNumber(const QString& text);

NdrinResult RunNdrinExport(Database& db, const NdrinRunInput& in, const ExchangePrompts& prompts);

// The run's texts.
inline const QString kNdrinBadDate = QStringLiteral("Please enter a valid validation date.");
inline const QString kNdrinCountyTitle = QStringLiteral("County Number Not Found");
inline const QString kNdrinCountyPrompt =
    QStringLiteral("Your county number could not be found.  Please enter your county number:");
inline const QString kNdrinNoCounty = QStringLiteral("You must enter a valid county number to continue.");
inline const QString kNdrinReady = QStringLiteral("ready?");
inline const QString kNdrinComplete = QStringLiteral("Exporting complete!");
// What a stopped run leaves, when the previous files are in place.
inline const QString kNdrinNothingSent =
    QStringLiteral("No document was marked sent, and the files of the previous export are unchanged.");
// When they could not all be put back.
inline const QString kNdrinPutBackNext =
    QStringLiteral("The next state-network export puts them back before it writes anything.");

}  // namespace orv
