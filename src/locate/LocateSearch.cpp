#include "LocateSearch.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/Helpers.h"
#include "entry/DocumentStore.h"
#include "locate/LocateCount.h"
#include "locate/QuarterQuarter.h"
#include "platform/WhereClause.h"

namespace orv::locate {

namespace {

const QString kNoCriteria = QStringLiteral("Please Enter a search criteria!");

using Where = WhereClause;

// Adds a piece to `w`; gives the place in its values of the piece's first
// value (a page moves that bound on).
int addAt(Where& w, const QString& sql, const Params& p) {
    const int at = int(w.params.size());
    w.add(sql, p);
    return at;
}

// The read-only public user never sees a view-restricted instrument type.
QString notRestricted(const QString& alias) {
    return QStringLiteral("%1.Type NOT IN (SELECT Instrument FROM instrument WHERE RestrictView = 'YES' "
                          "AND Instrument IS NOT NULL)")
        .arg(alias);
}

bool readOnlyUser(const Criteria& c) { return c.userName.toUpper() == QLatin1String("VISITORS"); }

// The end of a name range: the name without its trailing blanks, and "Z".
QString endName(const QString& start) {
    QString s = start;
    while (s.endsWith(' ')) s.chop(1);
    return s + 'Z';
}

// A date box: no condition when empty, its ISO day when it reads as a date;
// nullopt when it is no date (then nothing can be found).
struct DateBound {
    bool given = false;
    QString iso;
};
std::optional<DateBound> dateBound(const QString& text, const QDate& today) {
    if (text.isEmpty()) return DateBound{};
    const std::optional<QString> iso = BoxDateToIso(text, today);
    if (!iso || iso->isEmpty()) return std::nullopt;
    return DateBound{true, *iso};
}

const QStringList kCaptions17 = {"",     "DOC#", "GRANTOR", "GRANTEE", "RecDate", "BOOK", "PAGE", "TYPE", "CITY",
                                 "SUBDIV", "BLK", "LOT",     "TWP",     "RGE",     "SEC",  "LEGAL", "NOTES"};
const QList<int> kWidths17 = {200, 800, 3000, 3000, 1000, 600, 500, 1000, 1500, 3000, 500, 600, 600, 600, 500, 3000, 3000};

void layout(Plan& p, const QString& second, const QString& third, const std::optional<QString>& extra) {
    p.captions = kCaptions17;
    p.widths = kWidths17;
    p.captions[2] = second;
    p.captions[3] = third;
    if (extra) {
        p.captions.insert(15, *extra);
        p.widths.insert(15, 2000);
    }
}

// The record-date, instrument and grantor-name pieces shared by the
// location searches, on the grantor side of the join.
bool addDates(Where& w, const QString& column, const QString& start, const QString& end, const QDate& today) {
    const auto from = dateBound(start, today);
    const auto to = dateBound(end, today);
    if (!from || !to) return false;
    if (from->given) w.add(column + QStringLiteral(" >= ?"), {from->iso});
    if (to->given) w.add(column + QStringLiteral(" <= ?"), {to->iso});
    return true;
}

Plan partyPlan(const Criteria& c, const QDate& today, Refusal* refused) {
    Plan p;
    p.branch = Branch::GrantorTable;
    Where w;
    int nameBound = -1, numberBound = -1;
    if (!c.startName.isEmpty())
        nameBound = addAt(w, QStringLiteral("g.Name >= ? AND g.Name <= ?"), {c.startName, endName(c.startName)});
    if (!addDates(w, QStringLiteral("g.RecDate"), c.startDate, c.endDate, today)) p.noHits = true;
    if (!c.instrument.isEmpty()) w.add(QStringLiteral("g.Type = ?"), {c.instrument});
    if (!c.startDoc.isEmpty()) numberBound = addAt(w, QStringLiteral("g.RNumber >= ?"), {c.startDoc});
    if (!c.endDoc.isEmpty()) w.add(QStringLiteral("g.RNumber <= ?"), {c.endDoc});
    if (!c.book.isEmpty()) {
        QString trimmed = c.book;
        while (trimmed.endsWith(' ')) trimmed.chop(1);
        if (trimmed.endsWith('*')) {
            const QString prefix = trimmed.chopped(1);
            w.add(QStringLiteral("g.RBook >= ? AND g.RBook <= ?"), {prefix, prefix + 'Z'});
        } else {
            w.add(QStringLiteral("g.RBook = ?"), {c.book});
        }
    }
    if (!c.page.isEmpty()) w.add(QStringLiteral("g.RPage >= ?"), {c.page});
    if (readOnlyUser(c)) w.add(notRestricted(QStringLiteral("g")));
    if (w.isEmpty() && !p.noHits) {
        *refused = Refusal{kNoCriteria, QString(), false};
        return p;
    }
    w.add(SavedDocumentTest(QStringLiteral("g")));
    if (c.type == QLatin1String("Grantor")) {
        p.order = {{QStringLiteral("g.Name")}, {QStringLiteral("g.RNumber")}, {QStringLiteral("g.rowid")}};
        p.leadBound = nameBound;
    } else if (c.type == QLatin1String("Document Number")) {
        p.order = {{QStringLiteral("g.RNumber")}, {QStringLiteral("g.rowid")}};
        p.leadBound = numberBound;
    } else if (c.type == QLatin1String("Record Date")) {
        p.order = {{QStringLiteral("g.RecDate")}, {QStringLiteral("g.RNumber")}, {QStringLiteral("g.rowid")}};
    } else {
        p.order = {{QStringLiteral("g.RBook")}, {QStringLiteral("g.RPage")}, {QStringLiteral("g.RNumber")},
                   {QStringLiteral("g.rowid")}};
    }
    p.keys = QStringLiteral("g.rowid");
    p.from = QStringLiteral("grantor g");
    p.where = w.text();
    p.params = w.params;
    layout(p, QStringLiteral("GRANTOR"), QStringLiteral("GRANTEE"), std::nullopt);
    if (nameBound >= 0 && w.parts.size() == 2 && !p.noHits)   // the name range and the saved-document test alone
        p.nameRanges = {{QStringLiteral("grantor"), p.params.value(nameBound), p.params.value(nameBound + 1)}};
    p.granteeFilter = c.granteeStart;
    if (!c.granteeStart.isEmpty()) {
        p.question = Question::PossibleMatch;
        p.countShown = false;
    }
    return p;
}

Plan granteePlan(const Criteria& c, const QDate& today) {
    Plan p;
    p.branch = Branch::Grantee;
    Where w;
    // The lower bound is the typed name itself, as in the grantor searches.
    const QString end = c.granteeEnd.isEmpty() ? endName(c.granteeStart) : c.granteeEnd;
    p.leadBound = addAt(w, QStringLiteral("e.Name >= ? AND e.Name <= ?"), {c.granteeStart, end});
    if (!addDates(w, QStringLiteral("e.RecDate"), c.startDate, c.endDate, today)) p.noHits = true;
    if (!c.instrument.isEmpty()) w.add(QStringLiteral("e.Type = ?"), {c.instrument});
    if (!c.startDoc.isEmpty()) w.add(QStringLiteral("e.RNumber >= ?"), {c.startDoc});
    if (!c.endDoc.isEmpty()) w.add(QStringLiteral("e.RNumber <= ?"), {c.endDoc});
    if (readOnlyUser(c)) w.add(notRestricted(QStringLiteral("e")));
    const bool rangeOnly = w.parts.size() == 1 && !p.noHits;
    w.add(SavedDocumentTest(QStringLiteral("e")));
    if (rangeOnly) p.nameRanges = {{QStringLiteral("grantee"), c.granteeStart, end}};
    p.keys = QStringLiteral("e.rowid");
    p.from = QStringLiteral("grantee e");
    p.where = w.text();
    p.params = w.params;
    p.order = {{QStringLiteral("e.Name")}, {QStringLiteral("e.RNumber")}, {QStringLiteral("e.rowid")}};
    layout(p, QStringLiteral("GRANTEE"), QStringLiteral("GRANTOR"), std::nullopt);
    return p;
}

// The two sides of a Name hit are told apart in its key.
constexpr qint64 kSideShift = 40;

Plan namePlan(const Criteria& c, const QDate& today) {
    Plan p;
    p.branch = Branch::Name;
    const QString granteeStart = c.granteeStart.isEmpty() ? c.startName : c.granteeStart;
    Where sides[2];
    const QString alias[2] = {QStringLiteral("g"), QStringLiteral("e")};
    const QString start[2] = {c.startName, granteeStart};
    for (int s = 0; s < 2; ++s) {
        Where& w = sides[s];
        w.add(alias[s] + QStringLiteral(".Name >= ? AND ") + alias[s] + QStringLiteral(".Name <= ?"),
              {start[s], endName(start[s])});
        if (!c.instrument.isEmpty()) w.add(alias[s] + QStringLiteral(".Type = ?"), {c.instrument});
        if (!addDates(w, alias[s] + QStringLiteral(".RecDate"), c.startDate, c.endDate, today)) p.noHits = true;
        if (readOnlyUser(c)) w.add(notRestricted(alias[s]));
        w.add(SavedDocumentTest(alias[s]));
    }
    // The grantee side is capped at the first half of the row limit, in name order.
    p.granteeCap = int(Val(QStringLiteral("100000")) / 2);
    const bool rangeOnly = c.instrument.isEmpty() && c.startDate.isEmpty() && c.endDate.isEmpty() && !readOnlyUser(c);
    for (int s = 0; s < 2; ++s) {
        p.sideWhere[s] = sides[s].text();
        p.sideParams[s] = sides[s].params;
        if (rangeOnly)
            p.nameRanges << Plan::NameRange{s ? QStringLiteral("grantee") : QStringLiteral("grantor"), start[s],
                                            endName(start[s])};
    }
    // Identical rows of the two sides' union show once (the lowest key);
    // ties of name, side and number by that key.
    p.order = {{QStringLiteral("Name")}, {QStringLiteral("Kind"), true}, {QStringLiteral("RNumber")},
               {QStringLiteral("k")}};
    layout(p, QStringLiteral("NAME"), QStringLiteral("KIND"), std::nullopt);
    p.question = Question::NameFound;
    return p;
}

// The grantor-side pieces of a location search: a lowest grantor name, the
// instrument and the record dates.
void grantorSide(Plan& p, Where& w, const Criteria& c, const QDate& today, bool withName) {
    if (withName && !c.startName.isEmpty()) w.add(QStringLiteral("g.Name >= ?"), {c.startName});
    if (!c.instrument.isEmpty()) w.add(QStringLiteral("g.Type = ?"), {c.instrument});
    if (!addDates(w, QStringLiteral("g.RecDate"), c.startDate, c.endDate, today)) p.noHits = true;
}

void lotRange(Where& w, const Criteria& c, bool allPassesLowerBound) {
    if (!c.block.isEmpty()) w.add(QStringLiteral("l.Block = ?"), {c.block});
    if (!c.lot.isEmpty()) {
        // "ALL" (the whole block) sorts after every zero-padded lot number.
        if (allPassesLowerBound) w.add(QStringLiteral("(l.Lot >= ? OR l.Lot = 'ALL')"), {c.lot});
        else w.add(QStringLiteral("l.Lot >= ?"), {c.lot});
    }
    if (!c.lotEnd.isEmpty()) w.add(QStringLiteral("(l.Lot <= ? OR l.Lot = 'ALL')"), {c.lotEnd});
}

// A location hit is a location row with one grantor row of its document
// (or none).
void locationQuery(Plan& p, Where& w, const Criteria& c, const QStringList& order) {
    if (readOnlyUser(c)) w.add(notRestricted(QStringLiteral("g")));
    w.add(SavedDocumentTest(QStringLiteral("l")));
    p.keys = QStringLiteral("l.rowid, g.rowid");
    p.from = QStringLiteral("location l LEFT JOIN grantor g ON g.RNumber = l.RNumber");
    p.where = w.text();
    p.params = w.params;
    for (const QString& term : order) p.order << OrderTerm{term};
}

void twpRgeSec(Where& w, const Criteria& c) {
    if (!c.rge.isEmpty()) w.add(QStringLiteral("l.Rge = ?"), {c.rge});
    if (!c.sec.isEmpty()) w.add(QStringLiteral("l.Sec = ?"), {c.sec});
}

// The township searches (Twp Rge, Legal): the township, then range,
// section and tract when given, and the grantor side.
Where townshipPieces(Plan& p, const Criteria& c, const QDate& today) {
    Where w;
    w.add(QStringLiteral("l.Twp = ?"), {c.twp});
    twpRgeSec(w, c);
    if (!c.tract.isEmpty()) w.add(QStringLiteral("l.Pin = ?"), {c.tract});
    grantorSide(p, w, c, today, true);
    return w;
}

const QStringList kTrsOrder = {"l.Twp", "l.Rge", "l.Sec", "l.RNumber", "l.rowid", "g.rowid"};

}  // namespace

std::variant<Plan, Refusal> MakePlan(const Criteria& c, const QString& extraCaption, const QDate& today) {
    const QString& t = c.type;
    Plan p;
    if (t == QLatin1String("Grantor") || t == QLatin1String("Document Number") || t == QLatin1String("Record Date") ||
        t == QLatin1String("Book/Page")) {
        Refusal refused;
        p = partyPlan(c, today, &refused);
        if (!refused.message.isEmpty()) return refused;
    } else if (t == QLatin1String("Grantee")) {
        if (c.granteeStart.isEmpty()) return Refusal{QStringLiteral("Please Enter a Starting Name!"), "GranteeStart"};
        p = granteePlan(c, today);
    } else if (t == QLatin1String("Name")) {
        if (c.startName.isEmpty()) return Refusal{QStringLiteral("Please Enter a Starting Name!"), "StartName"};
        p = namePlan(c, today);
    } else if (t == QLatin1String("Twp Rge")) {
        if (c.twp.isEmpty()) return Refusal{QStringLiteral("Please Enter a Starting Twp!"), "twp"};
        p.branch = Branch::TwpRge;
        Where w = townshipPieces(p, c, today);
        lotRange(w, c, false);
        locationQuery(p, w, c, kTrsOrder);
        layout(p, QStringLiteral("GRANTOR"), QStringLiteral("GRANTEE"), extraCaption);
        p.pagingBeforeQuestion = true;
    } else if (t == QLatin1String("City")) {
        if (c.city.isEmpty()) return Refusal{QStringLiteral("Please Enter a Starting City!"), "Text1"};
        p.branch = Branch::City;
        p.endDate = c.endDate;
        Where w;
        w.add(QStringLiteral("l.City = ?"), {c.city});
        if (!c.subdivision.isEmpty()) w.add(QStringLiteral("l.Subdivision = ?"), {c.subdivision});
        lotRange(w, c, true);
        if (!c.tract.isEmpty()) w.add(QStringLiteral("l.Pin = ?"), {c.tract});
        grantorSide(p, w, c, today, false);
        locationQuery(p, w, c, {"l.Subdivision", "l.Block", "l.Lot", "g.RNumber", "l.RNumber", "l.rowid", "g.rowid"});
        layout(p, QStringLiteral("GRANTOR"), QStringLiteral("GRANTEE"), extraCaption);
        p.pagingBeforeQuestion = true;
    } else if (t == QLatin1String("Legal")) {
        if (c.twp.isEmpty()) return Refusal{QStringLiteral("Please Enter a Twp!"), "twp", false};
        p.branch = Branch::Legal;
        Where w = townshipPieces(p, c, today);
        locationQuery(p, w, c, kTrsOrder);
        layout(p, QStringLiteral("GRANTOR"), QStringLiteral("GRANTEE"), std::nullopt);
        p.picked = c.legal;
        p.countShown = c.legal.isEmpty();
    } else if (t == QLatin1String("Tract/Pin")) {
        if (c.tract.isEmpty()) return Refusal{QStringLiteral("Please Enter a Starting Tract/Pin!"), "Tract"};
        p.branch = Branch::Tract;
        Where w;
        w.add(QStringLiteral("l.Pin = ?"), {c.tract});
        if (!c.twp.isEmpty()) w.add(QStringLiteral("l.Twp = ?"), {c.twp});
        twpRgeSec(w, c);
        grantorSide(p, w, c, today, true);
        lotRange(w, c, false);
        locationQuery(p, w, c, {"l.RNumber", "l.rowid", "g.rowid"});
        layout(p, QStringLiteral("GRANTOR"), QStringLiteral("GRANTEE"), extraCaption);
    } else {
        return Refusal{};   // no search type: nothing runs
    }
    p.type = t;
    return p;
}

QString ExtraFieldCaption(Database& db) {
    const Row r = db.first(QStringLiteral("SELECT OptVal FROM options WHERE OptDesc = 'GRIDLBL1' ORDER BY rowid"));
    return r.isEmpty() ? QStringLiteral("PIN") : text(r, QStringLiteral("OptVal"));
}

QString QuestionText(Question q, qint64 count) {
    const QString n = ' ' + QString::number(count);
    switch (q) {
    case Question::PossibleMatch:
        return QStringLiteral("There are ") + n + QStringLiteral(" records to search for a possible match, continue?");
    case Question::NameFound: return QStringLiteral("There are ") + n + QStringLiteral(" found, do you want to continue");
    case Question::Records: break;
    }
    return QStringLiteral("There are ") + n + QStringLiteral(" records found for this search, continue?");
}

double PageSize(const QString& text) { return Val(text); }

// ---------------------------------------------------------------- the open result

namespace {

// The Name search's rows of both sides, as one union: the grantor side's
// condition, the grantee side's, each with `extra[s]` added (a window of
// names), the grantee side within its cap.
struct NameUnion {
    QString sql;
    Params params;
};
NameUnion nameUnion(const Plan& p, const QString extra[2], const Params extraParams[2], const QVariantList& cap,
                    bool capByLimit) {
    NameUnion u;
    const QString arm[2] = {
        QStringLiteral("SELECT 0 AS side, g.rowid AS rid, g.RNumber AS RNumber, g.Name AS Name, g.Kind AS Kind, "
                       "g.RecDate AS RecDate, g.RBook AS RBook, g.RPage AS RPage, g.Type AS Type FROM grantor g "
                       "WHERE %1%2"),
        QStringLiteral("SELECT 1, e.rowid, e.RNumber, e.Name, e.Kind, e.RecDate, e.RBook, e.RPage, e.Type "
                       "FROM grantee e WHERE %1%2")};
    QString sides[2];
    for (int s = 0; s < 2; ++s) {
        sides[s] = arm[s].arg(p.sideWhere[s], extra[s]);
        u.params << p.sideParams[s] << extraParams[s];
        if (s == 1 && !cap.isEmpty()) {
            sides[s] += QStringLiteral(" AND (e.Name, e.RNumber, e.rowid) <= (?, ?, ?)");
            u.params << cap;
        }
    }
    if (capByLimit) {
        sides[1] = QStringLiteral("SELECT * FROM (%1 ORDER BY e.Name, e.RNumber, e.rowid LIMIT ?)").arg(sides[1]);
        u.params << p.granteeCap;
    }
    u.sql = sides[0] + QStringLiteral(" UNION ALL ") + sides[1];
    return u;
}

}  // namespace

// Only rows of saved documents are hits: rows under a workstation's entry
// key belong to a document still being typed, and party or location rows
// whose document row does not exist (left by a workstation that ended while
// typing, or brought in with older data) belong to none.
QString SavedDocumentTest(const QString& alias) {
    return QStringLiteral("EXISTS (SELECT 1 FROM document d WHERE d.RNumber = %1.RNumber)").arg(alias);
}

// SQLite's NOCASE order: UTF-8 bytes, with A to Z read as a to z.
int CompareBytesNoCase(QByteArrayView x, QByteArrayView y) {
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        auto fold = [](char c) { return uchar(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); };
        const uchar p = fold(x[i]), q = fold(y[i]);
        if (p != q) return p < q ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

int CompareNoCase(const QString& a, const QString& b) { return CompareBytesNoCase(a.toUtf8(), b.toUtf8()); }

namespace {

// Hits after `last` in `order`: each term beyond its value, or equal to it
// and the rest beyond. Null sorts first ascending, last descending; the
// text is fixed pieces, the values bound.
void afterTerms(const QList<OrderTerm>& order, const QVariantList& last, int i, QString& sql, Params& params) {
    const OrderTerm& t = order.at(i);
    const QVariant& v = last.at(i);
    QString beyond;
    if (v.isNull()) {
        beyond = t.descending ? QStringLiteral("0") : t.expr + QStringLiteral(" IS NOT NULL");
    } else {
        beyond = t.descending ? QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(t.expr) : t.expr + QStringLiteral(" > ?");
    }
    if (i + 1 == order.size()) {
        sql += beyond;
        if (!v.isNull()) params << v;
        return;
    }
    sql += '(' + beyond;
    if (!v.isNull()) params << v;
    sql += QStringLiteral(" OR (") + t.expr + (v.isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
    if (!v.isNull()) params << v;
    sql += QStringLiteral(" AND ");
    afterTerms(order, last, i + 1, sql, params);
    sql += QStringLiteral("))");
}

QStringList orderTexts(const QList<OrderTerm>& order) {
    QStringList out;
    for (const OrderTerm& t : order) out << (t.descending ? t.expr + QStringLiteral(" DESC") : t.expr);
    return out;
}

}  // namespace

Result Result::open(Database& db, const Plan& plan) {
    Result r;
    r.plan_ = plan;
    if (plan.noHits) {
        r.end_ = true;
        return r;
    }
    if (!plan.nameRanges.isEmpty()) {
        r.countByNames(db);
    } else if (plan.branch != Branch::Name) {
        r.count_ = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(plan.from, plan.where), plan.params)
                       .toLongLong();
    } else {
        const QString none[2];
        const Params noValues[2];
        const NameUnion u = nameUnion(plan, none, noValues, {}, true);
        r.count_ = db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM (%1) %2)").arg(u.sql, kNameGroups),
                             u.params)
                       .toLongLong();
        // Where the grantee side may hold more rows than its cap, the last
        // row it takes bounds it on every page.
        // (The names in the side's range, from the name index alone, are
        // at least its rows.)
        const Row raw = db.first(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM grantee e WHERE e.Name >= ? AND "
                                                "e.Name <= ? LIMIT ?)"),
                                 {plan.sideParams[1].value(0), plan.sideParams[1].value(1), plan.granteeCap});
        if (!raw.isEmpty() && raw.value(0).toLongLong() >= plan.granteeCap) {
            const Row capRow =
                db.first(QStringLiteral("SELECT e.Name, e.RNumber, e.rowid FROM grantee e WHERE %1 "
                                        "ORDER BY e.Name, e.RNumber, e.rowid LIMIT 1 OFFSET ?")
                             .arg(plan.sideWhere[1]),
                         Params(plan.sideParams[1]) << plan.granteeCap - 1);
            if (!capRow.isEmpty()) r.cap_ = {capRow.value(0), capRow.value(1), capRow.value(2)};
        }
    }
    r.end_ = r.count_ == 0;
    return r;
}

