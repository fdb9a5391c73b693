#pragma once
// The export copies: the page images of a date or number range (optionally
// one instrument group) copied under their stored names into folders Disk1,
// Disk2, ... below the export folder, a new Disk folder begun before a file
// that would bring its receiving folder to the chosen disk size; the
// data folder's Restricted.tif in place of a view-restricted document's
// pages; and a copy of the main database in Data1. The frame's entries are
// stored when the run goes through.
//
// Only copies made count. A page whose file is missing, whose copy is
// refused, or that alone reaches the disk size is passed over and named at
// the end; so is a database copy that fails.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "exchange/ExchangePrompts.h"

namespace orv {

class Database;

struct CopiesInput {
    bool images = true, data = false;
    QString dateS, dateE, docS, docE;   // the range boxes as they stand
    QString group;                      // "" for every group
    QString diskSize;                   // "1.44", "100", "640", "720", "HD" or ""
    QString exportPath;
    QString imageRoot, dataPath;
    int currentYear = 0;   // the year of a date typed without one
};

enum class CopiesOutcome {
    Completed,    // every part ran through; the entries were stored
    BadRange,     // "Please enter a valid range!" (focus to Start Date)
    NoPath,       // the export folder box is empty (focus to it)
    Stopped,      // No to a question
    FileExists,   // a copy's place is taken (focus to the path box)
};

struct CopiesResult {
    CopiesOutcome outcome = CopiesOutcome::Completed;
    int copies = 0;         // image files copied
    int lastDisk = 1;       // the highest Disk folder used
    QStringList skipped;    // what was passed over, one line each
};

// The range of a run, or nullopt when the boxes give none: the number
// range when Start Document is filled (both ends needed), else the date
// range (both ends needed, real dates).
struct CopyRange {
    bool byNumber = false;
    QString fromNumber, toNumber;
    QDate fromDate, toDate;
};
std::optional<CopyRange> ExportRange(const CopiesInput& in);

// The byte limit of a Disk folder; 0 for none ("100", "HD", nothing chosen).
qint64 DiskLimit(const QString& diskSize);

CopiesResult RunExportCopies(Database& db, const CopiesInput& in, const ExchangePrompts& prompts);

inline const QString kBadRange = QStringLiteral("Please enter a valid range!");
inline const QString kCopyExists =
    QStringLiteral("The file name exists in the Export folder please use a different name.");
inline const QString kCloseDatabase =
    QStringLiteral("The Database must be closed to copy it. Would you like to continue?");

}  // namespace orv
