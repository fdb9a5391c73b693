#pragma once
// What both direct-print edit lists read for a document's block after its
// line: the parties by their order, the return-to lines and the four
// details beside them, the relations both ways, the captions of the extra
// legal fields, the location rows, and the wrapping of notes and long legal
// descriptions into lines.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/Database.h"

namespace orv::legacy {

// The return-to name and its three address lines, without trailing blanks;
// all four empty when any of them has no value or all are empty.
std::array<QString, 4> ReturnLines(const Row& doc);

// The detail beside parties row `docRow` (2 to 5): the file number, the
// consideration, the description and the received-from name, each only
// when it holds a value.
struct DocDetail {
    QString label, value;
};
std::optional<DocDetail> DetailOfRow(const Row& doc, int docRow);

// The grantor or grantee rows of a document by their order.
Rows PartyRows(Database& db, const QString& side, const QString& number);
// What a document relates to (book, page, number) and the saved documents
// that relate to it (their RBook, RPage, RNumber), by book and page.
Rows RelateToRows(Database& db, const QString& number);
Rows RelateFromRows(Database& db, const QString& number);

// The captions of the three extra legal fields: the GRIDLBL1 to GRIDLBL3
// options where they are set, else "Pin", "Geo" and "CoS".
QStringList ExtraCaptions(Database& db);
// A document's location rows by their order.
Rows LocationRows(Database& db, const QString& number);

// A text as the lines the edit lists print: its own line breaks become
// blanks; the first line holds up to 100 characters, later ones up to 101,
// cut at the last blank inside the window (which is dropped); a word longer
// than the window is cut at the window's end. Every character prints once.
QStringList WrapText(QString text);

}  // namespace orv::legacy