namespace {

QString cell(const QSqlQuery& q, int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); }
QString dateCell(const QSqlQuery& q, int i) { return q.value(i).isNull() ? QString() : IsoDateToBox(q.value(i).toString()); }

}  // namespace

QList<Result::Key> Result::readKeys(Database& db, qint64 limit) {
    if (plan_.branch == Branch::Name) return readNameKeys(db, limit);
    QStringList exprs;
    for (const OrderTerm& t : plan_.order) exprs << t.expr;
    QString where = plan_.where;
    Params params = plan_.params;
    if (!last_.isEmpty()) {
        // The first term's lower bound moves up to the last hit's value, so
        // that an index on it starts there.
        if (!last_.first().isNull() && !plan_.order.first().descending) {
            if (plan_.leadBound >= 0) {
                params[plan_.leadBound] = last_.first();
            } else {
                where += QStringLiteral(" AND ") + plan_.order.first().expr + QStringLiteral(" >= ?");
                params << last_.first();
            }
        }
        QString after;
        afterTerms(plan_.order, last_, 0, after, params);
        where += QStringLiteral(" AND ") + after;
    }
    params << limit;
    const int keyCount = int(plan_.keys.count(',')) + 1;
    QList<Key> keys;
    db.scan(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %5 LIMIT ?")
                .arg(plan_.keys, exprs.join(QStringLiteral(", ")), plan_.from, where,
                     orderTexts(plan_.order).join(QStringLiteral(", "))),
            params, [&](const QSqlQuery& q) {
                Key k;
                k.a = q.value(0).toLongLong();
                if (keyCount > 1) k.b = q.value(1).isNull() ? -1 : q.value(1).toLongLong();
                keys << k;
                last_.clear();
                for (int i = 0; i < exprs.size(); ++i) last_ << q.value(keyCount + i);
            });
    return keys;
}

