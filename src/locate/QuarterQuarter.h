#pragma once
// The quarter-quarter filter of the Legal search: whether a location's legal
// text (a list of aliquot entries such as "NW4NW4,SE4NW4", "N2" or "ALL")
// covers one of the entries picked on the section picker.
#include <QString>
#include <QStringList>

namespace orv::locate {

// For a cell name ("NW4NW4" ... "SW4SW4"), the aliquot names whose land
// includes that cell, in the order they are tested: the first five are
// looked for anywhere in a legal text, the last three must be whole entries.
// Empty for a text that is no cell name.
QStringList CellCoverList(const QString& cellName);

// The legal text is "ALL", or holds the name anywhere (case counts).
bool LegalContains(const QString& legal, const QString& name);
// The legal text has the name as one whole entry, or is "ALL".
bool LegalHasEntry(const QString& legal, const QString& name);

// Whether a legal text covers one of the picked entries. The whole picked
// text "ALL" lets every legal text pass. A cell name passes by its cover
// list; a wider aliquot name (a half, a quarter, "N2NE4", "ALL" among other
// entries) passes when one of its cells passes; any other entry is looked
// for as typed. Empty entries are passed over.
bool LegalMatchesPick(const QString& legal, const QString& picked);

}  // namespace orv::locate
