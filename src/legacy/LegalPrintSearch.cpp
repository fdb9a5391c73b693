/*
 * Runs the Legal search of the older print command: it builds the township query, fills the Locate
 * result grid, asks before more than 1000 rows, and then turns one page of that result into the
 * text of GridLegal. Each listed row gains its document's first grantee through a separate
 * look-up. When the Legal box holds names, only rows whose legal text passes those names are
 * listed, using the quarter-quarter cover lists. The grid copy is written back only after its fill
 * succeeds. Counters rec2 and the count caption are updated only when the page is complete.
 */
#include "legacy/LegalPrintSearch.h"

#include <cmath>

#include "core/Helpers.h"
#include "core/RunContext.h"
#include "legacy/LocatePrintQueries.h"
#include "legacy/LocateRuns.h"
#include "locate/QuarterQuarter.h"

namespace orv::legacy {

// Seventeen headings: column 0 is a blank marker column, and columns 1 to 16 line up one to one
// with kCells below.
const QStringList kLegalGridHeadings = {
    QString(),         QStringLiteral("DOC#"), QStringLiteral("GRANTOR"), QStringLiteral("GRANTEE"),
    QStringLiteral("RecDate"), QStringLiteral("BOOK"), QStringLiteral("PAGE"), QStringLiteral("TYPE"),
    QStringLiteral("CITY"),    QStringLiteral("SUBDIV"), QStringLiteral("BLK"), QStringLiteral("LOT"),
    QStringLiteral("TWP"),     QStringLiteral("RGE"),    QStringLiteral("SEC"), QStringLiteral("LEGAL"),
    QStringLiteral("NOTES")};
// One width per heading, in the same order, so column 0 is 200 twips wide and LEGAL and NOTES are
// 3000 each.
const QList<int> kLegalGridWidths = {200, 800, 3000, 3000, 1000, 600, 500, 1000, 1500,
                                     3000, 500, 500,  600,  600,  500, 3000, 3000};

namespace {

using LocatePrintOutcome = LocatePrintRun::Outcome;

// The result columns that fill GridLegal's columns 1 to 16 (the grantee
// comes from its look-up).
const char* const kCells[] = {"DOC#", "GRANTOR", nullptr, "RecDATE", "BOOK", "PAGE", "TYPE", "CITY",
                              "SUBDIVISION", "BLOCK", "LOT", "twp", "rge", "sec", "legal", "legallong"};

// How many rows a fill reads: the page size box's leading number, whole.
qsizetype pageRows(const QString& nextRecs) {
    // The negated test also catches NaN. For example, "200" reads 200 rows, "12.7" reads 12, and
    // "0" or text with no leading number reads none.
    const double n = Val(nextRecs);
    if (!(n >= 1)) return 0;
    // The floor is capped at 1e9 so a huge page size still converts to a whole count.
    return qsizetype(std::min(std::floor(n), 1e9));
}

}  // namespace

QStringList LegalBoxNames(const QString& textLegal) {
    // Pieces keep their blanks and empty middles: "A,,B" gives "A", "", "B".
    QStringList names = textLegal.split(QLatin1Char(','));
    // Only one trailing comma is dropped, so "NW4NW4,SE4," gives two names and "A,," gives "A" and
    // "".
    if (textLegal.endsWith(QLatin1Char(','))) names.removeLast();
    return names;
}

bool LegalRowListed(const QString& legal, const QString& textLegal) {
    if (legal.isEmpty()) return false;
    if (textLegal == QLatin1String("ALL")) return true;
    for (const QString& name : LegalBoxNames(textLegal)) {
        const QStringList cover = locate::CellCoverList(name);
        // The first five cover entries may match anywhere in the legal text; later ones must be
        // whole entries.
        for (qsizetype i = 0; i < cover.size(); ++i)
            if (i < 5 ? locate::LegalContains(legal, cover[i]) : locate::LegalHasEntry(legal, cover[i])) return true;
        // The name itself is tried after its cover list, so a name with no cover entries still
        // passes on a plain match.
        if (locate::LegalContains(legal, name)) return true;
    }
    return false;
}

void RunLegalSearch(Database& db, const LocatePrintInput& in, LocatePrintRun& r, const LocatePrintServices& s) {
    LocatePrintView& v = r.view;
    // A refusal only sets the outcome, message and focus; the grids stay as they were.
    const QueryOrRefusal made = LegalQuery(in);
    if (const auto* no = std::get_if<QueryRefusal>(&made)) {
        r.outcome = no->outcome;
        r.message = Warning(no->message);
        r.focus = no->focus;
        return;
    }
    const PrintQuery& q = std::get<PrintQuery>(made);

    // DataImage opens the result; its bound grid shows it.
    ResultGrid result = v.locate.grid;
    // The fill works on a copy, so a refused query leaves the window's grid untouched.
    try {
        result.fill(db, q.sql, q.params, {{QStringLiteral("RecDATE"), CellForm::Date}});
    } catch (const DbError& e) {
        r.outcome = LocatePrintOutcome::Failed;
        r.message = Warning(e.description());
        return;
    }
    v.locate.grid = result;
    const qint64 count = result.rowCount();
    if (count == 0) {
        r.outcome = LocatePrintOutcome::NoRecords;
        r.message = Warning(kNoRecordsText);
        return;
    }
    // For example, 1500 rows ask first; No sets the outcome to Declined and stops before any page
    // is built.
    if (count > 1000 &&
        !GoOnWithLarge(r, s, QStringLiteral("There are  %1 records found for this search, continue?").arg(count)))
        return;
    // A page size larger than the whole result hides the Next controls: "200" over 150 rows leaves
    // nothing for a next page.
    if (Val(in.nextRecs) > double(count)) v.nextVisible = false;

    // One page of rows, each listed with its document's first grantee.
    const bool filtered = !in.textLegal.isEmpty();
    // Both look-ups take one grantee; the filtered one prefers the lowest Sort value before
    // falling back to rowid order.
    const QString lookup = filtered
                               ? QStringLiteral("SELECT Name FROM grantee WHERE RNumber = ? ORDER BY Sort, rowid LIMIT 1")
                               : QStringLiteral("SELECT Name FROM grantee WHERE RNumber = ? ORDER BY rowid LIMIT 1");
    locate::GridText rows{kLegalGridHeadings};
    // Rows skipped by the Legal filter still count toward the page, so a filtered page can list
    // fewer rows than the page size.
    const qsizetype read = std::min<qsizetype>(pageRows(in.nextRecs), result.rowCount());
    try {
        for (qsizetype row = 0; row < read; ++row) {
            if (filtered && !LegalRowListed(result.value(row, QStringLiteral("legal")), in.textLegal)) continue;
            const QString number = result.value(row, QStringLiteral("DOC#"));
            QStringList cells{QString()};
            for (const char* column : kCells) {
                if (column) {
                    cells << result.value(row, QLatin1String(column));
                    continue;
                }
                // The null slot in kCells is where the grantee goes, so one look-up runs per
                // listed row, inside the same try as the loop.
                const Row grantee = db.first(lookup, {number});
                cells << (grantee.isEmpty() ? QString() : text(grantee, QStringLiteral("Name")));
            }
            rows << cells;
        }
    } catch (const DbError& e) {
        // No grid of part of a page: the grid keeps its headings alone.
        v.legalGrid = {locate::GridText{kLegalGridHeadings}, kLegalGridWidths, v.legalGrid.fixedRows, false};
        v.locate.countCaption.clear();
        r.outcome = LocatePrintOutcome::Failed;
        r.message = Warning(e.description());
        return;
    }
    // Row 0 is the heading row, so it is not counted.
    const qsizetype listed = rows.size() - 1;
    // rec2 accumulates across pages: "0" plus 37 listed rows gives "37".
    v.rec2 = NumberText(Val(v.rec2) + double(listed));
    // When filtered, the query's count includes rows that were not listed, so no count is shown.
    v.locate.countCaption = filtered ? QString() : QString::number(count);
    v.locate.frameVisible = false;
    v.locate.grid.visible = false;
    // The Locate frame and its grid are hidden, and GridLegal is shown with the heading row fixed.
    v.legalGrid = {rows, kLegalGridWidths, 1, true};
    r.outcome = LocatePrintOutcome::GridFilled;
}

}  // namespace orv::legacy
