#include "CountyGenerator.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/DataFolder.h"
#include "core/Schema.h"
#include "core/Startup.h"
#include "platform/Database.h"

namespace orv::bench {

namespace {

// Common surnames; person() picks from these for about two people in three.
const char* const kSurnames[] = {
    "ANDERSON", "JOHNSON", "OLSON", "PETERSON", "LARSON", "NELSON", "HANSON", "SCHMIDT", "MILLER", "WAGNER",
    "SCHNEIDER", "KLEIN", "HOFFMAN", "BECKER", "WEBER", "MEYER", "SCHULZ", "KOCH", "RICHTER", "WOLF",
    "NYGAARD", "HALVORSON", "BERG", "LUND", "STROM", "DAHL", "HAUGEN", "MOEN", "SOLBERG", "BAKKEN",
    "SMITH", "BROWN", "DAVIS", "WILSON", "MOORE", "TAYLOR", "THOMAS", "JACKSON", "WHITE", "HARRIS",
    "MARTIN", "THOMPSON", "GARCIA", "MARTINEZ", "ROBINSON", "CLARK", "LEWIS", "LEE", "WALKER", "HALL",
    "ALLEN", "YOUNG", "KING", "WRIGHT", "SCOTT", "GREEN", "BAKER", "ADAMS", "CAMPBELL", "MITCHELL",
    "ROBERTS", "CARTER", "PHILLIPS", "EVANS", "TURNER", "PARKER", "COLLINS", "EDWARDS", "STEWART", "MORRIS",
    "ROGERS", "REED", "COOK", "MORGAN", "BELL", "MURPHY", "BAILEY", "COOPER", "RICHARDSON", "COX",
    "HOWARD", "WARD", "PETERS", "GRAY", "JAMES", "WATSON", "BROOKS", "KELLY", "SANDERS", "PRICE",
    "BENNETT", "WOOD", "BARNES", "ROSS", "HENDERSON", "COLEMAN", "JENKINS", "PERRY", "POWELL", "LONG"};
const char* const kFirst[] = {
    "JOHN", "MARY", "ROBERT", "PATRICIA", "JAMES", "LINDA", "MICHAEL", "BARBARA", "WILLIAM", "ELIZABETH",
    "DAVID", "JENNIFER", "RICHARD", "MARIA", "CHARLES", "SUSAN", "JOSEPH", "MARGARET", "THOMAS", "DOROTHY",
    "ERIK", "INGRID", "LARS", "KARIN", "OLE", "ASTRID", "HANS", "GRETA", "NILS", "SIGRID",
    "DALE", "RUTH", "GARY", "JUDY", "DENNIS", "CAROL", "ROGER", "SHIRLEY", "WAYNE", "DIANE"};
const char* const kCompanies[] = {
    "FIRST STATE BANK OF MARLOW", "PRAIRIE ABSTRACT & TITLE", "FARM CREDIT SERVICES OF MANDAN",
    "WELLS FARGO BANK NA", "BELL BANK", "STATE OF NORTH DAKOTA", "MARLOW COUNTY", "UNITED STATES OF AMERICA",
    "DAKOTA VALLEY ELECTRIC COOPERATIVE", "MONTANA-DAKOTA UTILITIES CO", "CHS INC", "BNSF RAILWAY COMPANY",
    "MARLOW TOWNSHIP", "CITY OF ASHFORD", "AGCOUNTRY FARM CREDIT SERVICES", "GATE CITY BANK"};
// Repeated entries weight the draw: WD and MTG each come up three times in fifteen, REL twice,
// every other type once.
const char* const kTypes[] = {"WD", "WD", "WD", "QCD", "MTG", "MTG", "MTG", "REL", "REL", "LIEN", "ML", "UCC",
                              "AFF", "EASE", "DD214"};
// Drawn for the Legal column of location rows.
const char* const kLegal[] = {"NW4", "NE4", "SE4", "SW4", "N2", "S2", "E2", "W2", "NW4NW4,N2NE4", "ALL",
                              "S2SW4", "E2SE4,NE4SW4", "N2NW4", "SW4SW4"};
const char* const kCities[] = {"MARLOW", "ASHFORD", "PINE RIDGE"};
const char* const kSubs[] = {"ORIGINAL TOWN", "NORTH HEIGHTS ADD", "CREEKSIDE 2ND ADD", "RAILROAD ADD",
                             "LAKESIDE ESTATES"};

// Three-letter syllables of the surnames that occur once. Every syllable has
// three letters, so a string of them reads back one way only.
const char* const kSyllables[] = {
    "BRA", "DEL", "FIN", "GOR", "HAL", "JUN", "KEL", "LOR", "MAR", "NOR", "PEL", "QUI", "RAS", "SOL",
    "TAV", "ULM", "VEN", "WIK", "YAR", "ZOL", "BEK", "DUR", "FAL", "GRI", "HOV", "JOR", "KAS", "LIN",
    "MOS", "NES", "PIR", "ROK", "STA", "TOR", "VAL", "WEN", "OSK", "ELM", "ARN", "IVE"};
// The base in which uniqueSurname() writes its number: 40 with the list as it stands.
constexpr int kSyllableCount = int(sizeof(kSyllables) / sizeof(kSyllables[0]));

// Draws one entry uniformly; N comes from the array type, so it takes arrays only, not pointers.
template <size_t N> const char* pick(QRandomGenerator& r, const char* const (&a)[N]) { return a[r.bounded(int(N))]; }

// The names of the county: most come from a few hundred common surnames
// and the companies that record often; a long tail are surnames that occur
// once in the whole county (the k-th such surname is k written in syllables).
class Names {
public:
    explicit Names(QRandomGenerator& r) : r_(r) {}

