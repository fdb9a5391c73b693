#pragma once
// The sub-reports of the older index book rptIndex6: what a document
// relates to (subRelateIndex: number, book, page and "T"), what relates to
// it (subRelateFromIndex: the relating number, its book and page through
// the book list subBook, and "F"), and the book-and-page list subBookIndex
// that nothing embeds. Their parent gives them their rows for each of its
// rows; the column headings of the relation lists stand in bands of no
// height, so the parent's own captions head the columns.
#include "platform/report/Report.h"
#include "reports/IndexRelations.h"

namespace orv::legacy {

// The live index books' relates-to list, with the heading mode its parent
// gives ("Edit" shows its heading band until the first row arrives).
class subRelateIndex : public subRelate {
public:
    explicit subRelateIndex(QString headingMode = {});
};

// A document's book and page, one line per row it is given.
class BookList : public report::Report {
public:
    BookList(const QString& title, int detailHeight);
};

// The book list of the relates-from list: 300-twip lines.
class subBook : public BookList {
public:
    subBook();
};

// The same list in 270-twip lines, on every document unless given rows.
class subBookIndex : public BookList {
public:
    subBookIndex();
};

// The documents that relate to a document: each relating number with its
// book and page, looked up by number as the line prints.
class subRelateFromIndex : public report::Report {
public:
    subRelateFromIndex();

protected:
    void reportStart() override;
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;
};

// The rows of the lists for one document: what it relates to, and what
// relates to it (rows of a document being entered left out; a row without
// a relating number still comes, with no book or page).
report::RowSource RelatesToIndexRows(const QString& number);
report::RowSource RelatesFromIndexRows(const QString& number);

}  // namespace orv::legacy
