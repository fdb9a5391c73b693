#pragma once
// Copying the page images of recorded documents into the permanent image
// folder (validation) and back into the image store (restore), without
// widgets. The questions and messages go through the prompts the window
// gives; every path is resolved under its root (StoreFilePath), and a copy
// counts only once the file stands complete at its place.
#include <QString>
#include <functional>

#include "core/FileCopy.h"
#include "platform/Dialogs.h"

namespace orv {

class Database;

// The date shorthand of the validation boxes: four, six or eight digits
// (mmdd, mmddyy, mmddyyyy) and dates written with "/" become "mm/dd/yyyy";
// a text that is no date is kept as typed; an empty text stays empty.
QString ValidationDateText(const QString& text, int currentYear);

// The short name of a page's permanent copy, relative to the permanent
// folder: IMG05\000123-0001.tif gives IMG05\000123.001 (the file part cut to
// its last eight characters). "" when the name is too short to have one.
QString PermanentName(const QString& image);

struct RunPrompts {
    std::function<MsgResult(const QString& text, MsgButtons buttons)> ask;
    std::function<void(const QString& text)> tell;
    // The validation reaches the next document (its number).
    std::function<void(const QString& number)> progress;
};

struct ValidationRun {
    QString imageRoot;     // the Image Folder Path box
    QString permRoot;      // the Perm Image Folder Path box (one trailing separator removed by the run)
    QString previousDate;  // "mm/dd/yyyy"
    QString newDate;
};
struct ValidationResult {
    bool refused = false;     // the dates were not dates: nothing ran
    bool completed = false;   // every document done and VALIDATED moved on
    int documents = 0;
    int images = 0;
    QString permRoot;         // the permanent folder as the run used it
};
// The documents recorded after the previous date up to and including the
// new one: each page copied to its permanent name and the name stored in
// image8; at the end VALIDATED (an existing row only) takes the new date.
ValidationResult ValidateImages(Database& db, ValidationRun in, const RunPrompts& prompts);
QString ValidationDoneText(int documents, int images);

struct RestoreRun {
    QString imageRoot;   // Image Folder Path box
    QString permRoot;    // Perm Image Folder Path box
    QString subfolder;   // Current Image Subfolder box
    QString startNumber, endNumber;   // compared as text, as typed
};
struct RestoreResult {
    bool completed = false;
    int copies = 0;
};
// The permanent copies of the image rows whose number lies in the range,
// back to their places in the image store. Rows without a permanent name
// are passed over and not counted. Nothing is written to the database.
RestoreResult RestoreImages(Database& db, const RestoreRun& in, const RunPrompts& prompts);
QString RestoreDoneText(int copies);

}  // namespace orv
