/*
 * Runs the Locate window's older name searches against the grantor and grantee tables and lays out
 * the result grid. Go_Click and Forward_Click both end in nameSearch, which unions a bounded slice
 * of each party table and hands the filled grid to showNames; Forward differs only in taking its
 * start name from the last row shown. GrantorSearch builds its own query and layout. Every path
 * takes the view by value and returns it in a SearchRun, with failures going through failed so no
 * earlier rows survive.
 */
#include "legacy/OlderNameSearches.h"

#include <cmath>

#include "core/Helpers.h"
#include "core/RunContext.h"
#include "legacy/BoxDates.h"
#include "legacy/LocateRuns.h"
#include "reports/LienSearch.h"

namespace orv::legacy {

namespace {

const QColor kBlack(0, 0, 0);

// A search that cannot run or that the database refused: the message, an
// empty grid and an empty count label, never the rows of an earlier search.
SearchRun failed(LocateView view, const QString& why) { return FailedRun(std::move(view), why, {}); }

// A row limit: a whole number of rows, at least one.
std::optional<qint64> wholeRows(double v) {
    // The default "200" halves to 100 rows per table. "201" halves to 100.5 and "1" to 0.5, and
    // both are rejected, as are infinities, NaN and values past 1e12, which keeps the qint64
    // conversion in range.
    if (!std::isfinite(v) || v < 1 || v != std::floor(v) || v > 1e12) return std::nullopt;
    return qint64(v);
}

// ---- Column presets and the name search's layout ---------------------------

// The merge columns of a "Show Detail" preset; none for another value.
void presetMerging(ResultGrid& g, int showDetail) {
    if (showDetail == 0) g.setMergeCols(1, 6);
    else if (showDetail == 1) g.setMergeCols(1, 7);
}

// "Show Detail" chooses a preset before the search kind is chosen; any other
// value applies none.
void applyPreset(ResultGrid& g, int showDetail) {
    // After a name search runs, showNames overwrites these widths with kNameLayout. The preset
    // widths remain only when the run stops for a missing name.
    if (showDetail != 0 && showDetail != 1) return;
    g.setColWidths(showDetail == 0 ? QList<int>{200, 800, 3000, 1000, 800, 800, 2000}
                                   : QList<int>{200, 800, 3000, 3000, 1000, 800, 800, 2000});
    g.setMergeCells(3);
    presetMerging(g, showDetail);
}

const QList<int> kNameLayout = {200, 800, 3000, 800, 1000, 800, 800, 2000};
const QStringList kNameHeadings = {QStringLiteral("NUMBER"), QStringLiteral("NAME"), QStringLiteral("KIND"),
                                   QStringLiteral("RecDATE"), QStringLiteral("BOOK"), QStringLiteral("PAGE"),
                                   QStringLiteral("TYPE")};

// The headings over the result's seven columns.
void nameHeadings(ResultGrid& g) {
    for (int c = 0; c < int(kNameHeadings.size()); ++c) g.setCaption(c + 1, kNameHeadings[c]);
}

// The grid and label after a name search's result (also an empty one).
SearchRun showNames(LocateView view, int showDetail, const QString& noRecords) {
    ResultGrid& g = view.grid;
    g.setMergeCells(3);
    presetMerging(g, showDetail);
    g.setColWidths(kNameLayout);
    SearchRun r;
    // An empty result is not a failure: the outcome becomes NoRecords with a warning, but the grid
    // stays visible and the label is still set from the count.
    if (g.rowCount() == 0) {
        r.outcome = SearchRun::Outcome::NoRecords;
        r.message = Warning(noRecords);
    }
    view.countCaption = RecordsCaption(g.rowCount());
    nameHeadings(g);
    r.view = std::move(view);
    return r;
}

// Shows the criteria frame and hides the grid so the missing name can be typed, and points the
// focus at StartName.
SearchRun nameRequired(LocateView view, Message m) {
    view.frameVisible = true;
    view.grid.visible = false;
    SearchRun r;
    r.outcome = SearchRun::Outcome::NameRequired;
    r.view = std::move(view);
    r.message = std::move(m);
    r.focus = QStringLiteral("StartName");
    return r;
}

// The name search of the Go and Forward buttons, from `start`.
SearchRun nameSearch(Database& db, const LocateBoxes& b, const QString& start, LocateView view) {
    view.grid.visible = true;
    view.grid.foreColor = kBlack;
    const BoxDateRange dates = ReadBoxDates(b.startDate, b.endDate, b.today);
    if (dates.problem) return failed(std::move(view), *dates.problem);
    const std::optional<qint64> perTable = wholeRows(Val(b.topRecords) / 2);
    if (!perTable)
        return failed(std::move(view),
                      QStringLiteral("The row limit \"%1\" gives no whole number of rows for each table.").arg(b.topRecords));

    // Each table's first rows in name order, then the two together.
    QString sql;
    Params params;
    // Parameters are appended in the order their placeholders appear in the SQL: each subquery's
    // WHERE values, then its LIMIT. Reordering either the text or the list would bind values to
    // the wrong placeholders.
    for (const char* table : {"grantor", "grantee"}) {
        Where w;
        w.add(QStringLiteral("a.Name >= ? AND a.Name <= ?"), {BoxValue(start), NameRangeEnd(start)});
        if (!b.instrument.isEmpty()) w.add(QStringLiteral("a.Type = ?"), {b.instrument});
        AddDates(w, QStringLiteral("a.RecDate"), dates);
        w.add(SavedDocument(QStringLiteral("a")), {});
        // UNION, not UNION ALL, so a row identical in all seven columns appears once. Each ORDER
        // BY with LIMIT is wrapped in SELECT * so that each table keeps its own first rows.
        if (!sql.isEmpty()) sql += QStringLiteral(" UNION ");
        sql += QStringLiteral("SELECT * FROM (SELECT a.RNumber AS rnumber, a.Name AS name, a.Kind AS kind, "
                              "a.RecDate AS recdate, a.RBook AS rbook, a.RPage AS rpage, a.Type AS type "
                              "FROM %1 a WHERE %2 ORDER BY a.Name, a.RNumber, a.rowid LIMIT ?)")
                   .arg(QLatin1String(table), w.text());
        params << w.params << *perTable;
    }
    // Names sort ascending across both tables and, within a name, kind descending; the remaining
    // keys only break ties.
    sql += QStringLiteral(" ORDER BY name, kind DESC, rnumber, recdate, rbook, rpage, type");
    try {
        view.grid.fill(db, sql, params, {{QStringLiteral("recdate"), CellForm::Date}});
    } catch (const DbError& e) {
        return failed(std::move(view), e.description());
    }
    return showNames(std::move(view), b.showDetail, kNoRecordsText);
}

// The wait cursor of one run, off again however the run ends.
class Hourglass {
public:
    // Holds a reference to the caller's function. An empty function makes both calls do nothing.
    explicit Hourglass(const std::function<void(bool)>& set) : set_(set) {
        if (set_) set_(true);
    }
    ~Hourglass() {
        if (set_) set_(false);
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    const std::function<void(bool)>& set_;
};

}  // namespace

SearchRun Go_Click(Database& db, const LocateBoxes& b, LocateView view, const std::function<void(bool)>& hourglass) {
    view.menuLocateEnabled = true;
    // Created after menuLocateEnabled is set. Its destructor turns the cursor off on each return
    // below, the missing-name and failure paths included.
    Hourglass wait(hourglass);
    view.frameVisible = false;
    view.grid.visible = true;
    // The preset is applied before the name check, so even a run stopped for a missing name
    // changes the grid's widths and merging.
    applyPreset(view.grid, b.showDetail);
    if (b.startName.isEmpty()) return nameRequired(std::move(view), Warning(kStartingNameText));
    return nameSearch(db, b, b.startName, std::move(view));
}

SearchRun Forward_Click(Database& db, const LocateBoxes& b, LocateView view) {
    view.frameVisible = false;
    view.grid.visible = true;
    applyPreset(view.grid, b.showDetail);
    if (b.startName.isEmpty()) return nameRequired(std::move(view), Warning(kStartingNameText));
    QString start = b.startName.trimmed();
    const ResultGrid& shown = view.grid;
    bool hasName = false;
    // A shown result counts only if it has a NAME column, matched case-insensitively. The grantor
    // search's GRANTOR and GRANTEE columns leave Forward on the typed name.
    for (const QString& f : shown.fields()) hasName = hasName || f.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0;
    if (hasName) {
        // An empty result has no last row to go on from.
        if (shown.rowCount() == 0) return showNames(std::move(view), b.showDetail, kNoRecordsText);
        // Because the range's lower bound is inclusive, rows with this last name are fetched again
        // at the top of the next page.
        start = shown.value(shown.rowCount() - 1, QStringLiteral("NAME"));
    }
    return nameSearch(db, b, start, std::move(view));
}

SearchRun GrantorSearch(Database& db, const LocateBoxes& b, LocateView view) {
    view.frameVisible = false;
    view.grid.visible = true;
    // Unlike Go, the missing name is asked as an OK/Cancel question titled with the program name;
    // the answer is not read here.
    if (b.startName.isEmpty()) {
        Message m;
        m.title = kAppTitle;
        m.text = kStartNameQuestion;
        m.buttons = MsgButtons::OKCancel;
        return nameRequired(std::move(view), m);
    }
    ResultGrid& g = view.grid;
    g.fixedRows = 1;
    g.foreColor = kLightBlue;

    const BoxDateRange dates = ReadBoxDates(b.startDate, b.endDate, b.today);
    if (dates.problem) return failed(std::move(view), *dates.problem);
    const std::optional<qint64> limit = RowLimit(b.topRecords);
    if (!limit) return failed(std::move(view), QStringLiteral("The row limit \"%1\" is not a whole number.").arg(b.topRecords));
    if (b.showDetail != 0 && b.showDetail != 1)
        return failed(std::move(view),
                      QStringLiteral("The grantor search has no query for a \"Show Detail\" value of %1.").arg(b.showDetail));
    const bool detail = b.showDetail == 1;

    Where w;
    // The lower bound is the typed name itself, so that the name is found.
    w.add(QStringLiteral("g.Name >= ? AND g.Name <= ?"), {b.startName, NameRangeEnd(b.startName)});
    AddDates(w, QStringLiteral("g.RecDate"), dates);
    const std::pair<const QString*, const char*> pieces[] = {
        {&b.instrument, "g.Type = ?"}, {&b.startDoc, "g.RNumber >= ?"}, {&b.endDoc, "g.RNumber <= ?"},
        {&b.book, "g.RBook >= ?"},     {&b.page, "g.RPage >= ?"},       {&b.bookEnd, "g.RBook <= ?"},
        {&b.pageEnd, "g.RPage <= ?"}};
    // Each filled box adds its bound as typed, with no trimming or conversion. With every box
    // empty, only the name range, the dates and the saved-document test remain.
    for (const auto& [box, sql] : pieces)
        if (!box->isEmpty()) w.add(QLatin1String(sql), {*box});
    // The grantee bounds go in only with the join, since alias e exists only in the detail query.
    // On the LEFT JOIN, a grantee bound also drops grantor rows without a grantee, because a NULL
    // name fails the comparison.
    if (detail) {
        if (!b.granteeStart.isEmpty()) w.add(QStringLiteral("e.Name >= ?"), {b.granteeStart});
        if (!b.granteeEnd.isEmpty()) w.add(QStringLiteral("e.Name <= ?"), {b.granteeEnd});
    }
    w.add(SavedDocument(QStringLiteral("g")), {});
    const QString sql =
        detail ? QStringLiteral("SELECT g.Name AS GRANTOR, e.Name AS GRANTEE, g.RNumber AS \"DOC#\", g.Type AS TYPE, "
                                "g.RecDate AS RecDATE, g.RBook AS BOOK, g.RPage AS PAGE "
                                "FROM grantor g LEFT JOIN grantee e ON g.RNumber = e.RNumber WHERE %1 "
                                "ORDER BY g.Name, g.RNumber, g.rowid, e.Sort, e.rowid LIMIT ?")
               : QStringLiteral("SELECT g.Name AS GRANTOR, g.RNumber AS \"DOC #\", g.RBook AS BOOK, g.RPage AS PAGE, "
                                "g.RecDate AS RecDATE, g.Type AS TYPE FROM grantor g WHERE %1 "
                                "ORDER BY g.Name, g.RNumber, g.rowid LIMIT ?");
    try {
        g.fill(db, sql.arg(w.text()), w.params + Params{*limit}, {{QStringLiteral("RecDATE"), CellForm::Date}});
    } catch (const DbError& e) {
        return failed(std::move(view), e.description());
    }
    SearchRun r;
    if (g.rowCount() == 0) {
        r.outcome = SearchRun::Outcome::NoRecords;
        r.message = Warning(kNoRecordsText + QLatin1Char('.'));
    }
    view.countCaption = RecordsCaption(g.rowCount());
    g.setMergeCells(3);
    g.setMergeCols(1, 13);
    g.setColWidths({200, 3000, 3000, 800, 1000, 1000, 1000, 1000, 500, 500, 500, 500, 400, 3000});
    r.view = std::move(view);
    return r;
}

}  // namespace orv::legacy
