/*
 * Builds the SQL and bound values for each type of the older print command, or a refusal naming
 * the empty box to fill. Each builder checks its required box, reads the date boxes and refuses on
 * a bad date, then adds conditions only for boxes that hold text. The last condition always
 * excludes rows under an entry key. The location searches share one location-to-grantor select,
 * and the township conditions serve both the Twp Rge and Legal searches. CountRows counts any
 * built query by wrapping it unchanged.
 */
#include "legacy/LocatePrintQueries.h"

#include "legacy/BoxDates.h"
#include "legacy/LocateRuns.h"
#include "reports/LienSearch.h"

namespace orv::legacy {

namespace {

using LocatePrintOutcome = LocatePrintRun::Outcome;

// A WHERE text of fixed pieces with bound values, and the conditions that
// take part only when their box holds text.
struct Conditions : Where {
    // A condition on a box's value, only when the box holds text (blanks count).
    void addIf(const QString& value, const char* sql) {
        // A box holding only blanks is not empty, so its blanks are bound and compared as typed.
        if (!value.isEmpty()) add(QLatin1String(sql), {value});
    }
    void addDates(const QString& column, const BoxDateRange& d) { AddDates(*this, column, d); }
};

// Rows of a document still being typed carry its window's entry key.
QString notEntryKey(const QString& column) { return column + QStringLiteral(" NOT LIKE '~%'"); }

// The outcome is always Required; showFrame tells the command whether to bring back the search
// frame.
QueryRefusal required(const QString& message, const QString& focus, bool showFrame) {
    return {LocatePrintOutcome::Required, message, focus, showFrame};
}

// A bad date ends with Failed and no focus.
QueryRefusal badDate(const QString& problem) { return {LocatePrintOutcome::Failed, problem, {}, false}; }

// Every builder reads its dates through this, so a start date, end date or the today value can all
// refuse the query.
BoxDateRange dates(const LocatePrintInput& in) {
    return ReadBoxDates(in.boxes.startDate, in.boxes.endDate, in.boxes.today);
}

// The lot range of the township, pin and legal searches: the lower bound
// as typed, the upper one letting a whole block ("ALL") through.
void addLotRange(Conditions& c, const LocatePrintInput& in, bool allBelow) {
    // With allBelow, a lot stored as "ALL" passes the lower bound too. For example, lot "3" with
    // no end gives "(l.Lot >= ? OR l.Lot = 'ALL')" for City but plain "l.Lot >= ?" for the
    // township and pin searches.
    if (!in.lot.isEmpty())
        c.add(allBelow ? QStringLiteral("(l.Lot >= ? OR l.Lot = 'ALL')") : QStringLiteral("l.Lot >= ?"), {in.lot});
    // The upper bound always lets "ALL" through, whatever allBelow says.
    if (!in.lotEnd.isEmpty()) c.add(QStringLiteral("(l.Lot <= ? OR l.Lot = 'ALL')"), {in.lotEnd});
}

// The grantor conditions of the location searches: a lower name bound only.
void addGrantorConditions(Conditions& c, const LocatePrintInput& in, const BoxDateRange& d) {
    // The grantor name has a lower bound only, so a start name of "M" keeps every grantor from "M"
    // on.
    c.addIf(in.boxes.startName, "g.Name >= ?");
    c.addIf(in.boxes.instrument, "g.Type = ?");
    // These conditions sit on the LEFT JOIN's grantor columns, so a location with no grantor row
    // fails them whenever they apply.
    c.addDates(QStringLiteral("g.RecDate"), d);
}

// The columns of a location row with its document's grantor.
const QString kLocationGrantor = QStringLiteral(
    "SELECT l.RNumber AS %1, g.Name AS GRANTOR, g.RecDate AS RecDATE, g.RBook AS BOOK, g.RPage AS PAGE, "
    "g.Type AS TYPE, l.City AS CITY, l.Subdivision AS SUBDIVISION, l.Block AS BLOCK, l.Lot AS LOT, "
    "l.Pin AS TRACT, l.Twp AS twp, l.Rge AS rge, l.Sec AS sec, l.Legal AS legal, l.LegalLong AS legallong "
    "FROM location l LEFT JOIN grantor g ON g.RNumber = l.RNumber WHERE %2 ORDER BY %3");

// The township search's conditions, shared by the Twp Rge and Legal searches.
Conditions townshipConditions(const LocatePrintInput& in, const BoxDateRange& d) {
    Conditions c;
    // The township is added unconditionally; both callers refuse an empty township before calling
    // this.
    c.add(QStringLiteral("l.Twp = ?"), {in.twp});
    c.addIf(in.rge, "l.Rge = ?");
    c.addIf(in.sec, "l.Sec = ?");
    c.addIf(in.tract, "l.Pin = ?");
    addGrantorConditions(c, in, d);
    return c;
}

}  // namespace

QueryOrRefusal DocumentPartyQuery(const LocatePrintInput& in) {
    const LocateBoxes& b = in.boxes;
    Conditions c;
    QString table = QStringLiteral("document");
    QString order;
    if (in.searchType == QLatin1String("Grantor") || in.searchType == QLatin1String("Grantee")) {
        const bool grantor = in.searchType == QLatin1String("Grantor");
        const QString& name = grantor ? b.startName : b.granteeStart;
        // The empty-name refusal comes before the date check, so a missing name is reported even
        // when a date is also bad.
        if (name.isEmpty())
            return required(kStartingNameText, grantor ? QStringLiteral("StartName") : QStringLiteral("GranteeStart"),
                            false);
        table = grantor ? QStringLiteral("grantor") : QStringLiteral("grantee");
        // NameRangeEnd sets the upper bound from the typed name, so every row in the range
        // starting at the typed name is found.
        c.add(QStringLiteral("Name >= ? AND Name <= ?"), {name, NameRangeEnd(name)});
        order = QStringLiteral("Name, RNumber, rowid");
    } else if (in.searchType == QLatin1String("Document Number")) {
        order = QStringLiteral("RNumber, rowid");
    } else if (in.searchType == QLatin1String("Record Date")) {
        order = QStringLiteral("RecDate, RNumber, rowid");
    } else {
        order = QStringLiteral("RBook, RPage, RNumber, rowid");
    }
    const BoxDateRange d = dates(in);
    if (d.problem) return badDate(*d.problem);
    c.addDates(QStringLiteral("RecDate"), d);
    c.addIf(b.instrument, "Type = ?");
    c.addIf(b.startDoc, "RNumber >= ?");
    c.addIf(b.endDoc, "RNumber <= ?");
    // The trailing-blank trim only decides the star case; the range and exact cases bind the book
    // as typed.
    if (!b.book.isEmpty()) {
        QString book = b.book;
        while (book.endsWith(QLatin1Char(' '))) book.chop(1);
        if (!b.bookEnd.isEmpty()) {
            c.add(QStringLiteral("RBook >= ? AND RBook <= ?"), {b.book, b.bookEnd});
        } else if (book.endsWith(QLatin1Char('*'))) {
            book.chop(1);
            // A trailing "*" becomes a range: "12*" binds "12" to "12Z".
            c.add(QStringLiteral("RBook >= ? AND RBook <= ?"), {book, book + QLatin1Char('Z')});
        } else {
            c.add(QStringLiteral("RBook = ?"), {b.book});
        }
    }
    c.addIf(b.page, "RPage >= ?");
    c.addIf(b.pageEnd, "RPage <= ?");
    // This check runs before the entry-key condition is added, because that condition is always
    // present; a search with no box filled is refused. Grantor and Grantee always have the name
    // condition, so they never get here with nothing.
    if (c.parts.isEmpty()) return QueryRefusal{LocatePrintOutcome::Required, kNoCriteriaText, {}, false};
    c.add(notEntryKey(QStringLiteral("RNumber")));
    // The table is document unless the type was Grantor or Grantee; the other three types differ
    // only in their ordering.
    return PrintQuery{QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(table, c.text(), order), c.params};
}

QueryOrRefusal NameQuery(const LocatePrintInput& in) {
    const LocateBoxes& b = in.boxes;
    // This refusal brings back the search frame, unlike the refusals of the document types.
    if (b.startName.isEmpty()) return required(kStartingNameText, QStringLiteral("StartName"), true);
    const BoxDateRange d = dates(in);
    if (d.problem) return badDate(*d.problem);
    // Each half: the names of its side from a name up to that name (trailing
    // blanks dropped) followed by "Z"; the grantee half from its own box when
    // that holds a name. Equal rows come once.
    QString sql;
    Params params;
    for (const bool grantees : {false, true}) {
        // The grantor half always uses the start name; the grantee half uses its own box only when
        // that holds text.
        const QString& name = grantees && !b.granteeStart.isEmpty() ? b.granteeStart : b.startName;
        Conditions c;
        c.add(QStringLiteral("a.Name >= ? AND a.Name <= ?"), {name, NameRangeEnd(name)});
        c.addIf(b.instrument, "a.Type = ?");
        c.addDates(QStringLiteral("a.RecDate"), d);
        c.add(notEntryKey(QStringLiteral("a.RNumber")));
        const QString select =
            QStringLiteral("SELECT a.RNumber AS rnumber, a.Name AS name, a.Kind AS kind, a.RecDate AS recdate, "
                           "a.RBook AS rbook, a.RPage AS rpage, a.Type AS type FROM %1 a WHERE %2")
                .arg(grantees ? QStringLiteral("grantee") : QStringLiteral("grantor"), c.text());
        // Parameters are appended in the same order as the halves, grantor first, so each
        // placeholder meets its value.
        if (grantees) {
            // The grantee half is capped at its first 50000 rows in name order inside a subquery,
            // and UNION removes rows equal to a grantor row.
            sql += QStringLiteral(" UNION SELECT * FROM (%1 ORDER BY a.Name, a.RNumber, a.rowid LIMIT 50000)").arg(select);
        } else {
            sql = select;
        }
        params << c.params;
    }
    // The final ordering applies to the whole union; within one name, kind DESC puts the larger
    // kind value first.
    sql += QStringLiteral(" ORDER BY name, kind DESC, rnumber, recdate, rbook, rpage, type");
    return PrintQuery{sql, params};
}

QueryOrRefusal Grantee1Query(const LocatePrintInput& in) {
    const LocateBoxes& b = in.boxes;
    // The check, focus and frame behave like the Name search, but on the grantee box.
    if (b.granteeStart.isEmpty()) return required(kStartingNameText, QStringLiteral("GranteeStart"), true);
    const BoxDateRange d = dates(in);
    if (d.problem) return badDate(*d.problem);
    Conditions c;
    // The lower bound is the typed name itself, so that the name is found.
    c.add(QStringLiteral("Name >= ? AND Name <= ?"), {b.granteeStart, NameRangeEnd(b.granteeStart)});
    c.addDates(QStringLiteral("RecDate"), d);
    c.addIf(b.instrument, "Type = ?");
    c.addIf(b.startDoc, "RNumber >= ?");
    c.addIf(b.endDoc, "RNumber <= ?");
    c.add(notEntryKey(QStringLiteral("RNumber")));
    return PrintQuery{QStringLiteral("SELECT * FROM grantee WHERE %1 ORDER BY Name, RNumber, rowid").arg(c.text()),
                      c.params};
}

QueryOrRefusal TwpRgeQuery(const LocatePrintInput& in) {
    // Block and lot take part here but not in the Legal search, which otherwise uses the same
    // township conditions.
    if (in.twp.isEmpty()) return required(kStartingTwpText, QStringLiteral("twp"), true);
    const BoxDateRange d = dates(in);
    if (d.problem) return badDate(*d.problem);
    Conditions c = townshipConditions(in, d);
    c.addIf(in.block, "l.Block = ?");
    addLotRange(c, in, false);
    // Ordering ends on grantor Sort and rowid, so a location with several grantors lists them
    // together in a stable order.
    c.add(notEntryKey(QStringLiteral("l.RNumber")));
    return PrintQuery{kLocationGrantor.arg(QStringLiteral("RNumber"), c.text(),
                                           QStringLiteral("l.Twp, l.Rge, l.Sec, l.Block, l.Lot, l.RNumber, l.rowid, "
                                                          "g.Sort, g.rowid")),
                      c.params};
}

QueryOrRefusal CityQuery(const LocatePrintInput& in) {
    // City is the only required box, and its conditions sit on the location and document tables,
    // not on grantor.
    if (in.city.isEmpty()) return required(QStringLiteral("Please Enter a Starting City!"), QStringLiteral("Text1"), true);
    const BoxDateRange d = dates(in);
    if (d.problem) return badDate(*d.problem);
    Conditions c;
    c.add(QStringLiteral("l.City = ?"), {in.city});
    c.addIf(in.subdivision, "l.Subdivision = ?");
    c.addIf(in.block, "l.Block = ?");
    // City alone lets "ALL" through both lot bounds.
    addLotRange(c, in, true);
    c.addIf(in.tract, "l.Pin = ?");
    c.addIf(in.boxes.instrument, "d.Type = ?");
    c.addDates(QStringLiteral("d.RecDate"), d);
    c.add(notEntryKey(QStringLiteral("l.RNumber")));
    // The join is to document, so each location row appears once per matching document, with no
    // grantor name.
    return PrintQuery{
        QStringLiteral("SELECT l.RNumber AS RNumber, d.RecDate AS RecDATE, d.RBook AS BOOK, d.RPage AS PAGE, "
                       "d.Type AS TYPE, l.City AS CITY, l.Subdivision AS SUBDIVISION, l.Block AS BLOCK, l.Lot AS LOT, "
                       "l.Pin AS TRACT, l.Twp AS twp, l.Rge AS rge, l.Sec AS sec, l.Legal AS legal, "
                       "l.LegalLong AS legallong FROM location l LEFT JOIN document d ON d.RNumber = l.RNumber "
                       "WHERE %1 ORDER BY l.Subdivision, l.Block, l.Lot, d.RecDate, l.RNumber, l.rowid")
            .arg(c.text()),
        c.params};
}

QueryOrRefusal TractQuery(const LocatePrintInput& in) {
    if (in.tract.isEmpty())
        return required(QStringLiteral("Please Enter a Starting Tract/Pin!"), QStringLiteral("Tract"), true);
    const BoxDateRange d = dates(in);
    if (d.problem) return badDate(*d.problem);
    Conditions c;
    // The pin is required and exact; township, range and section narrow it only when typed.
    c.add(QStringLiteral("l.Pin = ?"), {in.tract});
    c.addIf(in.twp, "l.Twp = ?");
    c.addIf(in.rge, "l.Rge = ?");
    c.addIf(in.sec, "l.Sec = ?");
    addGrantorConditions(c, in, d);
    c.addIf(in.block, "l.Block = ?");
    addLotRange(c, in, false);
    c.add(notEntryKey(QStringLiteral("l.RNumber")));
    return PrintQuery{
        kLocationGrantor.arg(QStringLiteral("RNumber"), c.text(), QStringLiteral("l.RNumber, l.rowid, g.Sort, g.rowid")),
        c.params};
}

QueryOrRefusal LegalQuery(const LocatePrintInput& in) {
    if (in.twp.isEmpty()) return required(QStringLiteral("Please Enter a Twp!"), QStringLiteral("twp"), false);
    const BoxDateRange d = dates(in);
    if (d.problem) return badDate(*d.problem);
    Conditions c = townshipConditions(in, d);
    c.add(notEntryKey(QStringLiteral("l.RNumber")));
    // The number column is named DOC# and quoted because of the "#", matching the column the Legal
    // grid reads by that name.
    return PrintQuery{
        kLocationGrantor.arg(QStringLiteral("\"DOC#\""), c.text(), QStringLiteral("l.RNumber, l.rowid, g.Sort, g.rowid")),
        c.params};
}

qint64 CountRows(Database& db, const PrintQuery& q) {
    // The built SQL is wrapped as a subquery with the same bound values, so the count matches
    // exactly what the printout or grid reads.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(q.sql), q.params).toLongLong();
}

}  // namespace orv::legacy