    QString person() {
        // About 35 people in 100 get a surname never handed out before, the rest a common one. A
        // first name always follows, and one time in three a middle initial A to Z.
        QString n = r_.bounded(100) < 35 ? uniqueSurname() : QString(QLatin1String(pick(r_, kSurnames)));
        n += ' ';
        n += QLatin1String(pick(r_, kFirst));
        if (r_.bounded(3) == 0) n += ' ' + QChar('A' + r_.bounded(26));
        return n;
    }
    // One party in five is a company, the others are persons.
    QString party() { return r_.bounded(5) == 0 ? QString(QLatin1String(pick(r_, kCompanies))) : person(); }

private:
    QString uniqueSurname() {
        quint64 k = next_++;
        // k is written in base 40, lowest digit first: k = 41 gives digits 1, 1, 0, that is
        // "DELDELBRA". Below 40 * 40 * 40 = 64000 three syllables are used, from there on four, so
        // the first 64000 surnames have nine letters.
        const int length = k < quint64(kSyllableCount) * kSyllableCount * kSyllableCount ? 3 : 4;
        QString s;
        s.reserve(3 * length);
        for (int i = 0; i < length; ++i) {
            s += QLatin1String(kSyllables[k % kSyllableCount]);
            k /= kSyllableCount;
        }
        return s;
    }
    QRandomGenerator& r_;
    // Counts the unique surnames this object has handed out.
    quint64 next_ = 0;
};

// The types that locationCount() mostly gives land rows.
bool isDeedOrMortgage(const QString& type) {
    return type == QLatin1String("WD") || type == QLatin1String("QCD") || type == QLatin1String("MTG");
}

// How many parties a document names: two to four as a rule; about one in
// three hundred (plats, oil and gas leases, estates) names 30 to 200.
int partyCount(QRandomGenerator& r) { return r.bounded(300) == 0 ? 30 + r.bounded(171) : 2 + r.bounded(3); }

// How many location rows: deeds and mortgages mostly one to three, the
// other instruments seldom one.
int locationCount(QRandomGenerator& r, const QString& type) {
    if (isDeedOrMortgage(type)) {
        // One deed or mortgage in ten has no location. Of the others, 60 in 100 get one row, 25
        // get two and 15 get three.
        if (r.bounded(10) == 0) return 0;
        const int x = r.bounded(100);
        return x < 60 ? 1 : x < 85 ? 2 : 3;
    }
    // Other types get one row one time in ten, otherwise none.
    return r.bounded(10) == 0 ? 1 : 0;
}

// Forty placeholders bound by position, so every doc.run() list must give its values in this
// column order. "Group" is quoted because GROUP is an SQL keyword.
const QString kDocumentInsert = QStringLiteral(
    "INSERT INTO document (RNumber, Date, RecDate, Time, Type, \"Group\", Department, DocCreator, "
    "Pages, Paid, Charge1, Charge2, Charge3, Charge4, Charge5, Charge6, Charge7, Charge8, Charge9, "
    "Charge10, ReceivedFrom, CustID, exempt, Charged, ReturnTo, Add1, Add2, Add3, Returned, Notes, "
    "UCCDesc, Consider, frombook, frompage, fromnumber, RBook, RPage, FileNo, ReleasedBy, CngSent) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// `table` is grantor or grantee.
QString partyInsert(const QString& table) {
    // The table name is put in twice: as the table and, upper-cased, as the constant Kind, so
    // grantor rows get Kind "GRANTOR". The placeholders left are RNumber, Name, Type, Sort,
    // RecDate, RBook and RPage.
    return QStringLiteral("INSERT INTO %1 (RNumber, Name, Type, Kind, Sort, RecDate, RBook, RPage) "
                          "VALUES (?, ?, ?, '%2', ?, ?, ?, ?)")
        .arg(table, table.toUpper());
}

// WD and QCD go in the DEEDS group, every other type in MISC.
QString groupOf(const QString& type) {
    return type == QLatin1String("WD") || type == QLatin1String("QCD") ? QStringLiteral("DEEDS")
                                                                       : QStringLiteral("MISC");
}

// A statement prepared once and run for each row. A failed prepare or exec throws DbError with the
// driver's text, so a bad row stops the generation instead of being skipped.
struct Prepared {
    QSqlQuery q;
    Prepared(const QSqlDatabase& db, const QString& sql) : q(db) {
        if (!q.prepare(sql)) throw DbError(-1, q.lastError().text());
    }
    void run(const QVariantList& values) {
        // Values bind by position, so their order must match the placeholders.
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        if (!q.exec()) throw DbError(-1, q.lastError().text());
    }
};

}  // namespace

// Zero-padded to the given width: NumberOf(42, 7) is "0000042"; a longer number is not cut.
QString NumberOf(int n, int length) { return QStringLiteral("%1").arg(n, length, 10, QChar('0')); }

// The folder is made and the demo county seeded before the generated rows go into its main file.
CountyFacts GenerateCounty(const QString& dir, int documents, quint32 seed) {
    CreateDataFolder(dir);
    Database db;
    db.open(QDir(dir).absolutePath() + '/' + kMainFile);
    SeedDemoCounty(db, QStringLiteral("bench admin"), QStringLiteral("bench clerk"));
    return FillCounty(db, documents, seed);
}

CountyFacts FillCounty(Database& db, int documents, quint32 seed) {
    CountyFacts facts;
    facts.documents = documents;
    facts.numberLength = 7;
    // Documents are numbered 1 to documents, so the last number is the count itself: 50000 gives
    // "0050000".
    facts.lastNumber = NumberOf(documents, facts.numberLength);

    // A journal in memory, no syncing and a cache of 200000 KiB (a negative size counts kibibytes)
    // speed up the bulk insert; the journal goes back to DELETE at the end.
    db.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.exec(QStringLiteral("PRAGMA cache_size=-200000"));
    // Plain indexes are made again after the rows are in; the unique
    // number stays (the numbers come in order).
    const QStringList plain = {"ix_document_recdate",       "ix_grantor_rnumber",  "ix_grantor_name_rnumber_kind",
                               "ix_grantee_rnumber",        "ix_grantee_name_rnumber_kind", "ix_relateto_rnumber",
                               "ix_relateto_number",        "ix_location_rnumber", "ix_image_rnumber",
                               "ix_documentclasses_rnumber"};
    // IF EXISTS lets this run on a database where an index is already gone.
    for (const QString& ix : plain) db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + ix);