// The Name search's next hits. Identical rows of the two sides are one hit,
// so hits are grouped; a page groups the rows of a window of names only,
// from the last hit's name to a name that leaves at least a page of rows
// in it (widened while the window gives fewer hits than the page asks for).
QList<Result::Key> Result::readNameKeys(Database& db, qint64 limit) {
    // Each side's name range starts at the last hit's name where that lies
    // inside it (the range is the first condition of each side).
    Plan window = plan_;
    if (!last_.isEmpty()) {
        const QString from = last_.first().toString();
        for (Params& side : window.sideParams)
            if (CompareNoCase(from, side.value(0).toString()) > 0) side[0] = from;
    }
    const QString sideTable[2] = {QStringLiteral("grantor"), QStringLiteral("grantee")};
    const QString alias[2] = {QStringLiteral("g"), QStringLiteral("e")};
    qint64 span = limit;
    for (;;) {
        // The window ends at a name that leaves at least span rows in it: a
        // search by names alone takes the span-th name of both sides' rows,
        // from the name indexes (a window short of hits is widened); another
        // the lower of each side's span-th name.
        std::optional<QString> upTo;
        if (!plan_.nameRanges.isEmpty()) {
            // (Rows of no saved document are rare: the window's names are
            // taken from the name index alone, and a window they leave
            // short of hits is widened.)
            const Row r = db.first(QStringLiteral("SELECT Name FROM %1 WHERE Name >= ? AND Name <= ? UNION ALL "
                                                  "SELECT Name FROM %2 WHERE Name >= ? AND Name <= ? ORDER BY 1 "
                                                  "LIMIT 1 OFFSET ?")
                                       .arg(sideTable[0], sideTable[1]),
                                   {window.sideParams[0].value(0), window.sideParams[0].value(1),
                                    window.sideParams[1].value(0), window.sideParams[1].value(1), span - 1});
            if (!r.isEmpty()) upTo = r.value(0).toString();
        } else {
            for (int s = 0; s < 2; ++s) {
                const Row r =
                    db.first(QStringLiteral("SELECT %1.Name FROM %2 %1 WHERE %3 ORDER BY %1.Name LIMIT 1 OFFSET ?")
                                 .arg(alias[s], sideTable[s], window.sideWhere[s]),
                             Params(window.sideParams[s]) << span - 1);
                if (r.isEmpty()) continue;
                const QString name = r.value(0).toString();
                if (!upTo || CompareNoCase(name, *upTo) < 0) upTo = name;
            }
        }
        const bool wholeRest = !upTo;
        QString extra[2];
        Params extraParams[2];
        for (int s = 0; s < 2; ++s) {
            if (!wholeRest) {
                extra[s] = QStringLiteral(" AND %1.Name <= ?").arg(alias[s]);
                extraParams[s] << *upTo;
            }
        }
        const NameUnion u = nameUnion(window, extra, extraParams, cap_, false);
        // The hit's other columns come from the row of its key (the row
        // with the lowest key of its group).
        QString sql = QStringLiteral("SELECT k, Name, Kind, RNumber, RecDate, RBook, RPage, Type FROM (SELECT "
                                     "MIN(side * %1 + rid) AS k, Name, Kind, RNumber, RecDate, RBook, RPage, Type "
                                     "FROM (%2) %3)")
                          .arg(QString::number(qint64(1) << kSideShift), u.sql, kNameGroups);
        Params params = u.params;
        if (!last_.isEmpty()) {
            QString after;
            afterTerms(plan_.order, last_, 0, after, params);
            sql += QStringLiteral(" WHERE ") + after;
        }
        sql += QStringLiteral(" ORDER BY ") + orderTexts(plan_.order).join(QStringLiteral(", ")) +
               QStringLiteral(" LIMIT ?");
        params << limit;
        QList<Key> keys;
        QVariantList last;
        db.scan(sql, params, [&](const QSqlQuery& q) {
            const qint64 v = q.value(0).toLongLong();
            keys << Key{v >> kSideShift, v & ((qint64(1) << kSideShift) - 1),
                        {cell(q, 3), cell(q, 1), cell(q, 2), dateCell(q, 4), cell(q, 5), cell(q, 6), cell(q, 7)}};
            last = {q.value(1), q.value(2), q.value(3), q.value(0)};
        });
        if (keys.size() < limit && !wholeRest) {
            // The window held fewer hits than asked for: a wider one.
            span *= 4;
            continue;
        }
        if (!keys.isEmpty()) last_ = last;
        return keys;
    }
}

