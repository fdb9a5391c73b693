#pragma once
// Reading the older direct printouts by character column, as their fixed-pitch
// layouts are written.
#include <QStringList>

#include "platform/report/Page.h"

namespace orv::test {

// The job's lines as a fixed-pitch printer shows them: each text item at its
// character column (its left edge over the column width, counted from 1),
// items within 20 twips of one top on one line. Each page starts with a line
// "<page n>". A line where one item's letters land on another's ends in
// " <overlap>".
QStringList ColumnLines(const report::PageList& job, double columnWidth);
// One page's lines, without the page line.
QStringList PageColumnLines(const report::Page& page, double columnWidth);

// The text at a column (from 1) of a line, `width` characters (blanks past
// the line's end).
inline QString At(const QString& line, int column, int width) {
    return line.leftJustified(column - 1 + width).mid(column - 1, width);
}

// The first line holding `text`, or "" when none does.
QString LineWith(const QStringList& lines, const QString& text);

}  // namespace orv::test