    // Every random draw comes from r in a fixed order, so one seed always gives the same county.
    QRandomGenerator r(seed);
    Names names(r);
    Transaction tx(db);
    const QSqlDatabase h = db.handle();
    // The record length is set to match numberLength, and LASTRECORD to the last number made.
    db.exec(QStringLiteral("UPDATE options SET OptAmt = '7' WHERE OptDesc = 'RLENGTH'"));
    db.exec(QStringLiteral("UPDATE options SET OptAmt = ? WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'"),
            {facts.lastNumber});
    db.exec(QStringLiteral("INSERT INTO Classes (ClassID, ClassName) VALUES (1, 'Agricultural'), (2, 'Zoning'), "
                           "(3, 'Oil and Gas'), (4, 'Plats')"));
    Prepared cust(h, QStringLiteral("INSERT INTO address (CustID, Name, Add1, Add2, Add3, Balance, CustCrg) "
                                    "VALUES (?, ?, ?, ?, '', 0, ?)"));
    // Customers 4 to 300, each a law office. CustCrg is 0 or 1 at random, and AddChargeAccounts
    // later takes the ones with 1 as charge customers.
    for (int id = 4; id <= 300; ++id)
        cust.run({id, QLatin1String(pick(r, kSurnames)) + QStringLiteral(" LAW OFFICE %1").arg(id),
                  QStringLiteral("%1 MAIN ST").arg(r.bounded(1, 999)), QStringLiteral("MARLOW ND 58401"),
                  r.bounded(2)});

