#include "CountyGenerator.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>

#include "core/DataFolder.h"
#include "core/Schema.h"
#include "core/Startup.h"
#include "platform/Database.h"

namespace orv::bench {

namespace {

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
const char* const kTypes[] = {"WD", "WD", "WD", "QCD", "MTG", "MTG", "MTG", "REL", "REL", "LIEN", "ML", "UCC",
                              "AFF", "EASE", "DD214"};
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
constexpr int kSyllableCount = int(sizeof(kSyllables) / sizeof(kSyllables[0]));

template <size_t N> const char* pick(QRandomGenerator& r, const char* const (&a)[N]) { return a[r.bounded(int(N))]; }

// The names of the county: most come from a few hundred common surnames
// and the companies that record often; a long tail are surnames that occur
// once in the whole county (the k-th such surname is k written in syllables).
class Names {
public:
    explicit Names(QRandomGenerator& r) : r_(r) {}

    QString person() {
        QString n = r_.bounded(100) < 35 ? uniqueSurname() : QString(QLatin1String(pick(r_, kSurnames)));
        n += ' ';
        n += QLatin1String(pick(r_, kFirst));
        if (r_.bounded(3) == 0) n += ' ' + QChar('A' + r_.bounded(26));
        return n;
    }
    QString party() { return r_.bounded(5) == 0 ? QString(QLatin1String(pick(r_, kCompanies))) : person(); }

private:
    QString uniqueSurname() {
        quint64 k = next_++;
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
    quint64 next_ = 0;
};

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
        if (r.bounded(10) == 0) return 0;
        const int x = r.bounded(100);
        return x < 60 ? 1 : x < 85 ? 2 : 3;
    }
    return r.bounded(10) == 0 ? 1 : 0;
}

struct Prepared {
    QSqlQuery q;
    Prepared(const QSqlDatabase& db, const QString& sql) : q(db) {
        if (!q.prepare(sql)) throw DbError(-1, q.lastError().text());
    }
    void run(const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        if (!q.exec()) throw DbError(-1, q.lastError().text());
    }
};

}  // namespace

