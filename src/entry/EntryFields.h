#pragma once
// The entry window's typed short forms, without widgets: dates typed as
// mmdd, mmddyy or mmddyyyy, times typed as 730 or 7:30 pm, and the numbers
// of the book page and the legal description padded with zeros.
#include <QString>
#include <optional>

namespace orv {

// What a date box holds after its text was read: the text the box keeps
// (the short form cut into "mm/dd/yyyy" shape, or the text as typed) and
// whether it is a date, then written "mm/dd/yyyy".
struct DateEntry {
    QString text;
    bool valid = false;
};

// Reads the text of a date box. Digits only, 4, 6 or 8 of them, are cut
// into month, day and year (4 digits take `currentYear`); any other text
// is read as typed (month before day, a two-digit year in 1930 to 2029, a
// time after the date dropped). An empty text is no date.
DateEntry ReadDateEntry(const QString& typed, int currentYear);

// Reads the text of a time box (blanks around it ignored) into
// "hh:mm AM" / "hh:mm PM"; nullopt when it is no time. Without AM or PM,
// 3 or 4 digits are hours and minutes (730, 0845) and a number alone is an
// hour; hours 7 to 11 are the morning, 12 and 1 to 6 the afternoon, and
// 13 to 23 are read on the 24-hour clock.
std::optional<QString> ReadTimeEntry(const QString& typed);

// A text that is not empty and shorter than `width`, trimmed and padded on
// the left with zeros to `width` characters (a text of blanks gives zeros);
// any other text as it is. The length is counted before trimming.
QString ZeroPad(const QString& text, int width);

// The section field's stored form: zero-padded to 2, upper case, trailing
// blanks removed. An empty text, or exactly two blanks, stays as it is.
QString SectionText(const QString& text);

}  // namespace orv