namespace {

// Rows by rowid: the cells of the columns after the rowid, the record date
// (column `dateColumn`, none when -1) in the form the date boxes show.
QHash<qint64, QStringList> rowsById(Database& db, const QString& columns, const QString& table,
                                    const QList<qint64>& ids, int dateColumn = -1) {
    QHash<qint64, QStringList> rows;
    if (ids.isEmpty()) return rows;
    db.scan(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (SELECT value FROM json_each(?))").arg(columns, table),
            {JsonArray(ids)}, [&](const QSqlQuery& q) {
                QStringList r;
                for (int i = 1; i < q.record().count(); ++i) r << (i == dateColumn ? dateCell(q, i) : cell(q, i));
                rows.insert(q.value(0).toLongLong(), r);
            });
    return rows;
}

// Party rows: document number, name, kind, record date, book, page, type.
QHash<qint64, QStringList> partyRows(Database& db, const QString& table, const QList<qint64>& ids) {
    return rowsById(db, QStringLiteral("RNumber, Name, Kind, RecDate, RBook, RPage, Type"), table, ids, 4);
}

// Location rows: number, city, subdivision, block, lot, pin, twp, rge, sec, legal, notes.
QHash<qint64, QStringList> locationRows(Database& db, const QList<qint64>& ids) {
    return rowsById(db, QStringLiteral("RNumber, City, Subdivision, Block, Lot, Pin, Twp, Rge, Sec, Legal, LegalLong"),
                    QStringLiteral("location"), ids);
}

// The party names of each document, lowest Sort first.
QHash<QString, QStringList> namesOf(Database& db, const QString& table, const QStringList& numbers) {
    QHash<QString, QStringList> names;
    if (numbers.isEmpty()) return names;
    db.scan(QStringLiteral("SELECT RNumber, Name FROM %1 WHERE RNumber IN (SELECT value FROM json_each(?)) "
                           "ORDER BY RNumber, Sort, rowid")
                .arg(table),
            {JsonArray(numbers)}, [&](const QSqlQuery& q) {
                // A Null name is kept as Null: it never passes a start filter.
                names[q.value(0).toString()] << (q.value(1).isNull() ? QString() : q.value(1).toString());
            });
    return names;
}

// The first location row of each document: city, subdivision, block, lot, twp, rge, sec, legal, notes.
QHash<QString, QStringList> firstLocations(Database& db, const QStringList& numbers) {
    QHash<QString, QStringList> first;
    if (numbers.isEmpty()) return first;
    db.scan(QStringLiteral("SELECT RNumber, City, Subdivision, Block, Lot, Twp, Rge, Sec, Legal, LegalLong FROM location "
                           "WHERE RNumber IN (SELECT value FROM json_each(?)) ORDER BY RNumber, Sort, rowid"),
            {JsonArray(numbers)}, [&](const QSqlQuery& q) {
                const QString n = q.value(0).toString();
                if (first.contains(n)) return;
                QStringList r;
                for (int i = 1; i <= 9; ++i) r << cell(q, i);
                first.insert(n, r);
            });
    return first;
}

bool startsWithNoCase(const QString& name, const QString& filter) {
    return name.size() >= filter.size() && name.left(filter.size()).toUpper() == filter.toUpper();
}

}  // namespace

