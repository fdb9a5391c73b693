// The count of a Locate search by a name range and nothing else, read from
// the name indexes and the document's number index without reading a table:
// the rows of the range that belong to a saved document, and for the Name
// search the rows alike in every shown column taken once, the grantee side
// within its cap.
#include <QSet>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "locate/LocateCount.h"
#include "locate/LocateSearch.h"

namespace orv::locate {

namespace {

// A name range's rows of saved documents (the cap row's look-up).
QString rangeRows(const QString& table) {
    return QStringLiteral("%1 t WHERE t.Name >= ? AND t.Name <= ? AND %2")
        .arg(table, SavedDocumentTest(QStringLiteral("t")));
}

// Two texts alike in SQLite's NOCASE. (A Null, which no name or number of
// a range is, reads as empty.)
bool alikeNoCase(QByteArrayView a, QByteArrayView b) {
    // (Names and numbers are mostly stored in one case: the same bytes are
    // alike without folding.)
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0 || CompareBytesNoCase(a, b) == 0);
}

// A text as a JSON string: UTF-8 as it stands, quotes, backslashes and
// control characters escaped.
void appendJsonString(QByteArray& to, QByteArrayView text) {
    // (Mostly nothing to escape: the text at once.)
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == '"' || c == '\\' || uchar(c) < 0x20; })) {
        const qsizetype at = to.size();
        to.resize(at + text.size() + 2);
        char* d = to.data() + at;
        *d = '"';
        std::memcpy(d + 1, text.data(), size_t(text.size()));
        d[text.size() + 1] = '"';
        return;
    }
    to += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            to += '\\';
            to += c;
        } else if (uchar(c) < 0x20) {
            to += QByteArrayLiteral("\\u00");
            to += "0123456789abcdef"[uchar(c) >> 4];
            to += "0123456789abcdef"[uchar(c) & 15];
        } else {
            to += c;
        }
    }
    to += '"';
}

// Names and numbers as JSON arrays of a name and a number, each array
// followed by a comma.
struct JsonPairs {
    QByteArray text;
    void append(QByteArrayView name, QByteArrayView number) {
        text += '[';
        appendJsonString(text, name);
        text += ',';
        appendJsonString(text, number);
        text += "],";
    }
};

// The numbers of the party rows read, and which of them no saved document
// carries. Each number is sought once in the document's number index, in
// about that index's order and in one statement for all: seeks one after
// another then go down the pages the last one went down, about twice as
// fast as in the names' order. (About 1 us a number: the most of the count
// of a wide range.)
class PartyNumbers {
public:
    void add(QByteArrayView number) {
        entries_.push_back({orderKey(number), quint32(arena_.size()), quint32(number.size())});
        arena_.append(number.data(), size_t(number.size()));
    }
    qint64 rows() const { return qint64(entries_.size()); }
    // The numbers added that no saved document carries (mostly none).
    QSet<QByteArray> unsaved(Database& db);
    // The rows added whose number is one of `numbers`.
    qint64 rowsOf(const QSet<QByteArray>& numbers) const {
        if (numbers.isEmpty()) return 0;
        return std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return numbers.contains(QByteArray::fromRawData(arena_.data() + e.at, qsizetype(e.size)));
        });
    }

private:
    struct Entry {
        quint64 key;   // the first eight bytes, letters folded: about the index's order
        quint32 at, size;
    };
    static quint64 orderKey(QByteArrayView n) {
        quint64 k = 0;
        for (qsizetype i = 0; i < 8; ++i) {
            uchar c = i < n.size() ? uchar(n[i]) : 0;
            if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
            k = (k << 8) | c;
        }
        return k;
    }
    QByteArrayView bytes(const Entry& e) const { return QByteArrayView(arena_.data() + e.at, qsizetype(e.size)); }
    void sortByKey();
    std::string arena_;
    std::vector<Entry> entries_;
};

// The entries by key, a byte at a time from the last (the numbers come in
// the names' order, for which this is several times faster than comparing),
// passing over bytes that every key shares.
void PartyNumbers::sortByKey() {
    std::vector<Entry> into(entries_.size());
    for (int shift = 0; shift < 64; shift += 8) {
        size_t start[257] = {};
        for (const Entry& e : entries_) ++start[((e.key >> shift) & 0xff) + 1];
        if (std::find(start + 1, start + 257, entries_.size()) != start + 257) continue;
        for (int i = 0; i < 256; ++i) start[i + 1] += start[i];
        for (const Entry& e : entries_) into[start[(e.key >> shift) & 0xff]++] = e;
        entries_.swap(into);
    }
}

