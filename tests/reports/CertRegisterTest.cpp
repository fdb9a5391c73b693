/*
 * Exercises the certificate register functions against a test database: number proposal per type,
 * refusal of taken numbers on save and update, two processes saving one proposal, date and time
 * shorthand, stepping and lookup within a type, and searching by criteria. Most tests empty the
 * certificate table and then insert through add, so table order is insertion order, and several
 * expected orders depend on it. numbers flattens a result into type:number:name strings so a whole
 * list compares in one expectation.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "reports/CertRegister.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

// Name defaults to X and the received date to a null QVariant, so callers that only care about
// type and number get a row with a Null RecDate.
void add(Database& db, const QString& type, const QString& number, const QVariant& name = QStringLiteral("X"),
         const QVariant& recDate = {}) {
    db.exec("INSERT INTO certificate (DocType, RNumber, Name, RecDate) VALUES (?, ?, ?, ?)", {type, number, name, recDate});
}

QStringList numbers(const std::vector<Certificate>& rows) {
    QStringList out;
    for (const auto& c : rows) out << c.type + ":" + c.number + ":" + c.name;
    return out;
}

TEST(CertNumbering, TheProposalIsTheTypesHighestValuePlusOne) {
    struct Case { const char* name; QStringList taken; const char* next; };
    // The highest number is found by value, not text: with 000100 and 99 stored, text order would
    // pick 99, yet the proposal is 000101. After 999999 the proposal wraps to 000000, and a type
    // with no rows starts at 000000.
    for (const Case& c : {Case{"empty type", {}, "000000"}, Case{"after one saved", {"000000"}, "000001"},
                          Case{"after 000041", {"000007", "000041", "000012"}, "000042"},
                          Case{"a number typed short", {"000100", "99"}, "000101"},
                          Case{"six nines wrap", {"999999"}, "000000"}}) {
        SCOPED_TRACE(c.name);
        TestRun t;
        t.db().exec("DELETE FROM certificate");
        for (const QString& n : c.taken) add(t.db(), "TAX", n);
        // With 000500 stored under OTHER, a maximum taken across all types would propose 000501 in
        // every case here.
        add(t.db(), "OTHER", "000500");   // other types count apart
        EXPECT_EQ(ProposeCertificateNumber(t.db(), "TAX"), c.next);
    }
}

TEST(CertNumbering, ATakenNumberIsRefusedAtSaveAndAtUpdate) {
    TestRun t;
    t.db().exec("DELETE FROM certificate");
    CertificateValues v{"000001", "TAX", "O'NEIL", "03/08/2005", "03/09/2005", "08:15 AM", "02:00 PM"};
    ASSERT_EQ(SaveCertificate(t.db(), v), CertWrite::Stored);
    EXPECT_EQ(SaveCertificate(t.db(), v), CertWrite::NumberTaken);
    CertificateValues other = v;
    other.type = "LIEN";
    EXPECT_EQ(SaveCertificate(t.db(), other), CertWrite::Stored);   // another type may hold it
    v.number = "000002";
    ASSERT_EQ(SaveCertificate(t.db(), v), CertWrite::Stored);
    const auto second = LookupCertificate(t.db(), "000002", "TAX");
    ASSERT_TRUE(second);
    v.number = "000001";
    // Moving the second row onto 000001 clashes with the first TAX row, so the update is refused.
    EXPECT_EQ(UpdateCertificate(t.db(), second->rowid, v), CertWrite::NumberTaken);
    v.number = "000002";
    v.name = "RENAMED";
    EXPECT_EQ(UpdateCertificate(t.db(), second->rowid, v), CertWrite::Stored);   // its own number is no clash
    EXPECT_EQ(ReadCertificate(t.db(), second->rowid)->name, "RENAMED");
    ASSERT_TRUE(DeleteCertificate(t.db(), second->rowid));
    // After the delete the rowid matches no row, so the update reports NotFound and stores
    // nothing.
    EXPECT_EQ(UpdateCertificate(t.db(), second->rowid, v), CertWrite::NotFound);
    // Two rows remain, TAX 000001 and LIEN 000001; none of the refused writes added a row.
    EXPECT_EQ(t.db().scalar("SELECT count(*) FROM certificate").toInt(), 2);
}

TEST(CertNumbering, TwoWorkstationsSavingOneProposalStoreItOnce) {
    TestRun t;
    t.db().exec("DELETE FROM certificate");
    // Each worker gets the database file, the type, the go path and its own name, and must print
    // ready 000000 before the next one starts, so both hold the same proposal before either saves.
    const QString go = t.path("go");
    std::vector<std::unique_ptr<QProcess>> workers;
    for (const char* name : {"A", "B"}) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(ORV_BIN_DIR "/cert_worker"), {t.db().fileName(), "TAX", go, QString::fromLatin1(name)});
        ASSERT_TRUE(p->waitForStarted(10000));
        QByteArray out;
        // Output can arrive in pieces, so reading goes on until a full line is in.
        while (!out.contains("\n")) {
            ASSERT_TRUE(p->waitForReadyRead(30000));
            out += p->readAllStandardOutput();
        }
        EXPECT_EQ(out.trimmed(), "ready 000000");
        workers.push_back(std::move(p));
    }
    // The go file is created only once both workers have proposed; its path is what each worker
    // was given at start.
    QFile(go).open(QIODevice::WriteOnly);
    QList<int> codes;
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        codes << p->exitCode();
    }
    std::sort(codes.begin(), codes.end());
    // Sorted, the exit codes are one 0 and one 3, and the count below shows exactly one 000000
    // row.
    EXPECT_EQ(codes, (QList<int>{0, 3}));
    EXPECT_EQ(t.db().scalar("SELECT count(*) FROM certificate WHERE RNumber = '000000'").toInt(), 1);
}

TEST(CertEntry, DatesAreReadByTheirShorthand) {
    struct Case { const char* typed; const char* shown; };
    // With 2026 as the current year, four digits give month and day in that year; the two-digit
    // year 05 reads as 2005, 29 as 2029 and 30 as 1930. 1345 has month 13 and 022930 names
    // February 29 of 1930, which is not a leap year, so both give empty text, as empty input does.
    for (const Case& c : {Case{"0308", "03/08/2026"}, Case{"030805", "03/08/2005"}, Case{"03082005", "03/08/2005"},
                          Case{"3/8/05", "03/08/2005"}, Case{"1345", ""}, Case{"", ""}, Case{"022930", ""}, Case{"010129", "01/01/2029"}, Case{"010130", "01/01/1930"}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CertDateText(c.typed, 2026), c.shown);
    }
}

TEST(CertEntry, RecTimeKeepsATypedMarkerAndReadsTwentyFourHours) {
    struct Case { const char* typed; const char* shown; };
    // Without a marker, 14:00 becomes 02:00 PM and 00:30 becomes 12:30 AM; 08:15 reads as AM while
    // 03:00 and 12:05 read as PM. A typed AM or PM is kept, and an unfilled marker such as 08:15
    // __ counts as missing.
    for (const Case& c : {Case{"08:15", "08:15 AM"}, Case{"12:05", "12:05 PM"}, Case{"03:00 AM", "03:00 AM"},
                          Case{"11:59 PM", "11:59 PM"}, Case{"14:00", "02:00 PM"}, Case{"00:30", "12:30 AM"},
                          Case{"03:00", "03:00 PM"}, Case{"08:15 __", "08:15 AM"}, Case{"", ""}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CompleteRecTime(c.typed), c.shown);
    }
    // StoredTime turns the shown form into a 24-hour QTime; the all-placeholder mask text gives a
    // null time, not midnight.
    EXPECT_EQ(StoredTime("02:00 PM").toString(), "14:00:00");
    EXPECT_EQ(StoredTime("12:30 AM").toString(), "00:30:00");
    EXPECT_TRUE(StoredTime("__:__ __").isNull());
    // The format decides the padding: hh gives 02:05 PM, h gives 9:05 AM.
    EXPECT_EQ(ShownTime(QString("14:05:00"), "hh:mm AM/PM"), "02:05 PM");
    EXPECT_EQ(ShownTime(QString("09:05:00"), "h:mm AM/PM"), "9:05 AM");
}

TEST(CertLookup, NextPreviousAndLookupFollowTextOrderWithinTheType) {
    TestRun t;
    t.db().exec("DELETE FROM certificate");
    for (const char* n : {"000001", "000002", "000003"}) add(t.db(), "TAX", n);
    add(t.db(), "LIEN", "000004");
    // Lookup of 000002 in TAX returns this second row, which is how the Null columns are seen
    // coming back empty below.
    add(t.db(), "TAX", "000002", QVariant());   // a Null name sorts first
    // Stepping moves to the next or previous number in text order within the type and gives
    // nullopt past either end; an empty type steps across all types, so 000003 goes on to LIEN's
    // 000004.
    EXPECT_EQ(StepCertificateNumber(t.db(), "000002", "TAX", true), QString("000003"));
    EXPECT_EQ(StepCertificateNumber(t.db(), "000003", "TAX", true), std::nullopt);
    EXPECT_EQ(StepCertificateNumber(t.db(), "000003", "", true), QString("000004"));
    EXPECT_EQ(StepCertificateNumber(t.db(), "000001", "TAX", false), std::nullopt);
    EXPECT_EQ(StepCertificateNumber(t.db(), "000003", "TAX", false), QString("000002"));
    const auto shown = LookupCertificate(t.db(), "000002", "TAX");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->docTime.isNull());
    EXPECT_EQ(shown->name, "");
    // Lookup stays within the type unless the type is empty; a number holding an apostrophe is
    // matched as a plain value and finds no row.
    EXPECT_FALSE(LookupCertificate(t.db(), "000004", "TAX"));
    EXPECT_TRUE(LookupCertificate(t.db(), "000004", ""));
    EXPECT_FALSE(LookupCertificate(t.db(), "O'0001", "TAX"));
}

TEST(CertLocate, CriteriaAreBoundAndRangesIncludeBothEnds) {
    TestRun t;
    t.db().exec("DELETE FROM certificate");
    add(t.db(), "TAX", "000010", "SMITH", "2005-03-08");
    add(t.db(), "LIEN", "000011", "SMITH", "2005-03-09");
    add(t.db(), "TAX", "000009", "JONES", "2005-03-10");
    add(t.db(), "TAX", "000012", "O'BRIEN", "2005-03-11");
    struct Case { const char* name; CertCriteria c; QStringList found; };
    // Criteria are positional: type, start name, end name, start date, end date, start number.
    // Locate lists by type first, so LIEN comes before TAX. Compared as text, 10 sorts after every
    // 0000xx number, so nothing qualifies. A range from 03/08 to 03/10 keeps both ends and lists
    // them by name within TAX.
    for (const Case& k : {
             Case{"SMITH to SMITH", {"", "SMITH", "SMITH"}, {"LIEN:000011:SMITH", "TAX:000010:SMITH"}},
             Case{"start number 10 by text", {"", "", "", "", "", "10"}, {}},
             Case{"empty type: all", {}, {"LIEN:000011:SMITH", "TAX:000009:JONES", "TAX:000012:O'BRIEN", "TAX:000010:SMITH"}},
             Case{"start date after end date", {"", "", "", "03/10/2005", "03/08/2005"}, {}},
             Case{"dates inclusive", {"TAX", "", "", "03/08/2005", "03/10/2005"}, {"TAX:000009:JONES", "TAX:000010:SMITH"}},
             Case{"an apostrophe", {"", "O'BRIEN", "O'BRIEN"}, {"TAX:000012:O'BRIEN"}},
         }) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(numbers(LocateCertificates(t.db(), k.c, CertOrder::Type, CertPurpose::Locate)), k.found);
    }
    // The report orders a type's rows as stored; the locate by name within the type.
    EXPECT_EQ(numbers(LocateCertificates(t.db(), {"TAX"}, CertOrder::Type, CertPurpose::Report)),
              (QStringList{"TAX:000010:SMITH", "TAX:000009:JONES", "TAX:000012:O'BRIEN"}));
    // Date order gives 03-08, 03-10, 03-11, which here happens to match stored order.
    EXPECT_EQ(numbers(LocateCertificates(t.db(), {"TAX"}, CertOrder::Date, CertPurpose::Locate)),
              (QStringList{"TAX:000010:SMITH", "TAX:000009:JONES", "TAX:000012:O'BRIEN"}));
    // Rows matching start name SMITH after a delete come back in stored order, TAX 000010 before
    // LIEN 000011, not grouped by type.
    EXPECT_EQ(numbers(CertificatesAfterDelete(t.db(), {"", "SMITH"})),
              (QStringList{"TAX:000010:SMITH", "LIEN:000011:SMITH"}));
}

}  // namespace
