/*
 * Prints the Locate result grid through the report engine. The grid is copied into in-memory work
 * rows, one map per line, and `rptLocatePrint` or `rptTract14` lays them out with services holding
 * the database and `Format`. The pages then go to a `ShowPreview` callback. `printout` turns
 * `DbError` and `RunError` into a Failed outcome with their text. Otherwise the run is Previewed,
 * even when no preview callback is given.
 */
#include "legacy/GridWorkRows.h"

#include <QSet>

#include "core/Format.h"
#include "core/ReportRun.h"
#include "locate/TractIndexPrintout.h"
#include "platform/Database.h"

namespace orv::legacy {

namespace {

using GridPrintoutOutcome = GridPrintoutRun::Outcome;

// The work row columns of grid columns 1 to 16.
const char* const kColumns[] = {"RNumber", "grantor", "grantee", "RecDate", "RBook", "RPage", "Type",  "city",
                                "subdivision", "BLK", "lot",     "twp",     "rge",   "sec",   "legal", "legallong"};

report::Services servicesOn(Database& db) {
    report::Services s;
    s.db = &db;
    // Masks given by a report are applied through `Format`, the same formatting the other
    // printouts use.
    s.format = [](const QVariant& v, const QString& mask) { return Format(v, mask); };
    return s;
}

// Lays a printout out and shows it; a failure ends the run with its message.
void printout(GridPrintoutRun& r, const std::function<report::PageList()>& make, const ShowPreview& preview,
              const QString& key, const QString& title) {
    // Only laying out the pages is guarded; on failure `pages` stays as it was and the preview is
    // not shown.
    try {
        r.pages = make();
    } catch (const DbError& e) {
        r.outcome = GridPrintoutOutcome::Failed;
        r.message = e.description();
        return;
    } catch (const report::RunError& e) {
        r.outcome = GridPrintoutOutcome::Failed;
        r.message = e.text();
        return;
    }
    if (preview) preview(r.pages, key, title);
    r.outcome = GridPrintoutOutcome::Previewed;
}

locate::PrintoutHeading headingOf(const GridPrintoutInput& in) {
    return locate::MakeHeading(in.printReports, in.searchType, in.county, in.now, in.grid);
}

}  // namespace

QList<QVariantMap> ResultListRows(const locate::GridText& grid) {
    QList<QVariantMap> rows;
    for (qsizetype r = 1; r < grid.size(); ++r) {
        QVariantMap row;
        // Grid column c goes to `kColumns`[c−1]; a line shorter than 16 cells gets empty texts for
        // the rest.
        for (int c = 1; c <= 16; ++c) row.insert(QLatin1String(kColumns[c - 1]), grid[r].value(c, QStringLiteral("")));
        rows << row;
    }
    return rows;
}

QList<QVariantMap> TractIndexRows(const locate::GridText& grid) {
    const int legal = locate::HeadedColumn(grid, QStringLiteral("LEGAL"));
    const int notes = locate::HeadedColumn(grid, QStringLiteral("NOTES"));
    // A heading not found gives an index of 0 or less and an empty text; column 0 is never read
    // this way.
    auto cell = [](const QStringList& line, int c) { return c > 0 ? line.value(c, QStringLiteral("")) : QStringLiteral(""); };
    QSet<QStringList> copied;
    QList<QVariantMap> rows;
    for (qsizetype r = 1; r < grid.size(); ++r) {
        const QStringList& line = grid[r];
        QStringList key;
        // The key holds columns 8 to 14 (column 9 cut to 27 characters) and the legal text, all
        // upper-cased. For example, "Oak Hill" and "OAK HILL" in the same tract give one row, the
        // first one.
        for (int c : {8, 9, 10, 11, 12, 13, 14}) key << (c == 9 ? cell(line, c).left(27) : cell(line, c));
        key << cell(line, legal);
        for (QString& k : key) k = k.toUpper();
        if (copied.contains(key)) continue;
        copied.insert(key);
        QVariantMap row = locate::CopyGridLine(line, 27);
        row.insert(QStringLiteral("legal"), cell(line, legal));
        // The NOTES column fills "legallong" here, where `ResultListRows` takes grid column 16.
        row.insert(QStringLiteral("legallong"), cell(line, notes));
        rows << row;
    }
    return rows;
}

GridPrintoutRun Command9_Click(Database& db, const GridPrintoutInput& in, GridPrintoutView view,
                               const ShowPreview& preview) {
    GridPrintoutRun r;
    r.view = view;
    // The wait flag is set before the line check, so it reads true even when the outcome is
    // NoLines.
    r.waitShown = true;
    // With no result lines, no report is run and `pages` stays empty.
    if (!locate::GridHasLines(in.grid)) {
        r.outcome = GridPrintoutOutcome::NoLines;
        return r;
    }
    printout(
        r,
        [&] {
            locate::rptLocatePrint report(headingOf(in), ResultListRows(in.grid));
            return report.run(servicesOn(db));
        },
        preview, QStringLiteral("rptLocatePrint"), QStringLiteral("Fee & Reception Edit Report"));
    return r;
}

GridPrintoutRun mnuTract_Click(Database& db, const GridPrintoutInput& in, GridPrintoutView view,
                               const ShowPreview& preview) {
    GridPrintoutRun r;
    r.view = view;
    // Here a hidden grid returns before the wait flag is set, so `waitShown` stays false.
    if (!in.gridShown) {
        r.outcome = GridPrintoutOutcome::GridNotShown;
        return r;
    }
    r.waitShown = true;
    // Afterwards both result grids show, the criteria frame hidden.
    r.view = {false, true, true};
    // The view change above already holds when the command ends with NoLines or Failed.
    if (!locate::GridHasLines(in.grid)) {
        r.outcome = GridPrintoutOutcome::NoLines;
        return r;
    }
    printout(
        r,
        [&] {
            // The extra-field headings stay empty: no pin or geo code is copied.
            locate::rptTract14 report(db, headingOf(in), QString(), QString(), TractIndexRows(in.grid));
            return report.run(servicesOn(db));
        },
        preview, QStringLiteral("rptTract14"), QStringLiteral("Tract Index Report"));
    return r;
}

ShowPreview PreviewOfRun() {
    return [](const report::PageList& pages, const QString& key, const QString& title) {
        // Each call uses a `ReportOut` made just for that one preview.
        ReportOut().preview(pages, key, title, nullptr);
    };
}

}  // namespace orv::legacy
