#pragma once
// The value forms the recording labels print.
#include <QDate>
#include <QString>

namespace orv::labels {

// The numeric value of a box text: the number it begins with, 0 without one.
double BoxNumber(const QString& text);
// A whole count from a box text, for "1 to count" loops (2.5 counts 2).
int BoxCount(const QString& text);
// A number as the labels print it: a blank in place of the sign of a
// number not below 0 (" 7", "-1").
QString NumText(double v);
// A time text under the mask "hh:mm AMPM" ("02:05 PM"); "" when the text
// is no time.
QString MaskTime(const QString& text);
// A date text under "mmmm dd, yyyy" ("July 04, 2003"); "" when no date.
QString LongDate(const QString& text);
// A date text under "mmmm d, yyyy" ("July 4, 2003"); "" when no date.
QString LongDateShortDay(const QString& text);
// The box page of the last page: page + count - 1, zero-padded on the left
// to the page text's width (never cut); "" unless both are above 0.
QString LastPageText(const QString& page, const QString& pageCount);
// The page of copy `copy` (from 1): the page's leading number + copy - 1,
// zero-padded to the page text's width (never cut); "" for an empty page.
QString CopyPageText(const QString& page, int copy);

}  // namespace orv::labels
