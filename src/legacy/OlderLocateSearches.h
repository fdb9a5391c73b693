#pragma once
// The Locate window's earlier searches into its older result grid, kept for
// reference and reached by no window: by grantor name, by grantee name or
// from a document number onward; the same narrowed by a record-date range,
// and by record date; the list of party names; the search by book and page.
// Each takes the window's boxes and what the window shows, the search options
// that the window no longer has controls for, and returns what it shows
// afterwards. Every message box goes through `show` (a question's answer
// comes back from it); the run keeps the last one.
//
// Every value is bound; only rows of saved documents are found. A date box
// that holds no date, a row limit that is no whole number or a query that
// the database refuses ends the search with a message naming the failure,
// the grid and the count label emptied.
#include <QString>
#include <cstdint>

#include "legacy/LocateRuns.h"

namespace orv::legacy {

// The search options of the earlier window: which search runs.
struct SearchOptions {
    bool grantor = false;
    bool grantee = false;
    bool number = false;
    bool recordDate = false;
};

// Grantor search (the grantor option), then the grantee search (the grantee
// option) or else the search from a document number (the number option).
// The grantor search's name range runs from the first letter to the name of
// the first row shown (the typed Grantor name while no grantor is shown); a
// missing name asks "Please enter a Start Name?" and ends the procedure.
// "Show Detail" (Check1) joins the other side; its number search lists every
// grantor, grantee and location row of each document.
SearchRun SearchByNameOrNumber(Database& db, const LocateBoxes& boxes, const SearchOptions& options, LocateView view,
                               const ShowMessage& show = {});

// The first option set (grantor, grantee, number, record date) chooses one
// search, narrowed by the Instrument box and the record dates. The name
// searches list every party row of their side from the Grantor box's name to
// that name followed by "Z", each with the first party of the other side, the
// document and its location rows; the number search takes the Grantor box's
// leading number and the hundred after it; the record-date search needs a
// start date.
SearchRun SearchByNameAndDate(Database& db, const LocateBoxes& boxes, const SearchOptions& options, LocateView view,
                              const ShowMessage& show = {});
// Its twin, the same steps.
inline SearchRun SearchByNameAndDate2(Database& db, const LocateBoxes& boxes, const SearchOptions& options,
                                      LocateView view, const ShowMessage& show = {}) {
    return SearchByNameAndDate(db, boxes, options, std::move(view), show);
}

// The document numbers that the number search of SearchByNameAndDate takes
// from a text: its leading number and that number plus 100, each rounded to
// a whole number (a half to the even neighbour); a bound past the 32-bit
// range is 0.
struct NumberBounds {
    std::int32_t low = 0;
    std::int32_t high = 0;
};
NumberBounds DocNumberBounds(const QString& text);

// The party names of both sides from `startName` (the start-name field the
// window lacks; trimmed) to that name followed by "Z", of the Instrument box's
// type when one is chosen, once per name, kind and number. The grid stays
// hidden; the count label tells what was found.
SearchRun ListNames(Database& db, const LocateBoxes& boxes, const QString& startName, LocateView view,
                    const ShowMessage& show = {});

// The documents of the Book box's book, narrowed by the Page box and the
// Instrument box.
SearchRun SearchBookPage(Database& db, const LocateBoxes& boxes, LocateView view, const ShowMessage& show = {});

}  // namespace orv::legacy