QString NumberOf(int n, int length) { return QStringLiteral("%1").arg(n, length, 10, QChar('0')); }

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
    facts.lastNumber = NumberOf(documents, facts.numberLength);

    db.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.exec(QStringLiteral("PRAGMA cache_size=-200000"));
    // Plain indexes are made again after the rows are in; the unique
    // number stays (the numbers come in order).
    const QStringList plain = {"ix_document_recdate", "ix_grantor_rnumber", "ix_grantor_name", "ix_grantee_rnumber",
                               "ix_grantee_name", "ix_relateto_rnumber", "ix_relateto_number", "ix_location_rnumber",
                               "ix_image_rnumber", "ix_documentclasses_rnumber"};
    for (const QString& ix : plain) db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + ix);

    QRandomGenerator r(seed);
    Names names(r);
    Transaction tx(db);
    const QSqlDatabase h = db.handle();
    db.exec(QStringLiteral("UPDATE options SET OptAmt = '7' WHERE OptDesc = 'RLENGTH'"));
    db.exec(QStringLiteral("UPDATE options SET OptAmt = ? WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'"),
            {facts.lastNumber});
    db.exec(QStringLiteral("INSERT INTO Classes (ClassID, ClassName) VALUES (1, 'Agricultural'), (2, 'Zoning'), "
                           "(3, 'Oil and Gas'), (4, 'Plats')"));
    Prepared cust(h, QStringLiteral("INSERT INTO address (CustID, Name, Add1, Add2, Add3, Balance, CustCrg) "
                                    "VALUES (?, ?, ?, ?, '', 0, ?)"));
    for (int id = 4; id <= 300; ++id)
        cust.run({id, QLatin1String(pick(r, kSurnames)) + QStringLiteral(" LAW OFFICE %1").arg(id),
                  QStringLiteral("%1 MAIN ST").arg(r.bounded(1, 999)), QStringLiteral("MARLOW ND 58401"),
                  r.bounded(2)});

    Prepared doc(h, QStringLiteral(
                        "INSERT INTO document (RNumber, Date, RecDate, Time, Type, \"Group\", Department, DocCreator, "
                        "Pages, Paid, Charge1, Charge2, Charge3, Charge4, Charge5, Charge6, Charge7, Charge8, Charge9, "
                        "Charge10, ReceivedFrom, CustID, exempt, Charged, ReturnTo, Add1, Add2, Add3, Returned, Notes, "
                        "UCCDesc, Consider, frombook, frompage, fromnumber, RBook, RPage, FileNo, ReleasedBy, CngSent) "
                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Prepared grantor(h, QStringLiteral("INSERT INTO grantor (RNumber, Name, Type, Kind, Sort, RecDate, RBook, RPage) "
                                       "VALUES (?, ?, ?, 'GRANTOR', ?, ?, ?, ?)"));
    Prepared grantee(h, QStringLiteral("INSERT INTO grantee (RNumber, Name, Type, Kind, Sort, RecDate, RBook, RPage) "
                                       "VALUES (?, ?, ?, 'GRANTEE', ?, ?, ?, ?)"));
    Prepared rel(h, QStringLiteral("INSERT INTO relateto (RNumber, RelateToBook, RelateToPage, RelateToNumber, RBook, "
                                   "RPage) VALUES (?, ?, ?, ?, ?, ?)"));
    Prepared loc(h, QStringLiteral("INSERT INTO location (RNumber, City, Subdivision, Lot, Block, Twp, Rge, Sec, Legal, "
                                   "LegalLong, Pin, Geo, CoS, Sort) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Prepared cls(h, QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES (?, ?)"));

    const QDate first(1990, 1, 2);
    const int days = first.daysTo(QDate(2026, 12, 11));
    int book = 1, page = 1;
    QStringList books;   // book and page of each document, for relations
    std::vector<int> mortgages;   // the mortgages so far, for the releases
    const QVariant null;
    for (int n = 1; n <= documents; ++n) {
        const QString number = NumberOf(n, facts.numberLength);
        const QDate rec = first.addDays(qint64(days) * (n - 1) / std::max(1, documents));
        const QString recIso = rec.toString(Qt::ISODate);
        const QString type = QLatin1String(pick(r, kTypes));
        const int pages = 1 + r.bounded(6);
        if (page + pages > 1000) {
            ++book;
            page = 1;
        }
        const QString bookText = QString::number(book);
        const QString pageText = QStringLiteral("%1").arg(page, 4, 10, QChar('0'));
        const qint64 fee = 10 + 5 * (pages - 1);
        const bool customer = r.bounded(3) == 0;
        const int custId = customer ? 1 + r.bounded(300) : 0;
        const QString group = type == QLatin1String("WD") || type == QLatin1String("QCD") ? QStringLiteral("DEEDS")
                                                                                        : QStringLiteral("MISC");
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
        const int grantors = 1 + r.bounded(parties - 1);
        for (int i = 0; i < parties; ++i) {
            const bool isGrantor = i < grantors;
            (isGrantor ? grantor : grantee)
                .run({number, names.party(), type, isGrantor ? i + 1 : i - grantors + 1, recIso, bookText, pageText});
        }
        // A release names the mortgage it releases; one document in ten of
        // the others relates to an earlier one.
        int other = 0;
        if (type == QLatin1String("REL") && !mortgages.empty())
            other = mortgages[size_t(r.bounded(int(mortgages.size())))];
        else if (n > 1 && r.bounded(10) == 0)
            other = 1 + r.bounded(n - 1);
        if (other > 0)
            rel.run({number, books[other - 1].section(' ', 0, 0), books[other - 1].section(' ', 1, 1),
                     NumberOf(other, facts.numberLength), bookText, pageText});
        if (type == QLatin1String("MTG")) mortgages.push_back(n);
        const int locations = locationCount(r, type);
        for (int i = 0; i < locations; ++i) {
            // A lot number, or now and then the whole block.
            const QString lot = r.bounded(12) == 0 ? QStringLiteral("ALL")
                                                   : QStringLiteral("%1").arg(1 + r.bounded(30), 5, 10, QChar('0'));
            const QString block = QStringLiteral("%1").arg(1 + r.bounded(20), 3, 10, QChar('0'));
            const QString sec = QStringLiteral("%1").arg(1 + r.bounded(36), 2, 10, QChar('0'));
            loc.run({number, QLatin1String(pick(r, kCities)), QLatin1String(pick(r, kSubs)), lot, block,
                     QStringLiteral("T%1N").arg(11 + r.bounded(2), 2, 10, QChar('0')),
                     QStringLiteral("R%1W").arg(3 + r.bounded(2), 2, 10, QChar('0')), sec,
                     QLatin1String(pick(r, kLegal)), QString(""),
                     // Parcel numbers: section and block ("05-012").
                     sec + '-' + block, QString(""), QString(""), i + 1});
        }
        if (r.bounded(20) == 0) cls.run({number, 1 + r.bounded(4)});
        books << bookText + ' ' + pageText;
        page += pages;
    }
    tx.commit();
    Schema::createIndexes(db);
    db.exec(QStringLiteral("ANALYZE"));
    db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return facts;
}

}  // namespace orv::bench
