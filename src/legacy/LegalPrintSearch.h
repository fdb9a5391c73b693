#pragma once
// The Legal search of the older print command: the legal descriptions of a
// township, each with a grantor of its document, into the result grid
// GridLegal (17 columns, one page of rows), with the first grantee of each
// listed document. When the Legal box holds quarter-quarter names, a row is
// listed only when its legal text passes the box's names.
#include "legacy/LocatePrintCommand.h"

namespace orv::legacy {

// GridLegal's headings (column 0 first) and widths in twips.
extern const QStringList kLegalGridHeadings;
extern const QList<int> kLegalGridWidths;

// The names of the Legal box: the text cut at every comma, each piece as it
// stands (blanks too); a comma at the end adds no empty name.
QStringList LegalBoxNames(const QString& textLegal);

// Whether a row's legal text passes the Legal box. An empty legal text never
// does; the box reading exactly "ALL" lets every other through. Otherwise a
// name passes when the legal text is "ALL" or holds the name anywhere, and a
// cell name ("NW4NW4") also through the larger parts that hold the cell:
// five looked for anywhere in the text, its half and quarter of the section
// only as whole entries. An empty name passes every legal text.
bool LegalRowListed(const QString& legal, const QString& textLegal);

// The Legal branch of the print command: runs on `r` after the command's
// start steps and leaves in it what the window shows and the message.
void RunLegalSearch(Database& db, const LocatePrintInput& in, LocatePrintRun& r, const LocatePrintServices& s);

}  // namespace orv::legacy