    Prepared doc(h, kDocumentInsert);
    Prepared grantor(h, partyInsert(QStringLiteral("grantor")));
    Prepared grantee(h, partyInsert(QStringLiteral("grantee")));
    Prepared rel(h, QStringLiteral("INSERT INTO relateto (RNumber, RelateToBook, RelateToPage, RelateToNumber, RBook, "
                                   "RPage) VALUES (?, ?, ?, ?, ?, ?)"));
    Prepared loc(h, QStringLiteral("INSERT INTO location (RNumber, City, Subdivision, Lot, Block, Twp, Rge, Sec, Legal, "
                                   "LegalLong, Pin, Geo, CoS, Sort) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Prepared cls(h, QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES (?, ?)"));

    // The recording dates run from the first day up to, but never reaching, the fixed end day.
    const QDate first(1990, 1, 2);
    const int days = first.daysTo(QDate(2026, 12, 11));
    int book = 1, page = 1;
    QStringList books;   // book and page of each document, for relations
    std::vector<int> mortgages;   // the mortgages so far, for the releases
    const QVariant null;
    for (int n = 1; n <= documents; ++n) {
        const QString number = NumberOf(n, facts.numberLength);
        // Dates spread evenly in number order: with 1000 documents, document 501 lands half way
        // and document 1000 at days * 999 / 1000. max() guards the division when documents is 0.
        const QDate rec = first.addDays(qint64(days) * (n - 1) / std::max(1, documents));
        const QString recIso = rec.toString(Qt::ISODate);
        const QString type = QLatin1String(pick(r, kTypes));
        const int pages = 1 + r.bounded(6);
        // A document that would reach past page 999 starts a new book at page 1: at page 997, a
        // document of 4 pages moves to the next book.
        if (page + pages > 1000) {
            ++book;
            page = 1;
        }
        const QString bookText = QString::number(book);
        // Pages are written with four digits, such as "0042".
        const QString pageText = QStringLiteral("%1").arg(page, 4, 10, QChar('0'));
        // The fee in dollars is 10 for the first page and 5 for each further page, so 3 pages give
        // 20. Stored amounts are ten-thousandths, so that is 200000.
        const qint64 fee = 10 + 5 * (pages - 1);
        const bool customer = r.bounded(3) == 0;
        // One document in three comes from a customer with an id from 1 to 300; the others have no
        // CustID.
        const int custId = customer ? 1 + r.bounded(300) : 0;
        const QString group = groupOf(type);
        // Values follow kDocumentInsert's order. Date is 1 to 29 days before the recording date,
        // and the hour runs from 08 to 16. With 3 pages, Paid is 210000 and Charge1 is 200000.
        // Customer documents name PRAIRIE ABSTRACT & TITLE as ReceivedFrom. Three in four get a
        // Returned date, one in three a Consider amount, and nine in ten CngSent "S".
        doc.run({number, rec.addDays(-r.bounded(1, 30)).toString(Qt::ISODate), recIso,
                 QStringLiteral("%1:%2:00").arg(8 + r.bounded(9), 2, 10, QChar('0')).arg(r.bounded(60), 2, 10, QChar('0')),
                 type, group, QStringLiteral("RECORDER"), r.bounded(2) ? QStringLiteral("clerk") : QStringLiteral("admin"),
                 pages, fee * 10000 + 10000, fee * 10000, 10000, 0, 0, 0, 0, 0, 0, 0, 0,
                 customer ? QStringLiteral("PRAIRIE ABSTRACT & TITLE") : names.party(), customer ? QVariant(custId) : null,
                 0, 0, names.person(), QStringLiteral("%1 %2 AVE").arg(r.bounded(1, 999)).arg(1 + r.bounded(12)),
                 QStringLiteral("MARLOW ND 58401"), QString(""), r.bounded(4) ? QVariant(recIso) : null,
                 r.bounded(8) == 0 ? QStringLiteral("Re-recorded to correct the legal description") : QString(""),
                 QString(""), r.bounded(3) == 0 ? QVariant(qint64(r.bounded(10000, 900000)) * 10000) : null,
                 QString(""), QString(""), null, bookText, pageText, QStringLiteral(" "), QString(""),
                 r.bounded(10) ? QVariant(QStringLiteral("S")) : null});
        const int parties = partyCount(r);
        // There is always at least one grantor and one grantee: 4 parties give 1 to 3 grantors.
        const int grantors = 1 + r.bounded(parties - 1);
        for (int i = 0; i < parties; ++i) {
            // Sort restarts for each side: 4 parties with 2 grantors give grantor Sort 1, 2 and
            // grantee Sort 1, 2.
            const bool isGrantor = i < grantors;
            (isGrantor ? grantor : grantee)
                .run({number, names.party(), type, isGrantor ? i + 1 : i - grantors + 1, recIso, bookText, pageText});
        }
        // A release names the mortgage it releases; one document in ten of
        // the others relates to an earlier one.
        int other = 0;
        // A release when no mortgage exists yet falls to the second case. n > 1 keeps bounded()
        // from being given 0.
        if (type == QLatin1String("REL") && !mortgages.empty())
            other = mortgages[size_t(r.bounded(int(mortgages.size())))];
        else if (n > 1 && r.bounded(10) == 0)
            other = 1 + r.bounded(n - 1);
        // books[other - 1] holds "book page" of an earlier document. This document is added to
        // books only at the end of the loop, and other is at most n - 1, so the entry exists.
        if (other > 0)
            rel.run({number, books[other - 1].section(' ', 0, 0), books[other - 1].section(' ', 1, 1),
                     NumberOf(other, facts.numberLength), bookText, pageText});
        // Only mortgages recorded before a release can be chosen by it.
        if (type == QLatin1String("MTG")) mortgages.push_back(n);
        // Drawn per document from its type, as locationCount() lays out.
        const int locations = locationCount(r, type);
        for (int i = 0; i < locations; ++i) {
            // A lot number, or now and then the whole block.
            const QString lot = r.bounded(12) == 0 ? QStringLiteral("ALL")
                                                   : QStringLiteral("%1").arg(1 + r.bounded(30), 5, 10, QChar('0'));
            // The lot has five digits ("00007"), or is ALL one time in twelve; the block has three
            // digits and the section two.
            const QString block = QStringLiteral("%1").arg(1 + r.bounded(20), 3, 10, QChar('0'));
            const QString sec = QStringLiteral("%1").arg(1 + r.bounded(36), 2, 10, QChar('0'));
            // Township T11N or T12N, range R03W or R04W; Sort numbers the rows from 1.
            loc.run({number, QLatin1String(pick(r, kCities)), QLatin1String(pick(r, kSubs)), lot, block,
                     QStringLiteral("T%1N").arg(11 + r.bounded(2), 2, 10, QChar('0')),
                     QStringLiteral("R%1W").arg(3 + r.bounded(2), 2, 10, QChar('0')), sec,
                     QLatin1String(pick(r, kLegal)), QString(""),
                     // Parcel numbers: section and block ("05-012").
                     sec + '-' + block, QString(""), QString(""), i + 1});
        }
        // One document in twenty gets one of the four classes inserted above.
        if (r.bounded(20) == 0) cls.run({number, 1 + r.bounded(4)});
        // Appended last, so that index n - 1 holds document n.
        books << bookText + ' ' + pageText;
        page += pages;
    }
    // All rows are committed at once. The dropped indexes are then rebuilt, ANALYZE refreshes the
    // statistics, and the journal goes back to DELETE.
    tx.commit();
    Schema::createIndexes(db);
    db.exec(QStringLiteral("ANALYZE"));
    db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return facts;
}

namespace {

// The ISO day followed by a zero-padded time: hour 9 and minute 5 give " 09:05:00".
QString at(const QDate& day, int hour, int minute) {
    return day.toString(Qt::ISODate) + QStringLiteral(" %1:%2:00").arg(hour, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
}

// A receipt to be numbered once all are known (numbers follow the dates).
struct PendingReceipt {
    // when is the text the receipts are sorted on; rnumber is a document number, or CASH for
    // payments and adjustments.
    QString when, rnumber, whatFor, cashCode, checkNo;
    qint64 custId = 0;
    // So $25 is 250000.
    qint64 amount = 0;   // ten-thousandths
};

// Gives the receipts' WhoTo and the balance written back at the end.
struct ChargeCustomer {
    QString name;
    qint64 balance = 0;
};

// Adds the month's documents (before the charges are laid on them); gives
// the customers they went to.
QList<qint64> addMonthDocuments(Database& db, const ChargeOptions& o, QRandomGenerator& r, const QDate& from,
                                const QDate& to, const QList<qint64>& chargeIds) {
    // Only the first monthCustomers charge customers, in CustID order, get month documents. With
    // none of them, or no documents asked for, nothing is added.
    const QList<qint64> ids = chargeIds.mid(0, o.monthCustomers);
    if (ids.isEmpty() || o.monthDocuments <= 0) return ids;
    const QSqlDatabase h = db.handle();
    const QString lastNumber = db.scalar(QStringLiteral("SELECT max(RNumber) FROM document")).toString();
    const Rows last = db.select(QStringLiteral("SELECT RBook, RPage, Pages FROM document WHERE RNumber = ?"), {lastNumber});
    int book = last.isEmpty() ? 1 : last.first().value(0).toInt();
    // Numbering and paging go on after the last document: RPage "0998" with 3 pages gives page
    // 1001, so the first new document starts a new book.
    int page = last.isEmpty() ? 1 : last.first().value(1).toInt() + std::max(1, last.first().value(2).toInt());
    // At least 7 digits, or wider if the existing numbers are.
    const int length = std::max<int>(7, lastNumber.size());
    qlonglong next = lastNumber.toLongLong() + 1;
    Prepared doc(h, kDocumentInsert);
    Prepared grantor(h, partyInsert(QStringLiteral("grantor")));
    Prepared grantee(h, partyInsert(QStringLiteral("grantee")));
    Names names(r);
    const QVariant null;
    // Both ends are counted, so documents spread over the whole month.
    const int days = int(from.daysTo(to)) + 1;
    QString number;
    for (int i = 0; i < o.monthDocuments; ++i, ++next) {
        // Half go to the first customer, the rest in turn to the others.
        const qint64 custId = ids.size() == 1 || i % 2 == 0 ? ids[0] : ids[1 + (i / 2) % (ids.size() - 1)];
        const QDate rec = from.addDays(qint64(days) * i / o.monthDocuments);
        number = NumberOf(int(next), length);
        const QString type = QLatin1String(pick(r, kTypes));
        const int pages = 1 + r.bounded(6);
        if (page + pages > 1000) {
            ++book;
            page = 1;
        }
        const QString bookText = QString::number(book), pageText = QStringLiteral("%1").arg(page, 4, 10, QChar('0'));
        const qint64 fee = 10 + 5 * (pages - 1);
        // Now and then a line left empty, as the entry window stores it.
        const QVariant copies = r.bounded(4) == 0 ? null : QVariant(qint64(r.bounded(0, 4)) * 10000);
        // Null copies count as 0: 2 pages with 2 dollars of copies give 150000 + 10000 + 20000 =
        // 180000.
        const qint64 total = fee * 10000 + 10000 + copies.toLongLong();
        // Paid is the full total, and Charge4 to Charge10 are null. ReceivedFrom is the customer's
        // name from address.
        doc.run({number, rec.addDays(-r.bounded(1, 20)).toString(Qt::ISODate), rec.toString(Qt::ISODate),
                 QStringLiteral("%1:%2:00").arg(8 + r.bounded(9), 2, 10, QChar('0')).arg(r.bounded(60), 2, 10, QChar('0')),
                 type, groupOf(type), QStringLiteral("RECORDER"), QStringLiteral("clerk"), pages, total, fee * 10000,
                 10000, copies, null, null, null, null, null, null, null,
                 db.scalar(QStringLiteral("SELECT Name FROM address WHERE CustID = ?"), {custId}), custId, 0, 0,
                 names.person(), QStringLiteral("%1 %2 AVE").arg(r.bounded(1, 999)).arg(1 + r.bounded(12)),
                 QStringLiteral("MARLOW ND 58401"), QString(""), null, QString(""), QString(""), null, QString(""),
                 QString(""), null, bookText, pageText, QStringLiteral(" "), QString(""), null});
        // One grantor and one grantee, each with Sort 1.
        grantor.run({number, names.party(), type, 1, rec.toString(Qt::ISODate), bookText, pageText});
        grantee.run({number, names.party(), type, 1, rec.toString(Qt::ISODate), bookText, pageText});
        page += pages;
    }
    // number holds the last one inserted.
    db.exec(QStringLiteral("UPDATE options SET OptAmt = ? WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'"),
            {number});
    return ids;
}

}  // namespace

ChargeFacts AddChargeAccounts(Database& db, const ChargeOptions& o) {
    ChargeFacts facts;
    db.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.exec(QStringLiteral("PRAGMA cache_size=-200000"));
    QRandomGenerator r(o.seed);
    Transaction tx(db);
    const QSqlDatabase h = db.handle();

    std::map<qint64, ChargeCustomer> customers;
    QList<qint64> chargeIds;
    // Charge customers in CustID order; this order decides which ones get the month's documents.
    for (const QSqlRecord& c : db.select(QStringLiteral("SELECT CustID, Name, Balance FROM address WHERE CustCrg <> 0 "
                                                        "AND CustID IS NOT NULL ORDER BY CustID"))) {
        customers[c.value(0).toLongLong()] = {c.value(1).toString(), c.value(2).toLongLong()};
        chargeIds << c.value(0).toLongLong();
    }
    // The month runs from the first day of the latest recording's month to that recording's day.
    const QDate lastDay = QDate::fromString(db.scalar(QStringLiteral("SELECT max(RecDate) FROM document")).toString(),
                                            Qt::ISODate);
    // Without a valid date or a charge customer, nothing is written and the facts stay empty.
    if (!lastDay.isValid() || customers.empty()) return facts;
    const QDate monthStart(lastDay.year(), lastDay.month(), 1);
    facts.monthFrom = monthStart.toString(Qt::ISODate);
    facts.monthTo = lastDay.toString(Qt::ISODate);
    // Added before the scan below, so these documents are charged too.
    const QList<qint64> monthIds = addMonthDocuments(db, o, r, monthStart, lastDay, chargeIds);
    if (!monthIds.isEmpty()) facts.monthDocuments = o.monthDocuments;

    // Half months are counted from year 0: 24 a year.
    auto halfOf = [](const QDate& d) { return d.year() * 24 + (d.month() - 1) * 2 + (d.day() > 15 ? 1 : 0); };
    // halfOf counts half months: the 20th of month 3 in year Y is Y * 24 + 4 + 1. halfEnd reverses
    // it: month (half % 24) / 2 + 1 = 3, and an odd half ends on the last day of its month, an
    // even one on the 15th.
    auto halfEnd = [](int half) {
        const QDate first(half / 24, (half % 24) / 2 + 1, 1);
        return half % 2 == 0 ? first.addDays(14) : first.addMonths(1).addDays(-1);
    };
    struct Charges {
        qint64 total = 0;
        std::vector<std::pair<qint64, qint64>> documents;   // rowid, total
    };
    // For each customer, the charged documents of each half month and their sum.
    std::map<qint64, std::map<int, Charges>> due;   // customer, half month
    // Month numbers are year * 12 + month - 1, so month 12 of year Y is Y * 12 + 11.
    std::map<qint64, std::set<int>> active;          // customer: months with documents (year * 12 + month - 1)
    std::vector<PendingReceipt> receipts;

    QSqlQuery docs(h);
    docs.setForwardOnly(true);
    QString sum;
    // Builds "coalesce(Charge1, 0)+...+coalesce(Charge10, 0)", so empty charge lines count as 0 in
    // the total.
    for (int n = 1; n <= 10; ++n) sum += QStringLiteral("%1coalesce(Charge%2, 0)").arg(n > 1 ? "+" : "").arg(n);
    // Forward-only, in date and then number order.
    if (!docs.exec(QStringLiteral("SELECT rowid, RNumber, RecDate, Time, CustID, %1, Paid FROM document "
                                  "WHERE CustID IS NOT NULL ORDER BY RecDate, RNumber").arg(sum)))
        throw DbError(-1, docs.lastError().text());
    Prepared charge(h, QStringLiteral("UPDATE document SET Charged = 1, Paid = ? WHERE rowid = ?"));
    while (docs.next()) {
        const qint64 custId = docs.value(4).toLongLong();
        const auto c = customers.find(custId);
        // Skips documents of customers that are not charge customers, and below, documents whose
        // RecDate does not parse.
        if (c == customers.end()) continue;
        const QDate rec = QDate::fromString(docs.value(2).toString(), Qt::ISODate);
        if (!rec.isValid()) continue;
        const qint64 total = docs.value(5).toLongLong();
        // An ISO date and time, so the text sorts in time order; a missing time counts as noon.
        const QString when = docs.value(2).toString() + ' ' +
                             (docs.value(3).isNull() ? QStringLiteral("12:00:00") : docs.value(3).toString());
        const int month = rec.year() * 12 + rec.month() - 1;
        active[custId].insert(month);
        PendingReceipt p{when, docs.value(1).toString(), {}, {}, {}, custId, total};
        // Six documents in seven go on the account as CHARGES. The rest are paid at once with a
        // RECORDING receipt, half of them by check.
        if (r.bounded(7) != 0) {
            Charges& half = due[custId][halfOf(rec)];
            half.total += total;
            half.documents.emplace_back(docs.value(0).toLongLong(), total);
            p.whatFor = QStringLiteral("CHARGES");
        } else {
            const QVariant paid = docs.value(6);
            // Paid when it is set, otherwise the summed charges.
            p.amount = paid.isNull() ? total : paid.toLongLong();
            p.whatFor = QStringLiteral("RECEIPT");
            p.cashCode = QStringLiteral("RECORDING");
            if (r.bounded(2)) p.checkNo = QString::number(r.bounded(1000, 99999));
        }
        receipts.push_back(p);
    }
    docs.finish();

    // The payments of each half month's charges, and what stays unpaid.
    for (auto& [custId, halves] : due) {
        ChargeCustomer& c = customers[custId];
        for (auto& [half, charges] : halves) {
            // Payment comes 3 to 10 days after the half month ends; a half whose payment would
            // fall after the last day stays unpaid.
            const QDate paidOn = halfEnd(half).addDays(r.bounded(3, 11));
            const bool paid = paidOn <= lastDay;
            for (const auto& [rowid, total] : charges.documents) {
                // Every charged document is marked Charged; Paid is its total when the half was
                // paid, and 0 when not.
                charge.run({paid ? total : 0, rowid});
                ++facts.chargedDocuments;
            }
            if (!paid) continue;
            qint64 amount = charges.total;
            // 210000 ($21) becomes (0 + 1) * 250000, that is $25, and the 40000 over goes to the
            // balance.
            if (r.bounded(4) == 0) amount = (amount / 250000 + 1) * 250000;   // rounded up to the next $25
            c.balance += amount - charges.total;
            receipts.push_back({at(paidOn, 8 + r.bounded(9), r.bounded(60)), QStringLiteral("CASH"),
                                QStringLiteral("POA"), QString(""), QString::number(r.bounded(1000, 99999)), custId,
                                amount});
        }
    }
    // Adjustments: mostly credits, a third of them corrections owed.
    auto adjustment = [&](qint64 custId, const QDate& day, qint64 amount) {
        // Changes the balance by the amount and writes an ADJ receipt for it.
        customers[custId].balance += amount;
        receipts.push_back({at(day, 8 + r.bounded(9), r.bounded(60)), QStringLiteral("CASH"), QStringLiteral("ADJ"),
                            QString(""), QString(""), custId, amount});
    };
    for (const auto& [custId, months] : active)
        for (const int month : months) {
            // One month in seven with documents gets an adjustment, on a random day of that month
            // but never after the last day.
            if (r.bounded(7) != 0) continue;
            const QDate first(month / 12, month % 12 + 1, 1);
            const QDate day = std::min(first.addDays(r.bounded(first.daysInMonth())), lastDay);
            // Two in three are credits of $1 to $40; the others are -$1 to -$20.
            adjustment(custId, day, r.bounded(3) ? qint64(r.bounded(1, 41)) * 10000 : -qint64(r.bounded(1, 21)) * 10000);
        }
    // The month to show: each of its customers pays on account early in the
    // month, every second one has an adjustment.
    for (int i = 0; i < monthIds.size(); ++i) {
        const qint64 custId = monthIds[i];
        // $100 to $300 in steps of $50.
        const qint64 amount = qint64(100 + 50 * r.bounded(5)) * 10000;
        customers[custId].balance += amount;
        // Paid on the month's second day, or on the last day if that comes first, at hour 9 + i.
        receipts.push_back({at(std::min(monthStart.addDays(1), lastDay), 9 + i, 15), QStringLiteral("CASH"),
                            QStringLiteral("POA"), QString(""), QString::number(r.bounded(1000, 99999)), custId, amount});
        // Even positions get +$15 when i is a multiple of 4 and -$7.50 otherwise, on the fifth day
        // of the month or the last day if that comes first.
        if (i % 2 == 0)
            adjustment(custId, std::min(monthStart.addDays(4), lastDay), i % 4 == 0 ? 150000 : -75000);
    }

    // stable_sort keeps receipts with the same time in the order they were added.
    std::stable_sort(receipts.begin(), receipts.end(),
                     [](const PendingReceipt& a, const PendingReceipt& b) { return a.when < b.when; });
    // Numbers go on after the highest existing ReceiptNo, or start at 1 when there is none.
    qint64 receiptNo = db.scalar(QStringLiteral("SELECT coalesce(max(ReceiptNo), 0) FROM receipt")).toLongLong();
    Prepared add(h, QStringLiteral("INSERT INTO receipt (RNumber, ReceiptNo, ReceiptDate, WhoTo, CustID, WhatFor, Amount, "
                                   "Department, CashCode, CheckNo) VALUES (?, ?, ?, ?, ?, ?, ?, 'RECORDER', ?, ?)"));
    // WhoTo is the customer's name; ReceiptNo rises with the time.
    for (const PendingReceipt& p : receipts)
        add.run({p.rnumber, ++receiptNo, p.when, customers[p.custId].name, p.custId, p.whatFor, p.amount, p.cashCode,
                 p.checkNo});
    facts.receipts = int(receipts.size());
    Prepared balance(h, QStringLiteral("UPDATE address SET Balance = ? WHERE CustID = ?"));
    // Written for every charge customer, whether changed or not.
    for (const auto& [custId, c] : customers) balance.run({c.balance, custId});
    // The same closing steps as FillCounty.
    tx.commit();
    Schema::createIndexes(db);
    db.exec(QStringLiteral("ANALYZE"));
    db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return facts;
}

}  // namespace orv::bench
