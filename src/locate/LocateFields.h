#pragma once
// What the Locate window's criteria boxes do to their text when the focus
// leaves them: short forms brought to the stored forms that the search
// compares with. None refuses a text; a text no rule can read stays.
#include <QString>

#include "core/ColumnSamples.h"

namespace orv::locate {

// A date box: 4 characters become "mm/dd/" and `currentYear`, 6 characters
// "mm/dd/yy"; then a text that reads as a date shows as "mm/dd/yyyy"
// (two-digit years as the entry window reads them). Eight digits are not
// reshaped; a text that is no date stays as reshaped.
QString DateBoxText(const QString& text, int currentYear);

// The recording-number length: the amount of option RLENGTH, read each
// time; 6 without the row (or without an amount), at most 10.
using orv::RecordingNumberLength;
// A number box: the trimmed text behind ten zeros, its last `length`
// characters; an empty box stays empty.
QString RecordingNumberText(const QString& text, int length);

// Lot (5), page (4), section (2): a text shorter than the width, blanks
// counted, becomes the trimmed text padded with zeros to the width.
QString PaddedText(const QString& text, int width);
// Block (3): the same, but only when the trimmed text is not empty and
// shorter than the width.
QString BlockText(const QString& text);

}  // namespace orv::locate
