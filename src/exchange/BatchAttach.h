#pragma once
// The batch attach: files a folder of page images into the image store for
// the documents of a range. The folder's files, in name order, become the
// pages of the range's documents in number order, page 1 to each document's
// page count, under the store's page names; each page gets its image row.
//
// Nothing is filed unless all of it can be: a folder with fewer files than
// the range has pages, or a page name already in the store, stops the run
// before anything is copied; every file is copied and checked before the
// rows are written, the rows in one transaction, and the copies are taken
// back when that fails. Surplus files stay where they are; no source file
// is ever removed.
#include <QString>
#include <QStringList>

#include "exchange/ExchangePrompts.h"

namespace orv {

class Database;

struct BatchInput {
    QString dateS, dateE, docS, docE;   // the range boxes as they stand
    QString group;                      // "" for every group
    QString sourceFolder;               // the Export-Import Path box
    QString imageRoot, imageFolder;     // the store's root and its folder for new pages
    int currentYear = 0;                // the year of a date typed without one
};

enum class BatchOutcome {
    Completed,
    BadRange,       // "Please enter a valid range!" (focus to Start Date)
    TooFewFiles,    // the page count message
    PageExists,     // a page name already in the store
    Failed,         // a copy or the rows failed; nothing filed
};

struct BatchResult {
    BatchOutcome outcome = BatchOutcome::Completed;
    int pages = 0;          // pages filed
    QString problem;        // what stopped the run, for the message
};

// Shows each page name as it is filed and "Done" at the end (status), and
// the wait panel (busy).
BatchResult RunBatchAttach(Database& db, const BatchInput& in, const ExchangePrompts& prompts);

inline const QString kBatchCountMismatch =
    QStringLiteral("Document page count did not equal image count for the selected range!");
QString BatchPageExists(const QString& storeName);   // the message naming a page already in the store

}  // namespace orv