Page Result::next(Database& db, double pageSize) {
    Page page;
    const qint64 limit = pageSize >= 1 ? qint64(std::min(std::floor(pageSize), 1e15)) : 0;
    if (limit == 0) return page;
    if (atEnd()) {
        page.atEnd = true;
        return page;
    }
    const QList<Key> slice = readKeys(db, limit);
    const qint64 to = pos_ + slice.size();
    if (slice.size() < limit) end_ = true;
    page.atEnd = end_ || to >= count_;

    switch (plan_.branch) {
    case Branch::GrantorTable:
    case Branch::Grantee:
    case Branch::Name: {
        const bool grantee = plan_.branch == Branch::Grantee;
        QList<qint64> ids[2];
        for (const Key& k : slice) {
            if (plan_.branch == Branch::Name) ids[k.a] << k.b;
            else ids[grantee ? 1 : 0] << k.a;
        }
        QHash<qint64, QStringList> rows[2];
        if (plan_.branch == Branch::Name) {
            for (const Key& k : slice) rows[k.a].insert(k.b, k.row);
        } else {
            rows[0] = partyRows(db, QStringLiteral("grantor"), ids[0]);
            rows[1] = partyRows(db, QStringLiteral("grantee"), ids[1]);
        }
        QStringList numbers;
        for (const QHash<qint64, QStringList>& side : rows)
            for (const QStringList& r : side) numbers << r[0];
        numbers.removeDuplicates();
        QHash<QString, QStringList> others;
        if (plan_.branch != Branch::Name)
            others = namesOf(db, grantee ? QStringLiteral("grantor") : QStringLiteral("grantee"), numbers);
        const QHash<QString, QStringList> locations = firstLocations(db, numbers);
        for (const Key& k : slice) {
            ++page.counted;   // every hit examined counts, with or without a row
            const int side = plan_.branch == Branch::Name ? int(k.a) : (grantee ? 1 : 0);
            const auto hit = rows[side].constFind(plan_.branch == Branch::Name ? k.b : k.a);
            if (hit == rows[side].cend()) continue;   // gone since the search
            const QStringList& h = *hit;
            QString third;
            if (plan_.branch == Branch::Name) {
                third = h[2];
            } else {
                const QStringList names = others.value(h[0]);
                if (!grantee && !plan_.granteeFilter.isEmpty()) {
                    auto match = std::find_if(names.begin(), names.end(), [&](const QString& n) {
                        return startsWithNoCase(n, plan_.granteeFilter);
                    });
                    if (match == names.end()) continue;
                    third = *match;
                } else if (!names.isEmpty()) {
                    third = names.front();
                }
            }
            QStringList cells = {QString(), h[0], h[1], third, h[3], h[4], h[5], h[6]};
            const auto loc = locations.constFind(h[0]);
            if (loc != locations.cend()) cells << *loc;
            page.rows << cells;
        }
        break;
    }
    case Branch::TwpRge:
    case Branch::City:
    case Branch::Tract:
    case Branch::Legal: {
        QList<qint64> locIds, grantorIds;
        for (const Key& k : slice) {
            locIds << k.a;
            if (k.b >= 0) grantorIds << k.b;
        }
        const QHash<qint64, QStringList> locs = locationRows(db, locIds);
        const QHash<qint64, QStringList> grantors = partyRows(db, QStringLiteral("grantor"), grantorIds);
        const bool filtered = !plan_.picked.isEmpty();
        QList<const Key*> shown;
        for (const Key& k : slice) {
            const auto loc = locs.constFind(k.a);
            if (filtered) {
                const QString legal = loc == locs.cend() ? QString() : (*loc)[9];
                if (legal.isEmpty() || !LegalMatchesPick(legal, plan_.picked)) continue;
            }
            shown << &k;
        }
        QStringList numbers;
        for (const Key* k : shown)
            if (locs.contains(k->a)) numbers << locs.value(k->a)[0];
        numbers.removeDuplicates();
        const QHash<QString, QStringList> grantees = namesOf(db, QStringLiteral("grantee"), numbers);
        for (const Key* k : shown) {
            ++page.counted;
            const auto loc = locs.constFind(k->a);
            if (loc == locs.cend()) continue;   // gone since the search
            const QStringList& l = *loc;
            const QStringList g = k->b >= 0 ? grantors.value(k->b) : QStringList();
            const QStringList names = grantees.value(l[0]);
            auto gv = [&](int i) { return g.size() > i ? g[i] : QString(); };
            QStringList cells = {QString(), l[0], gv(1), names.isEmpty() ? QString() : names.front(),
                                 gv(3),     gv(4), gv(5), gv(6),
                                 l[1],      l[2],  l[3],  l[4],
                                 l[6],      l[7],  l[8]};
            if (plan_.branch != Branch::Legal) cells << l[5];
            cells << l[9] << l[10];
            page.rows << cells;
        }
        break;
    }
    }
    // Only a page that was read moves the result on (a retried page reads the same hits).
    pos_ = to;
    return page;
}

}  // namespace orv::locate
