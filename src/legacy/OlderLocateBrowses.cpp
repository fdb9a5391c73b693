/*
 * Runs the older Locate browses, which list every grantor, grantee or document row into an
 * eight-column result grid. A mode box of 1 stops a browse after setting which boxes to empty and
 * where focus goes, before anything is read. Otherwise the grid is laid out anew and walk() scans
 * the main query. For each row, the callback looks up the first party names and the document, then
 * adds one grid row per location through addImageAndLegals. A database error at any point turns
 * the browse into a failed run with an empty grid.
 */
#include "legacy/OlderLocateBrowses.h"

#include <QSqlQuery>
#include <functional>

#include "core/RunContext.h"

namespace orv::legacy {

namespace {

using BrowseOutcome = BrowseRun::Outcome;

QString withoutTrailingBlanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

// A stored value as a cell: Null as nothing.
QString cell(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Reuses FailedRun to clear the grid and caption and show the message, while keeping r's emptied
// boxes and focus.
BrowseRun failedBrowse(BrowseRun r, const DbError& e, const ShowMessage& show) {
    const SearchRun failed = FailedRun(std::move(r.view), e.description(), show);
    r.outcome = BrowseOutcome::Failed;
    r.view = failed.view;
    r.message = failed.message;
    return r;
}

// The grid laid out anew: the caption row alone, eight columns.
void layOut(ResultGrid& g, const QList<int>& widths, const QStringList& captions) {
    // Resetting to one row drops every row of an earlier browse.
    g.setRows(1);
    g.setCols(8);
    g.fixedRows = 1;
    g.setColWidths(widths);
    for (int c = 0; c < int(captions.size()); ++c) g.setCaption(c, captions[c]);
}

// The book and page of the document's first image row, then one grid row
// per location row with its legal text (one row with an empty legal text
// without location rows); the rows after the first show their legal text
// alone.
void addImageAndLegals(Database& db, const QString& number, QStringList cells, ResultGrid& g) {
    // The first image is chosen by Book and Page concatenated as text, then by insertion order.
    // With no image row, both cells come out empty.
    const Row image = db.first(
        QStringLiteral("SELECT Book, Page FROM image WHERE RNumber = ? ORDER BY Book || Page, rowid LIMIT 1"), {number});
    cells << cell(image.value(QStringLiteral("Book"))) << cell(image.value(QStringLiteral("Page")));
    // Locations are ordered by the text Twp||Rge||Sec, then by insertion order.
    const Rows locations = db.select(QStringLiteral("SELECT City, Subdivision, Block, Lot, Twp, Rge, Sec, Legal "
                                                    "FROM location WHERE RNumber = ? ORDER BY Twp || Rge || Sec, rowid"),
                                     {number});
    if (locations.isEmpty()) {
        g.addItem(cells << QString());
        return;
    }
    for (const Row& l : locations) {
        const LegalParts parts{l.value(0), l.value(1), l.value(2), l.value(3),
                               l.value(4), l.value(5), l.value(6), l.value(7)};
        g.addItem(QStringList(cells) << LegalText(parts));
        // `cells` holds 7 entries at this point. Replacing them with 7 empty strings leaves later
        // rows showing only the legal text in the eighth column.
        cells = QStringList();
        cells.resize(7);
    }
}

// The first value of a look-up by number; empty when it finds nothing.
QString firstName(Database& db, const QString& sql, const QString& number) {
    return cell(db.first(sql, {number}).value(0));
}

// Lists the rows of `sql` one by one into the grid; a query without rows
// shows the empty-result message. A query or look-up that fails ends the
// browse with its message.
BrowseRun walk(Database& db, BrowseRun r, const QString& sql, const Params& params, const ShowMessage& show,
               const std::function<void(const QSqlQuery&, ResultGrid&)>& list) {
    try {
        qsizetype rows = 0;
        // `rows` counts query rows, not grid rows. A callback may skip a row, so a browse can list
        // nothing without showing the empty message.
        db.scan(sql, params, [&](const QSqlQuery& q) {
            ++rows;
            list(q, r.view.grid);
        });
        // With no rows the grid is still marked visible below, showing only its caption row.
        if (rows == 0) {
            r.outcome = BrowseOutcome::NoRecords;
            Tell(r.message, show, Warning(kNoRecordsStop));
        }
    } catch (const DbError& e) {
        // This also catches errors from the look-ups run inside `list`.
        return failedBrowse(std::move(r), e, show);
    }
    r.view.grid.visible = true;
    return r;
}

// ---- Party browses ---------------------------------------------------------

struct PartySide {
    // Table names are pasted into the SQL text as given.
    const char* table;
    const char* other;
    QStringList captions;
    QColor color;
};

BrowseRun partyBrowse(Database& db, const LocateBoxes& b, int modeBox, LocateView view, const ShowMessage& show,
                      const PartySide& side) {
    BrowseRun r;
    r.view = std::move(view);
    // The name and date boxes are emptied before anything is read.
    r.view.grid.visible = true;
    // These are set before the stop check, so a stopped browse still empties the boxes and moves
    // the focus.
    r.emptied = {QStringLiteral("StartDate"), QStringLiteral("EndDate"), QStringLiteral("StartName")};
    r.focus = QStringLiteral("StartName");
    if (modeBox == 1) {
        r.outcome = BrowseOutcome::Stopped;
        return r;
    }
    ResultGrid& g = r.view.grid;
    layOut(g, {2000, 2000, 900, 900, 900, 600, 600, 4000}, side.captions);
    g.foreColor = side.color;

    const QString otherSql =
        QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? ORDER BY Name, rowid LIMIT 1").arg(QLatin1String(side.other));
    // Only party rows whose document is saved are read, ordered by name, then by insertion order.
    const QString sql = QStringLiteral("SELECT p.RNumber, p.Name FROM %1 p WHERE %2 ORDER BY p.Name, p.rowid")
                            .arg(QLatin1String(side.table), SavedDocument(QStringLiteral("p")));
    return walk(db, std::move(r), sql, {}, show, [&](const QSqlQuery& q, ResultGrid& grid) {
        const QString number = cell(q.value(0));
        // The other side's first name is the lowest alphabetically, ties broken by insertion
        // order.
        QStringList cells{cell(q.value(1)), firstName(db, otherSql, number)};
        const Row doc = db.first(
            QStringLiteral("SELECT RNumber, RecDate, Type FROM document WHERE RNumber = ? ORDER BY rowid LIMIT 1"),
            {number});
        // A party with no document row adds nothing to the grid.
        if (doc.isEmpty()) return;
        // The type compared exactly; a document without a type passes.
        const QVariant type = doc.value(2);
        // For example, with "DEED" in the box a row typed "MORTGAGE" is skipped, while a row with
        // no type is listed.
        if (!b.instrument.isEmpty() && !type.isNull() && type.toString() != b.instrument) return;
        cells << cell(doc.value(0)) << GridCellText(doc.value(1), CellForm::Date) << cell(type);
        addImageAndLegals(db, number, cells, grid);
    });
}

// ---- Document browses ------------------------------------------------------

BrowseRun documentBrowse(Database& db, const LocateBoxes& b, int modeBox, LocateView view, const ShowMessage& show,
                         bool dateFirst) {
    // `dateFirst` chooses the column order, colour, order of emptied boxes and focus box.
    BrowseRun r;
    r.view = std::move(view);
    ResultGrid& g = r.view.grid;
    g.fixedRows = 1;
    r.emptied = dateFirst ? QStringList{QStringLiteral("StartName"), QStringLiteral("StartDate"), QStringLiteral("EndDate")}
                          : QStringList{QStringLiteral("StartDate"), QStringLiteral("EndDate"), QStringLiteral("StartName")};
    r.focus = dateFirst ? QStringLiteral("StartDate") : QStringLiteral("StartName");
    g.visible = true;
    // Green is set before the stop check, but red only after it, so a stopped document-number
    // browse keeps the grid's earlier colour.
    if (dateFirst) g.foreColor = kGreen;
    if (modeBox == 1) {
        r.outcome = BrowseOutcome::Stopped;
        return r;
    }
    if (!dateFirst) g.foreColor = kRed;
    if (dateFirst)
        layOut(g, {800, 2000, 2000, 800, 1000, 600, 600, 4000},
               {QStringLiteral("RecDATE"), QStringLiteral("GRANTOR"), QStringLiteral("GRANTEE"), QStringLiteral("DOC #"),
                QStringLiteral("TYPE"), QStringLiteral("BOOK"), QStringLiteral("PAGE"), QStringLiteral("LEGAL")});
    else
        layOut(g, {700, 1500, 1500, 800, 700, 600, 600, 4000},
               {QStringLiteral("DOC #"), QStringLiteral("GRANTOR"), QStringLiteral("GRANTEE"), QStringLiteral("RecDATE"),
                QStringLiteral("TYPE"), QStringLiteral("BOOK"), QStringLiteral("PAGE"), QStringLiteral("LEGAL")});

    // The trailing space lets "%1ORDER" read as "WHERE Type = ? ORDER BY ..." when filtered, and
    // as "ORDER BY ..." when not.
    const QString byType = b.instrument.isEmpty() ? QString() : QStringLiteral("WHERE Type = ? ");
    const Params params = b.instrument.isEmpty() ? Params{} : Params{b.instrument};
    // The first party of each side: the lowest position, then the first entered.
    const QString grantorSql = QStringLiteral("SELECT Name FROM grantor WHERE RNumber = ? ORDER BY Sort, rowid LIMIT 1");
    const QString granteeSql = QStringLiteral("SELECT Name FROM grantee WHERE RNumber = ? ORDER BY Sort, rowid LIMIT 1");
    // Rows come in document-number order in both layouts, including the date-first one.
    const QString sql = QStringLiteral("SELECT RNumber, RecDate, Type FROM document %1ORDER BY RNumber, rowid").arg(byType);
    return walk(db, std::move(r), sql, params, show, [&](const QSqlQuery& q, ResultGrid& grid) {
        const QString number = cell(q.value(0));
        const QString recDate = GridCellText(q.value(1), CellForm::Date);
        const QString grantor = firstName(db, grantorSql, number);
        const QString grantee = firstName(db, granteeSql, number);
        // Both orders give 4 cells, and with the type and then the image's book and page they make
        // the 7 that addImageAndLegals expects.
        QStringList cells = dateFirst ? QStringList{recDate, grantor, grantee, number}
                                      : QStringList{number, grantor, grantee, recDate};
        cells << cell(q.value(2));
        addImageAndLegals(db, number, cells, grid);
    });
}

}  // namespace

// Picks a form by the subdivision: if it is non-empty, "city, subdivision, Blk block, Lot" + lot;
// otherwise "twp-rge-sec, legal". A NULL piece is skipped along with its label and separator,
// while an empty non-NULL piece keeps them. For example, twp "12", rge "3", sec "4" and legal "N
// 1/2" give "12-3-4, N 1/2", and lot "7" gives "Lot7".
QString LegalText(const LegalParts& l) {
    QString out;
    auto piece = [&out](const QVariant& v, const char* label, const char* separator) {
        if (v.isNull()) return;
        out += QLatin1String(label) + withoutTrailingBlanks(v.toString()) + QLatin1String(separator);
    };
    if (!l.subdivision.isNull() && !l.subdivision.toString().isEmpty()) {
        piece(l.city, "", ", ");
        piece(l.subdivision, "", ", ");
        piece(l.block, "Blk ", ", ");
        piece(l.lot, "Lot", "");
    } else {
        piece(l.twp, "", "-");
        piece(l.rge, "", "-");
        piece(l.sec, "", ", ");
        piece(l.legal, "", "");
    }
    return out;
}

// Grantor rows in light blue, with the grantor's own name in the first column.
BrowseRun BrowseGrantors(Database& db, const LocateBoxes& b, int modeBox, LocateView view, const ShowMessage& show) {
    return partyBrowse(db, b, modeBox, std::move(view), show,
                       {"grantor", "grantee",
                        QStringList{"GRANTOR", "GRANTEE", "DOC #", "RecDATE", "TYPE", "BOOK", "PAGE", "LEGAL"},
                        kLightBlue});
}

// Grantee rows in dark blue, with the grantee's own name in the first column.
BrowseRun BrowseGrantees(Database& db, const LocateBoxes& b, int modeBox, LocateView view, const ShowMessage& show) {
    return partyBrowse(db, b, modeBox, std::move(view), show,
                       {"grantee", "grantor",
                        QStringList{"GRANTEE", "GRANTOR", "DOC #", "RecDATE", "TYPE", "BOOK", "PAGE", "LEGAL"},
                        kDarkBlue});
}

// Document-number-first layout, in red.
BrowseRun BrowseDocNumbers(Database& db, const LocateBoxes& b, int modeBox, LocateView view, const ShowMessage& show) {
    return documentBrowse(db, b, modeBox, std::move(view), show, false);
}

// Recording-date-first layout, in green, with focus going to StartDate.
BrowseRun BrowseRecDates(Database& db, const LocateBoxes& b, int modeBox, LocateView view, const ShowMessage& show) {
    return documentBrowse(db, b, modeBox, std::move(view), show, true);
}

}  // namespace orv::legacy