QSet<QByteArray> PartyNumbers::unsaved(Database& db) {
    QSet<QByteArray> out;
    if (entries_.empty()) return out;
    sortByKey();
    // Each number once, as a JSON array. (Numbers of one key differ past
    // their eighth byte or in letter case only: each is taken where it
    // stands first among them.)
    std::vector<QByteArrayView> distinct;
    distinct.reserve(entries_.size());
    QByteArray list;
    list.reserve(qsizetype(entries_.size()) * 12 + 2);
    list += '[';
    size_t keyStart = 0;   // the first of the distinct numbers with the key of the last one
    for (size_t i = 0; i < entries_.size(); ++i) {
        const QByteArrayView n = bytes(entries_[i]);
        if (i > 0 && entries_[i].key != entries_[i - 1].key) keyStart = distinct.size();
        if (std::find(distinct.begin() + qsizetype(keyStart), distinct.end(), n) != distinct.end()) continue;
        if (!distinct.empty()) list += ',';
        appendJsonString(list, n);
        distinct.push_back(n);
    }
    list += ']';
    const Params json{QString::fromUtf8(list)};
    const qint64 saved = db.scalar(QStringLiteral("SELECT count(*) FROM json_each(?) "
                                                  "WHERE value COLLATE NOCASE IN (SELECT RNumber FROM document)"),
                                   json)
                             .toLongLong();
    if (saved == qint64(distinct.size())) return out;
    // Some are of no saved document: which, by their place in the list.
    db.scan(QStringLiteral("SELECT key FROM json_each(?) j WHERE NOT EXISTS (SELECT 1 FROM document d "
                           "WHERE d.RNumber = j.value)"),
            json, [&](const QSqlQuery& q) {
                const qint64 i = q.value(0).toLongLong();
                if (i >= 0 && i < qint64(distinct.size())) out.insert(distinct[size_t(i)].toByteArray());
            });
    return out;
}

// One side's rows of a name range, read once from its name index in the
// index's order (name, number, side, rowid), as the count needs them.
struct SideScan {
    qint64 rows = 0;                // rows, the grantee side's up to its cap
    JsonPairs own;                  // names and numbers of more than one row, each on its table's side
    JsonPairs both;                 // names and numbers with a row whose side is not its table's
    QVariantList cap;               // the grantee side: the last row within its cap
};

// The same bytes in `to`, keeping its room.
void keep(std::string& to, QByteArrayView from) { to.assign(from.data(), size_t(from.size())); }
QByteArrayView view(const std::string& s) { return QByteArrayView(s.data(), qsizetype(s.size())); }

// One side's rows, those with a number in `unsaved` passed over; the
// numbers of the rows taken are added to `seen`.
SideScan scanSide(Database& db, const Plan::NameRange& range, const QString& kind, qint64 cap,
                  const QSet<QByteArray>& unsaved, PartyNumbers& seen) {
    SideScan out;
    const QByteArray ownKind = kind.toUtf8();
    std::string name, number;       // the group of rows of one name and number
    qsizetype groupSize = 0;
    bool repeated = false;          // the group has more than one row
    bool otherSide = false;         // a row of the group stands on the other side
    qsizetype capPlace = -1;        // the cap row's place in its group
    bool beyond = false;            // a row after the cap row was seen
    auto closeGroup = [&] {
        if (groupSize > 0 && (otherSide || repeated))
            (otherSide ? out.both : out.own).append(view(name), view(number));
        groupSize = 0;
    };
    db.scanBytes(QStringLiteral("SELECT Name, RNumber, Kind FROM %1 WHERE Name >= ? AND Name <= ? "
                                "ORDER BY Name, RNumber, Kind, rowid")
                     .arg(range.table),
                 {range.from, range.to}, [&](const QByteArrayView* c, int) {
                     if (c[1].isNull()) return true;   // (no saved document has none)
                     if (!unsaved.isEmpty() && unsaved.contains(QByteArray::fromRawData(c[1].data(), c[1].size())))
                         return true;
                     seen.add(c[1]);
                     beyond = capPlace >= 0;
                     // (The number first: next to each other in the index, rows of one
                     // name mostly differ in it.)
                     const bool same = groupSize > 0 && alikeNoCase(c[1], view(number)) && alikeNoCase(c[0], view(name));
                     if (!same) {
                         closeGroup();
                         if (beyond) return false;   // the cap row's group is whole; nothing after it is taken
                         keep(name, c[0]);
                         keep(number, c[1]);
                         repeated = otherSide = false;
                     } else {
                         repeated = true;
                     }
                     if (!otherSide && !alikeNoCase(c[2], ownKind)) otherSide = true;
                     ++groupSize;
                     if (!beyond && ++out.rows == cap) capPlace = groupSize - 1;
                     return true;
                 });
    closeGroup();
    if (beyond) {
        // The cap row: the cap-th row in the index's order (name, number,
        // side, rowid) has its name and number; among the rows of that name
        // and number, its place in the index's order is the capped row's
        // place in rowid order.
        const QString n = QString::fromUtf8(view(name)), r = QString::fromUtf8(view(number));
        QList<qint64> byRowid;
        db.scan(QStringLiteral("SELECT t.rowid FROM %1 AND t.Name = ? AND t.RNumber = ?").arg(rangeRows(range.table)),
                {range.from, range.to, n, r}, [&](const QSqlQuery& q) { byRowid << q.value(0).toLongLong(); });
        std::sort(byRowid.begin(), byRowid.end());
        if (capPlace < byRowid.size()) out.cap = {n, r, byRowid.at(capPlace)};
    }
    return out;
}

}  // namespace

