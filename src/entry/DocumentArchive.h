#pragma once
// The link to the office's document archive, run by the entry window's
// Image command when the office keeps its pages there: it shows the
// document in the archive, or files it there when the archive does not have
// it. Each procedure reads the settings again and opens the archive with an
// application object of its own; nothing is kept between runs.
//
// A failure stops the run at the call that failed and throws ArchiveError;
// every application object taken is ended. What the archive did before the
// failure (a login, a query, a new document with some fields) stays there.
#include <QString>

#include "platform/ArchiveLink.h"

namespace orv {

// What the link takes from the entry window: the recording-number box as
// typed, the recording-date box and the instrument box's text.
struct ArchiveBoxes {
    QString number, recDate, instrument;
};

// Finds the document by its number (blanks trimmed) in the archive: no hit
// files it (AXAddDocument), one hit shows it, more do nothing. An empty
// number only logs in and opens the application.
void AXShowDocument(const ArchiveBoxes& boxes, int waitMs);

// Files a new archive document with the number as given and, where their
// field numbers are above 0, the recording date and the instrument.
void AXAddDocument(const QString& number, const ArchiveBoxes& boxes, int waitMs);

// A field number as the link reads it: the number at the start of the text,
// rounded to a 32-bit whole number, a half to the even neighbour. A number
// beyond 32 bits throws ArchiveError.
qint32 ArchiveFieldNumber(const QString& text);

}  // namespace orv
