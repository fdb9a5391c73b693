#include "legacy/OlderLocateSearches.h"

#include <cmath>
#include <limits>

#include "core/Helpers.h"
#include "core/RunContext.h"
#include "legacy/BoxDates.h"
#include "reports/LienSearch.h"

namespace orv::legacy {

namespace {

using SearchOutcome = SearchRun::Outcome;

const QString kEnterStartName = QStringLiteral("Do you want to Enter a Start Name?");
const QString kStartDateMissing = QStringLiteral("Please Enter a Start Date!");
const QString kStartNameMissing = QStringLiteral("Please Enter a Start Name!");
const QString kBookMissing = QStringLiteral("Please Enter a Book!");

// Every recording date of these results is shown in the short date form.
const CellForms kDateCells = {{QStringLiteral("RecDate"), CellForm::Date}};

// The location columns and their order, shared by the detailed searches.
const QString kLocationColumns = QStringLiteral(
    "l.City AS CITY, l.Subdivision AS SubDiv, l.Block AS BLK, l.Lot AS LOT, l.Twp AS TWP, l.Rge AS RGE, "
    "l.Sec AS SEC, l.Legal AS LEGAL");
const QString kLocationOrder =
    QStringLiteral("l.City, l.Subdivision, l.Block, l.Lot, l.Twp, l.Rge, l.Sec");

// Column widths in twips, from column 0.
const QList<int> kNameWidths = {200, 3000, 3000, 800, 1000, 1000};
const QList<int> kDetailWidths = {200, 3000, 3000, 800, 1000, 1000, 1000, 1000, 500, 500, 500, 500, 400, 3000};
const QList<int> kNumberWidths = {200, 800, 3000, 3000, 1000, 1500, 1500, 1500, 400, 400, 500, 500, 500, 3000};
const QList<int> kRecDateWidths = {200, 1000, 3000, 3000, 800, 1500, 1500, 1500, 400, 400, 500, 500, 500, 3000};
const QList<int> kNameListWidths = {200, 3000, 1000, 800};
const QList<int> kBookPageWidths = {200, 1000, 600, 800, 1200, 800, 3000, 3000};

SearchRun startWith(LocateView view) {
    SearchRun r;
    r.view = std::move(view);
    return r;
}

// Runs the query into the grid; a refusal ends the search (false).
bool fillGrid(Database& db, SearchRun& r, const QString& sql, const Params& params, const ShowMessage& show) {
    try {
        r.view.grid.fill(db, sql, params, kDateCells);
        return true;
    } catch (const DbError& e) {
        r = FailedRun(std::move(r.view), e.description(), show);
        return false;
    }
}

// After the query: the warning when nothing was found, then the count label.
void report(SearchRun& r, const QString& noRecords, const ShowMessage& show) {
    if (r.view.grid.rowCount() == 0) {
        r.outcome = SearchOutcome::NoRecords;
        Tell(r.message, show, Warning(noRecords));
    } else {
        r.outcome = SearchOutcome::Shown;
    }
    r.view.countCaption = RecordsCaption(r.view.grid.rowCount());
}

// A box that must be filled is empty: its message and the focus in it.
SearchRun boxRequired(SearchRun r, SearchOutcome outcome, const QString& text, const QString& focus,
                      const ShowMessage& show) {
    r.outcome = outcome;
    Tell(r.message, show, Warning(text));
    r.focus = focus;
    return r;
}

QString whereText(const Where& w) { return w.isEmpty() ? QStringLiteral("1") : w.text(); }

// What stops a search before its query: a date box that holds no date or,
// for a query limited by the hidden row limit, a limit that is no whole number.
std::optional<QString> problemOf(const BoxDateRange& dates, const LocateBoxes& b, bool limited) {
    if (dates.problem) return dates.problem;
    if (limited && !RowLimit(b.topRecords))
        return QStringLiteral("The row limit \"%1\" is not a whole number.").arg(b.topRecords);
    return std::nullopt;
}

// ---- Searches by name or from a number ------------------------------------

// A name missing: the criteria shown, the grid hidden, the question (its
// answer is not used) and the focus in the Grantor box.
SearchRun startNameMissing(SearchRun r, const ShowMessage& show) {
    r.view.frameVisible = true;
    r.view.grid.visible = false;
    r.outcome = SearchOutcome::NameRequired;
    Tell(r.message, show, Question(kStartNameQuestion, MsgButtons::OKCancel));
    r.focus = QStringLiteral("StartName");
    return r;
}

// The grid before a name search: the caption row and one row, the colour.
void prepareNameGrid(ResultGrid& g, const QColor& color) {
    g.setRows(2);
    g.fixedRows = 1;
    g.foreColor = color;
}

// The dates, the type and the number bounds on a party table's rows.
void addPartyPieces(Where& w, const QString& alias, const LocateBoxes& b, const BoxDateRange& dates) {
    AddDates(w, alias + QStringLiteral(".RecDate"), dates);
    if (!b.instrument.isEmpty()) w.add(alias + QStringLiteral(".Type = ?"), {b.instrument});
    if (!b.startDoc.isEmpty()) w.add(alias + QStringLiteral(".RNumber >= ?"), {b.startDoc});
    if (!b.endDoc.isEmpty()) w.add(alias + QStringLiteral(".RNumber <= ?"), {b.endDoc});
    w.add(SavedDocument(alias));
}

// The number and date searches' grid: fifteen columns and their widths, set
// before the query; after it the widths again (a refill starts the columns
// afresh) and merging of columns 1 to 5.
void prepareWideGrid(ResultGrid& g, const QList<int>& widths) {
    g.setCols(15);
    g.setColWidths(widths);
}
void wideLayout(ResultGrid& g, const QList<int>& widths) {
    g.setColWidths(widths);
    g.setMergeCells(3);
    g.setMergeCols(1, 5);
}

// The grid's layout after a name search.
void nameLayout(ResultGrid& g, int lastMerged, const QList<int>& widths) {
    g.setMergeCells(3);
    g.setMergeCols(1, lastMerged);
    g.setColWidths(widths);
}

SearchRun grantorByName(Database& db, const LocateBoxes& b, SearchRun r, const ShowMessage& show) {
    if (b.startName.isEmpty()) return startNameMissing(std::move(r), show);
    ResultGrid& g = r.view.grid;
    // The name range: from the first letter of the first grantor shown to
    // that name; the typed name while no grantor is shown.
    QString upper = b.startName;
    QString lower = QStringLiteral("");
    if (g.fields().contains(QStringLiteral("grantor"), Qt::CaseInsensitive) && g.rowCount() > 0) {
        const QString first = g.value(0, QStringLiteral("grantor"));
        if (!first.isEmpty()) {
            upper = first;
            lower = first.left(1);
        }
    }
    prepareNameGrid(g, kLightBlue);

    const BoxDateRange dates = ReadBoxDates(b.startDate, b.endDate, b.today);
    const bool detail = b.showDetail != 0;
    if (const auto problem = problemOf(dates, b, !detail)) return FailedRun(std::move(r.view), *problem, show);

    Where w;
    w.add(QStringLiteral("g.Name <= ?"), {upper + QLatin1Char(' ')});
    w.add(QStringLiteral("g.Name >= ?"), {lower});
    addPartyPieces(w, QStringLiteral("g"), b, dates);
    // The grantee bounds: the grantee shown beside each grantor, or without
    // the detail any grantee of the grantor's document.
    Where grantees;
    if (!b.granteeStart.isEmpty()) grantees.add(QStringLiteral("e.Name >= ?"), {b.granteeStart});
    if (!b.granteeEnd.isEmpty()) grantees.add(QStringLiteral("e.Name <= ?"), {b.granteeEnd});
    if (!grantees.isEmpty()) {
        if (detail) w.add(grantees.text(), grantees.params);
        else
            w.add(QStringLiteral("EXISTS (SELECT 1 FROM grantee e WHERE e.RNumber = g.RNumber AND %1)").arg(grantees.text()),
                  grantees.params);
    }

    const QString sql =
        detail ? QStringLiteral("SELECT g.Name AS GRANTOR, e.Name AS GRANTEE, g.RNumber AS \"DOC #\", "
                                "g.RecDate AS RecDATE, g.Type AS TYPE "
                                "FROM grantor g LEFT JOIN grantee e ON e.RNumber = g.RNumber AND e.Sort = 1 "
                                "WHERE %1 ORDER BY g.Name, g.RNumber, g.rowid, e.rowid LIMIT 20")
               : QStringLiteral("SELECT g.Name AS GRANTOR, g.RNumber AS \"DOC #\", g.RBook AS BOOK, g.RPage AS PAGE, "
                                "g.RecDate AS RecDATE, g.Type AS TYPE FROM grantor g "
                                "WHERE %1 ORDER BY g.Name, g.RNumber, g.rowid LIMIT ?");
    Params params = w.params;
    if (!detail) params << *RowLimit(b.topRecords);
    if (!fillGrid(db, r, sql.arg(w.text()), params, show)) return r;
    report(r, kNoRecordsStop, show);
    nameLayout(r.view.grid, 5, kNameWidths);
    return r;
}

SearchRun granteeByName(Database& db, const LocateBoxes& b, SearchRun r, const ShowMessage& show) {
    if (b.granteeStart.isEmpty()) return startNameMissing(std::move(r), show);
    ResultGrid& g = r.view.grid;
    prepareNameGrid(g, kDarkBlue);

    const BoxDateRange dates = ReadBoxDates(b.startDate, b.endDate, b.today);
    if (const auto problem = problemOf(dates, b, true)) return FailedRun(std::move(r.view), *problem, show);
    const bool detail = b.showDetail != 0;
    const QString upper = NameRangeEnd(b.granteeStart);

    Where w;
    // From the typed name itself, so that the name is found.
    w.add(QStringLiteral("e.Name >= ?"), {b.granteeStart});
    w.add(QStringLiteral("e.Name <= ?"), {upper});
    // With the hidden end box filled the grantor names end where the
    // grantee names end.
    if (!b.grantorEnd.isEmpty()) {
        if (detail) w.add(QStringLiteral("g.Name <= ?"), {upper});
        else w.add(QStringLiteral("EXISTS (SELECT 1 FROM grantor g WHERE g.RNumber = e.RNumber AND g.Name <= ?)"), {upper});
    }
    addPartyPieces(w, QStringLiteral("e"), b, dates);

    const QString sql =
        detail ? QStringLiteral("SELECT e.Name AS GRANTEE, g.Name AS GRANTOR, e.RNumber AS \"DOC#\", e.Type AS TYPE, "
                                "e.RecDate AS RecDATE, e.RBook AS BOOK, e.RPage AS PAGE "
                                "FROM grantee e LEFT JOIN grantor g ON g.RNumber = e.RNumber "
                                "WHERE %1 ORDER BY e.Name, e.RNumber, e.rowid, g.Sort, g.rowid LIMIT ?")
               : QStringLiteral("SELECT e.Name AS GRANTEE, e.RNumber AS \"DOC #\", e.RBook AS BOOK, e.RPage AS PAGE, "
                                "e.RecDate AS RecDATE, e.Type AS TYPE FROM grantee e "
                                "WHERE %1 ORDER BY e.Name, e.RNumber, e.rowid LIMIT ?");
    if (!fillGrid(db, r, sql.arg(w.text()), w.params + Params{*RowLimit(b.topRecords)}, show)) return r;
    report(r, kNoRecordsStop, show);
    nameLayout(r.view.grid, 13, kDetailWidths);
    return r;
}

SearchRun fromNumber(Database& db, const LocateBoxes& b, SearchRun r, const ShowMessage& show) {
    r.view.grid.foreColor = kRed;
    prepareWideGrid(r.view.grid, kNumberWidths);

    const BoxDateRange dates = ReadBoxDates(b.startDate, b.endDate, b.today);
    const bool detail = b.showDetail != 0;
    if (const auto problem = problemOf(dates, b, !detail)) return FailedRun(std::move(r.view), *problem, show);

    Where w;
    w.add(QStringLiteral("g.RNumber >= ?"), {BoxValue(b.startDoc)});
    AddDates(w, QStringLiteral("g.RecDate"), dates);
    if (!b.instrument.isEmpty()) w.add(QStringLiteral("g.Type = ?"), {b.instrument});

    QString sql;
    Params params = w.params;
    if (detail) {
        // Every grantor, grantee and location row of each document.
        sql = QStringLiteral("SELECT d.RNumber AS \"Doc #\", g.Name AS GRANTOR, e.Name AS GRANTEE, d.RecDate AS RecDate, "
                             "d.Type AS TYPE, %1 FROM document d "
                             "LEFT JOIN grantor g ON g.RNumber = d.RNumber "
                             "LEFT JOIN grantee e ON e.RNumber = g.RNumber "
                             "LEFT JOIN location l ON l.RNumber = e.RNumber "
                             "WHERE %2 ORDER BY d.RNumber, g.Name, d.rowid, g.rowid, e.Sort, e.rowid, l.Sort, l.rowid")
                  .arg(kLocationColumns, w.text());
    } else {
        w.add(SavedDocument(QStringLiteral("g")));
        sql = QStringLiteral("SELECT g.RNumber AS \"DOC#\", g.Name AS GRANTOR, g.RBook AS BOOK, g.RPage AS PAGE, "
                             "g.RecDate AS RecDATE, g.Type AS TYPE FROM grantor g "
                             "WHERE %1 ORDER BY g.RNumber, g.rowid LIMIT ?")
                  .arg(w.text());
        params = w.params;
        params << *RowLimit(b.topRecords);
    }
    if (!fillGrid(db, r, sql, params, show)) return r;
    report(r, kNoRecordsText, show);
    wideLayout(r.view.grid, kNumberWidths);
    return r;
}

// ---- Searches narrowed by record dates -------------------------------------

struct Side {
    const char* party;   // the side searched
    const char* other;
    const char* partyCaption;
    const char* otherCaption;
    QColor color;
    bool datesAloneWithType;   // both dates without a name list by the dates, also with a type
};
const Side kGrantorSide{"grantor", "grantee", "GRANTOR", "GRANTEE", kLightBlue, false};
const Side kGranteeSide{"grantee", "grantor", "GRANTEE", "GRANTOR", kDarkBlue, true};

bool bothDates(const LocateBoxes& b) { return !b.startDate.isEmpty() && !b.endDate.isEmpty(); }

SearchRun datedByName(Database& db, const LocateBoxes& b, const Side& side, SearchRun r, const ShowMessage& show) {
    prepareNameGrid(r.view.grid, side.color);
    if (b.startName.isEmpty() &&
        Tell(r.message, show, Question(kEnterStartName, MsgButtons::YesNo)) == MsgResult::Yes) {
        r.outcome = SearchOutcome::NameRequired;
        r.focus = QStringLiteral("StartName");
        return r;
    }
    const BoxDateRange dates = ReadBoxDates(b.startDate, b.endDate, b.today);
    if (dates.problem) return FailedRun(std::move(r.view), *dates.problem, show);

    // Both dates without a name list by the dates alone (the grantor side
    // only without a type).
    const bool byDatesAlone = b.startName.isEmpty() && bothDates(b) && (side.datesAloneWithType || b.instrument.isEmpty());
    Where w;
    if (!byDatesAlone)
        w.add(QStringLiteral("p.Name >= ? AND p.Name < ?"), {BoxValue(b.startName), NameRangeEnd(b.startName)});
    AddDates(w, QStringLiteral("d.RecDate"), dates);
    if (!b.instrument.isEmpty()) w.add(QStringLiteral("d.Type = ?"), {b.instrument});
    w.add(SavedDocument(QStringLiteral("p")));

    // Each party row with the first party of the other side, through it the
    // document and one row per location row.
    const QString sql =
        QStringLiteral("SELECT p.Name AS %1, o.Name AS %2, p.RNumber AS \"DOC #\", d.RecDate AS RecDATE, "
                       "d.Type AS TYPE, %3 FROM %4 p "
                       "LEFT JOIN %5 o ON o.RNumber = p.RNumber AND o.Sort = 1 "
                       "LEFT JOIN document d ON d.RNumber = o.RNumber "
                       "LEFT JOIN location l ON l.RNumber = d.RNumber "
                       "WHERE %6 ORDER BY p.Name, p.RNumber, %7, p.rowid, o.rowid, d.rowid, l.rowid")
            .arg(QLatin1String(side.partyCaption), QLatin1String(side.otherCaption), kLocationColumns,
                 QLatin1String(side.party), QLatin1String(side.other), whereText(w), kLocationOrder);
    if (!fillGrid(db, r, sql, w.params, show)) return r;
    report(r, kNoRecordsStop, show);
    nameLayout(r.view.grid, 13, kDetailWidths);
    return r;
}

// The first grantor, its first grantee, through it the location rows.
const QString kDocumentJoins = QStringLiteral(
    "FROM document d "
    "LEFT JOIN grantor g ON g.RNumber = d.RNumber AND g.Sort = 1 "
    "LEFT JOIN grantee e ON e.RNumber = g.RNumber AND e.Sort = 1 "
    "LEFT JOIN location l ON l.RNumber = e.RNumber ");

SearchRun datedFromNumber(Database& db, const LocateBoxes& b, SearchRun r, const ShowMessage& show) {
    r.view.grid.foreColor = kRed;
    prepareWideGrid(r.view.grid, kNumberWidths);
    const BoxDateRange dates = ReadBoxDates(b.startDate, b.endDate, b.today);
    if (dates.problem) return FailedRun(std::move(r.view), *dates.problem, show);
    const NumberBounds bounds = DocNumberBounds(b.startName);

    // The number range applies with a typed number, and without a type also
    // to an empty Grantor box unless both dates are given.
    const bool byNumber = b.instrument.isEmpty() ? !(b.startName.isEmpty() && bothDates(b)) : !b.startName.isEmpty();
    Where w;
    if (byNumber) w.add(QStringLiteral("val(d.RNumber) >= ? AND val(d.RNumber) <= ?"), {bounds.low, bounds.high});
    AddDates(w, QStringLiteral("d.RecDate"), dates);
    if (!b.instrument.isEmpty()) w.add(QStringLiteral("d.Type = ?"), {b.instrument});

    const QString sql = QStringLiteral("SELECT d.RNumber AS \"Doc #\", g.Name AS GRANTOR, e.Name AS GRANTEE, "
                                       "d.RecDate AS RecDate, d.Type AS TYPE, %1 %2"
                                       "WHERE %3 ORDER BY d.RNumber, g.Name, d.rowid, g.rowid, e.rowid, l.Sort, l.rowid")
                            .arg(kLocationColumns, kDocumentJoins, whereText(w));
    if (!fillGrid(db, r, sql, w.params, show)) return r;
    report(r, kNoRecordsText, show);
    wideLayout(r.view.grid, kNumberWidths);
    return r;
}

SearchRun byRecordDate(Database& db, const LocateBoxes& b, SearchRun r, const ShowMessage& show) {
    prepareWideGrid(r.view.grid, kRecDateWidths);
    if (b.startDate.isEmpty())
        return boxRequired(std::move(r), SearchOutcome::BoxRequired, kStartDateMissing, QStringLiteral("StartDate"),
                           show);
    const BoxDateRange dates = ReadBoxDates(b.startDate, b.endDate, b.today);
    if (dates.problem) return FailedRun(std::move(r.view), *dates.problem, show);

    // The Grantor box's name narrows the first grantee only together with
    // an end date.
    Where w;
    w.add(QStringLiteral("d.RecDate >= ?"), {dates.from});
    if (!b.endDate.isEmpty()) {
        if (!b.startName.isEmpty())
            w.add(QStringLiteral("e.Name >= ? AND e.Name < ?"), {b.startName, NameRangeEnd(b.startName)});
        w.add(QStringLiteral("d.RecDate < ?"), {dates.toBefore});
    }
    if (!b.instrument.isEmpty()) w.add(QStringLiteral("d.Type = ?"), {b.instrument});

    const QString sql = QStringLiteral("SELECT d.RecDate AS RecDate, g.Name AS GRANTOR, e.Name AS GRANTEE, "
                                       "d.RNumber AS \"Doc #\", d.Type AS TYPE, %1 %2"
                                       "WHERE %3 ORDER BY d.RecDate, g.Name, d.RNumber, d.rowid, g.rowid, e.rowid, l.Sort, l.rowid")
                            .arg(kLocationColumns, kDocumentJoins, w.text());
    if (!fillGrid(db, r, sql, w.params, show)) return r;
    report(r, kNoRecordsText, show);
    wideLayout(r.view.grid, kRecDateWidths);
    return r;
}

}  // namespace

SearchRun SearchByNameOrNumber(Database& db, const LocateBoxes& b, const SearchOptions& options, LocateView view,
                               const ShowMessage& show) {
    SearchRun r = startWith(std::move(view));
    r.outcome = SearchOutcome::NotRun;
    if (options.grantor) {
        r = grantorByName(db, b, std::move(r), show);
        if (r.outcome == SearchOutcome::NameRequired || r.outcome == SearchOutcome::Failed) return r;
    }
    if (options.grantee) return granteeByName(db, b, std::move(r), show);
    if (options.number) return fromNumber(db, b, std::move(r), show);
    return r;
}

SearchRun SearchByNameAndDate(Database& db, const LocateBoxes& b, const SearchOptions& options, LocateView view,
                              const ShowMessage& show) {
    SearchRun r = startWith(std::move(view));
    if (options.grantor) return datedByName(db, b, kGrantorSide, std::move(r), show);
    if (options.grantee) return datedByName(db, b, kGranteeSide, std::move(r), show);
    if (options.number) return datedFromNumber(db, b, std::move(r), show);
    if (options.recordDate) return byRecordDate(db, b, std::move(r), show);
    r.outcome = SearchOutcome::NotRun;
    return r;
}

NumberBounds DocNumberBounds(const QString& text) {
    // A whole number within the 32-bit range, a half to the even neighbour;
    // 0 outside it.
    auto whole = [](double v) -> std::int32_t {
        const double n = std::nearbyint(v);
        if (!std::isfinite(n) || n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max())
            return 0;
        return std::int32_t(n);
    };
    const double v = Val(text);
    return {whole(v), whole(v + 100)};
}

SearchRun ListNames(Database& db, const LocateBoxes& b, const QString& startName, LocateView view,
                    const ShowMessage& show) {
    SearchRun r = startWith(std::move(view));
    ResultGrid& g = r.view.grid;
    g.visible = false;
    g.foreColor = kMagenta;
    g.setCols(4);
    g.setColWidths(kNameListWidths);
    // The start-name field is not the window's: the focus stays where it is.
    if (startName.isEmpty())
        return boxRequired(std::move(r), SearchOutcome::NameRequired, kStartNameMissing, QString(), show);

    const QString name = startName.trimmed();
    // One condition for both halves: from the name itself (so that the name
    // is listed) to the name followed by "Z", or every name but a single blank.
    Where w;
    if (name.isEmpty()) w.add(QStringLiteral("p.Name <> ' '"));
    else w.add(QStringLiteral("p.Name >= ? AND p.Name < ?"), {name, name + QLatin1Char('Z')});
    if (!b.instrument.isEmpty()) w.add(QStringLiteral("p.Type = ?"), {b.instrument});
    w.add(SavedDocument(QStringLiteral("p")));
    const QString half = QStringLiteral("SELECT p.Name AS name, p.Kind AS kind, p.RNumber AS rnumber FROM %1 p WHERE ") +
                         w.text();
    const QString sql = half.arg(QLatin1String("grantor")) + QStringLiteral(" UNION ") +
                        half.arg(QLatin1String("grantee")) + QStringLiteral(" ORDER BY name, kind DESC, rnumber");
    if (!fillGrid(db, r, sql, w.params + w.params, show)) return r;
    r.view.grid.setMergeCells(3);
    report(r, kNoRecordsText, show);
    ResultGrid& shown = r.view.grid;
    shown.setColWidths(kNameListWidths);
    shown.setCaption(1, QStringLiteral("NAME"));
    shown.setCaption(2, QStringLiteral("KIND"));
    shown.setCaption(3, QStringLiteral("NUMBER"));
    return r;
}

SearchRun SearchBookPage(Database& db, const LocateBoxes& b, LocateView view, const ShowMessage& show) {
    SearchRun r = startWith(std::move(view));
    ResultGrid& g = r.view.grid;
    g.visible = true;
    g.foreColor = kMagenta;
    g.setCols(15);
    g.setColWidths(kBookPageWidths);
    if (b.book.isEmpty())
        return boxRequired(std::move(r), SearchOutcome::BoxRequired, kBookMissing, QStringLiteral("Book"), show);

    Where w;
    if (!b.instrument.isEmpty()) w.add(QStringLiteral("d.Type = ?"), {b.instrument});
    w.add(QStringLiteral("d.RBook = ?"), {b.book});
    if (!b.page.isEmpty()) w.add(QStringLiteral("d.RPage = ?"), {b.page});
    const QString sql = QStringLiteral("SELECT d.RBook AS BOOK, d.RPage AS PAGE, d.RecDate AS RecDate, d.Type AS TYPE, "
                                       "d.RNumber AS \"Doc #\" FROM document d WHERE %1 ORDER BY d.rowid")
                            .arg(w.text());
    if (!fillGrid(db, r, sql, w.params, show)) return r;
    r.view.grid.setMergeCells(3);
    report(r, kNoRecordsText, show);
    r.view.grid.setColWidths(kBookPageWidths);
    r.view.grid.setMergeCol(1, true);
    return r;
}

}  // namespace orv::legacy