// The hits of a party search are its rows; those of the Name search are the
// rows alike in every shown column taken once, the grantee side within its
// cap. Rows can be alike only where the name and the number are alike on one
// side, or where a row's side is not the one of its table: such names and
// numbers are few, and only their rows are read from the tables.
//
// Only rows of saved documents are hits. The rows are read from the name
// index, which holds their numbers; the numbers read are then sought in the
// document's number index all at once. A number found there for no saved
// document (rare: rows a workstation left while typing, or that older data
// brought in) makes its rows pass over in a second reading, whose new
// numbers are sought in their turn (the grantee side's cap may then take
// rows the first reading left).
void Result::countByNames(Database& db) {
    const QList<Plan::NameRange>& ranges = plan_.nameRanges;
    if (plan_.branch != Branch::Name) {
        PartyNumbers numbers;
        db.scanBytes(QStringLiteral("SELECT RNumber FROM %1 WHERE Name >= ? AND Name <= ? AND RNumber IS NOT NULL")
                         .arg(ranges[0].table),
                     {ranges[0].from, ranges[0].to}, [&](const QByteArrayView* c, int) {
                         numbers.add(c[0]);
                         return true;
                     });
        const QSet<QByteArray> unsaved = numbers.unsaved(db);
        count_ = numbers.rows() - numbers.rowsOf(unsaved);
        return;
    }
    QSet<QByteArray> unsaved;
    SideScan grantors, grantees;
    for (;;) {
        PartyNumbers seen;
        grantors = scanSide(db, ranges[0], QStringLiteral("GRANTOR"), -1, unsaved, seen);
        grantees = scanSide(db, ranges[1], QStringLiteral("GRANTEE"), plan_.granteeCap, unsaved, seen);
        const QSet<QByteArray> more = seen.unsaved(db);
        if (more.isEmpty()) break;
        unsaved.unite(more);
    }
    cap_ = grantees.cap;
    count_ = grantors.rows + grantees.rows;
    // Rows alike stand on one table unless a row of theirs stands on the
    // other side: each table is sought for its own names and numbers and
    // for those of both.
    const QByteArray both = grantors.both.text + grantees.both.text;
    QByteArray sought[2] = {grantors.own.text, grantees.own.text};
    if (sought[0].isEmpty() && sought[1].isEmpty() && both.isEmpty()) return;
    for (QByteArray& list : sought) {
        list.prepend('[');
        list += both;
        if (list.endsWith(',')) list.chop(1);
        list += ']';
    }
    // Their rows, each set of rows alike counted once. Each name and number
    // is sought in the name index (one listed twice, or in two cases, once).
    const QString arm = QStringLiteral(
        "SELECT t.RNumber, t.Name, t.Kind, t.RecDate, t.RBook, t.RPage, t.Type FROM %1 p CROSS JOIN %2 t "
        "WHERE t.Name = p.Name AND t.RNumber = p.RNumber AND t.Name >= ? AND t.Name <= ? AND ") +
                        SavedDocumentTest(QStringLiteral("t"));
    const QString pairs = QStringLiteral(
        "%1 AS (SELECT DISTINCT json_extract(value, '$[0]') COLLATE NOCASE AS Name, "
        "json_extract(value, '$[1]') COLLATE NOCASE AS RNumber FROM json_each(?))");
    QString granteeArm = arm.arg(QStringLiteral("pe"), ranges[1].table);
    Params params{QString::fromUtf8(sought[0]), QString::fromUtf8(sought[1]),
                  ranges[0].from, ranges[0].to, ranges[1].from, ranges[1].to};
    if (!cap_.isEmpty()) {
        granteeArm += QStringLiteral(" AND (t.Name, t.RNumber, t.rowid) <= (?, ?, ?)");
        params << cap_;
    }
    const Row r = db.first(QStringLiteral("WITH %1, %2 SELECT sum(n), count(*) FROM (SELECT count(*) AS n FROM "
                                          "(%3 UNION ALL %4) %5)")
                               .arg(pairs.arg(QStringLiteral("pg")), pairs.arg(QStringLiteral("pe")),
                                    arm.arg(QStringLiteral("pg"), ranges[0].table), granteeArm, kNameGroups),
                           params);
    if (!r.isEmpty()) count_ -= r.value(0).toLongLong() - r.value(1).toLongLong();
}

}  // namespace orv::locate
