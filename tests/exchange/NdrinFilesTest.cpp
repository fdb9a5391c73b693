// The state network's records, byte for byte: a fixture document's lines,
// the rules of single fields, the code page, the small files and the names
// of the page copies.
#include <gtest/gtest.h>

#include "exchange/NdrinFiles.h"

namespace orv::test {
namespace {

using namespace ndrin;

// Gives n blanks, the filler for an empty field or the rest of a padded one.
QByteArray b(int n) { return QByteArray(n, ' '); }
// A value followed by blanks up to the width (the expected lines are built
// from these pieces so that every width shows in the test).
QByteArray f(const QByteArray& value, int width) { return value + b(width - int(value.size())); }

// Every record builder takes the county already as three digits; it lands at column 558 of an
// index line and at column 9 of legal and name lines.
const QByteArray kCounty = "012";

// Each value here has a fixed place in the expected index line below. 13:15:00 becomes "01:15P".
// 12500000 units become "$1,250.00", so one unit is a ten-thousandth of a dollar. " Lot sale " is
// trimmed before " Consider:" is appended. "José Müller" comes out as the code-page bytes E9 and
// FC.
IndexDocument fixtureDocument() {
    IndexDocument d;
    d.rnumber = QStringLiteral("000123");
    d.rbook = QStringLiteral("12");
    d.rpage = QStringLiteral("0345");
    d.recDate = QStringLiteral("2026-03-05");
    d.time = QStringLiteral("13:15:00");
    d.date = QStringLiteral("2026-03-01");
    d.pages = QStringLiteral("3");
    d.uccDesc = QStringLiteral(" Lot sale ");
    d.consider = Money::fromUnits(12500000);
    d.returnTo = QStringLiteral("José Müller");
    d.add1 = QStringLiteral("12 Main St");
    d.add2 = QStringLiteral("Marlow ND 58401");
    d.type = QStringLiteral("WD");
    return d;
}

// The 601 columns are: number 8 (1), book 5 (9), page 5 (14), recording date 10 (19), time 6 (29),
// date 10 (35), page count 3 (45), description 80 (48), return-to 40 (128), two address lines of
// 40, a blank 40, a blank 240, the number again 30 (528), county 3 (558), type 40 (561) and the
// restricted flag 1 (601).
TEST(NdrinRecords, TheIndexLineOfTheFixtureDocumentIsByteExact) {
    const QByteArray expected = QByteArray("000123") + b(2) + b(3) + "12" + " 0345" + "03/05/2026" + "01:15P" +
                                "03/01/2026" + "003" + f("Lot sale Consider: $1,250.00", 80) +
                                f("Jos\xE9 M\xFCller", 40) + f("12 Main St", 40) + f("Marlow ND 58401", 40) + b(40) +
                                b(240) + f("000123", 30) + "012" + f("WD", 40) + " ";
    // A size mismatch stops the test before the byte comparison, so a wrong width is reported as
    // such.
    const QByteArray line = IndexRecord(fixtureDocument(), kCounty);
    ASSERT_EQ(line.size(), kIndexWidth);
    EXPECT_EQ(line, expected);

    // Only the final byte depends on the restricted flag: "Y" when set, a blank otherwise.
    IndexDocument restricted = fixtureDocument();
    restricted.restricted = true;
    EXPECT_EQ(IndexRecord(restricted, kCounty).right(1), "Y");
}

// A legal line is 309 bytes. The row also tests merging: the lot "00012" and block "003" lose
// leading zeros, while the section "05" keeps them. "T12N" and "R05W" lose their first letter. The
// two legal texts are joined by one blank, with the CR LF inside turned into a blank.
TEST(NdrinRecords, TheLegalLinesOfTwoRowsAreByteExact) {
    LegalRow first;
    first.city = QStringLiteral("MARLOW");
    first.subdivision = QStringLiteral("ORIGINAL TOWN");
    first.lot = QStringLiteral("00012");
    first.block = QStringLiteral("003");
    first.sec = QStringLiteral("05");
    first.twp = QStringLiteral("T12N");
    first.rge = QStringLiteral("R05W");
    first.legal = QStringLiteral("N 50 FT ");
    first.legalLong = QStringLiteral("OF LOT 12\r\nAND ALLEY");
    first.pin = QStringLiteral("05-003");
    first.sort = QStringLiteral("1");
    LegalRow second;
    second.subdivision = QStringLiteral("SUNNY ACRES");
    second.lot = QStringLiteral("ALL");
    second.block = QStringLiteral("000");
    second.twp = QStringLiteral("t5");

    // Columns: number 8, county 3, city and subdivision joined by " - " in 40 (12), lot 20 (52),
    // block 20 (72), an unset 20 (92), section 20 (112), township 4 (132), range 4 (136), blank
    // 50, legal 80 (190), blank 4, pin 30 (274), sort 6 (304), zero-padded.
    const QByteArray one = QByteArray("000123") + b(2) + "012" + f("MARLOW - ORIGINAL TOWN", 40) + f("12", 20) +
                           f("3", 20) + b(20) + f("05", 20) + "12N " + "05W " + b(50) +
                           f("N 50 FT OF LOT 12 AND ALLEY", 80) + b(4) + f("05-003", 30) + "000001";
    // With no city the subdivision stands alone without a dash. The all-zero block "000" is blank.
    // "t5" loses its lower-case t. The empty sort becomes "000000".
    const QByteArray two = QByteArray("000123") + b(2) + "012" + f("SUNNY ACRES", 40) + f("ALL", 20) + b(20) + b(20) +
                           b(20) + "5   " + b(4) + b(50) + b(80) + b(4) + b(30) + "000000";
    EXPECT_EQ(LegalRecord(QStringLiteral("000123"), kCounty, first), one);
    EXPECT_EQ(LegalRecord(QStringLiteral("000123"), kCounty, second), two);
    EXPECT_EQ(two.size(), kLegalWidth);
}

// A name line is 187 bytes: number 8, county 3, then four 40-wide slots (grantor, grantee, notes,
// related number), book 5, page 5 and a sequence 6. The lines run grantors, grantees, relates-to,
// related-from, then notes, and the sequence counts across all of them, 1 to 6 here. A grantor is
// trimmed and cut at 40. "Ł" and "ź" have no code-page byte and become "?".
TEST(NdrinRecords, TheNameLinesOfAllFiveKindsFollowEachOtherNumbered) {
    NameSources n;
    n.grantors = {QStringLiteral("  SMITH, JOHN  "), QString(70, QLatin1Char('A'))};
    n.grantees = {QStringLiteral("Łódź Holdings €")};
    n.relatesTo = {{QStringLiteral("000100"), QStringLiteral(" 12"), QStringLiteral("000123")}};
    n.relatedFrom = {{QStringLiteral("000200"), QStringLiteral("13"), QStringLiteral("0100")}};
    n.notes = QStringLiteral(" First line\r\nsecond\nthird ");
    const QByteArray head = QByteArray("000123") + b(2) + "012";
    const QList<QByteArray> expected = {
        head + f("SMITH, JOHN", 40) + b(40) + b(40) + b(40) + b(5) + b(5) + "000001",
        head + QByteArray(40, 'A') + b(40) + b(40) + b(40) + b(5) + b(5) + "000002",
        head + b(40) + f("?\xF3" "d? Holdings \x80", 40) + b(40) + b(40) + b(5) + b(5) + "000003",
        // Relations as stored: the blank before the book stays, the page is cut at five.
        head + b(40) + b(40) + b(40) + f("000100", 40) + " 12  " + "00012" + "000004",
        head + b(40) + b(40) + b(40) + f("000200", 40) + "13   " + "0100 " + "000005",
        // The CR LF became one blank, the lone LF a blank as well.
        head + b(40) + b(40) + f("First line second third", 40) + b(40) + b(5) + b(5) + "000006",
    };
    // Each relation is given as number, book and page. The book and page are left-justified in
    // their five places and cut from the left: "000123" keeps "00012".
    const QList<QByteArray> lines = NameRecords(QStringLiteral("000123"), kCounty, n);
    EXPECT_EQ(lines, expected);
    for (const QByteArray& l : lines) EXPECT_EQ(l.size(), kNameWidth);

    // A document without names, relations or notes gives no line.
    EXPECT_TRUE(NameRecords(QStringLiteral("000124"), kCounty, {}).isEmpty());
}

// Each case changes one field of the fixture and reads back only its columns. A book keeps its
// last five characters and a page count its last three. Times go to a 12-hour clock with A or P,
// hour 00 reading 12. A date-time text gives its time part. A text that is no date gives blanks. A
// zero amount still prints "$0.00" after a description, but alone it leaves the field blank; no
// amount at all leaves "Consider:" bare. 12345678949 units keep 89 cents, since the last 49 units
// are under half a cent, while 50 units round up to one cent.
TEST(NdrinRecords, SingleFieldsFollowTheirRules) {
    struct Case {
        const char* what;
        std::function<void(IndexDocument&)> change;
        int column, width;   // 1-based, as the layout counts
        QByteArray expected;
    } cases[] = {
        {"a book of six digits keeps its last five", [](IndexDocument& d) { d.rbook = "123456"; }, 9, 5, "23456"},
        {"a page is right-justified", [](IndexDocument& d) { d.rpage = "12"; }, 14, 5, "   12"},
        {"a page count of four digits keeps three", [](IndexDocument& d) { d.pages = "1250"; }, 45, 3, "250"},
        {"an empty page count is zeros", [](IndexDocument& d) { d.pages = ""; }, 45, 3, "000"},
        {"five past midnight", [](IndexDocument& d) { d.time = "00:05:00"; }, 29, 6, "12:05A"},
        {"noon", [](IndexDocument& d) { d.time = "12:00:00"; }, 29, 6, "12:00P"},
        {"a time stored with its date", [](IndexDocument& d) { d.time = "1899-12-30 09:41:00"; }, 29, 6, "09:41A"},
        {"no time", [](IndexDocument& d) { d.time = QVariant(); }, 29, 6, b(6)},
        {"no recording date", [](IndexDocument& d) { d.recDate = QVariant(); }, 19, 10, b(10)},
        {"a text that is no date", [](IndexDocument& d) { d.date = "soon"; }, 35, 10, b(10)},
        {"an amount alone", [](IndexDocument& d) { d.uccDesc = ""; }, 48, 80, f("Consider: $1,250.00", 80)},
        {"a description with a zero amount",
         [](IndexDocument& d) { d.consider = Money(); }, 48, 80, f("Lot sale Consider: $0.00", 80)},
        {"a description without an amount",
         [](IndexDocument& d) { d.consider.reset(); }, 48, 80, f("Lot sale Consider:", 80)},
        {"neither", [](IndexDocument& d) { d.uccDesc = ""; d.consider = Money(); }, 48, 80, b(80)},
        {"half a cent rounds away from zero",
         [](IndexDocument& d) { d.uccDesc = ""; d.consider = Money::fromUnits(12345678949); }, 48, 80,
         f("Consider: $1,234,567.89", 80)},
        {"half a cent up", [](IndexDocument& d) { d.uccDesc = ""; d.consider = Money::fromUnits(50); }, 48, 80,
         f("Consider: $0.01", 80)},
        {"a CR inside a name is a blank", [](IndexDocument& d) { d.returnTo = "A\rB"; }, 128, 40, f("A B", 40)},
        {"a name of 70 characters is cut at 40",
         [](IndexDocument& d) { d.returnTo = QString(70, 'N'); }, 128, 40, QByteArray(40, 'N')},
        {"a number of ten characters fills eight", [](IndexDocument& d) { d.rnumber = "0123456789"; }, 1, 8,
         "01234567"},
        {"and all ten in the second number field", [](IndexDocument& d) { d.rnumber = "0123456789"; }, 528, 30,
         f("0123456789", 30)},
    };
    // A fresh fixture for each case keeps earlier changes out, so the expected slice differs from
    // the fixture line only where that case changed it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IndexDocument d = fixtureDocument();
        c.change(d);
        const QByteArray line = IndexRecord(d, kCounty);
        ASSERT_EQ(line.size(), kIndexWidth);
        // The number field at column 1 keeps the first eight of ten characters, while the one at
        // column 528 holds all ten.
        EXPECT_EQ(line.mid(c.column - 1, c.width), c.expected);
    }
}

// The rules traced here: a leading blank keeps the township's T, since only a first letter is
// dropped, and the cut to four then gives " T12". A city alone keeps its " -" as "MARLOW -". A lot
// of only zeros is blank. The sort keeps its last six digits. The joined legal text, 50 + 1 + 50
// bytes, is cut to 80.
TEST(NdrinRecords, LegalFieldsFollowTheirRules) {
    struct Case {
        const char* what;
        std::function<void(LegalRow&)> change;
        int column, width;
        QByteArray expected;
    } cases[] = {
        {"a township stored after a blank keeps its T", [](LegalRow& l) { l.twp = " T12N"; }, 132, 4, " T12"},
        {"a range in lower case loses its r", [](LegalRow& l) { l.rge = "r05w"; }, 136, 4, "05w "},
        {"a township without a letter stays", [](LegalRow& l) { l.twp = "12N"; }, 132, 4, "12N "},
        {"a city without subdivision keeps its dash", [](LegalRow& l) { l.city = "MARLOW"; }, 12, 40,
         f("MARLOW -", 40)},
        {"a lot of zeros only is blank", [](LegalRow& l) { l.lot = "000"; }, 52, 20, b(20)},
        {"a section keeps its zeros", [](LegalRow& l) { l.sec = "05"; }, 112, 20, f("05", 20)},
        {"a position of seven digits keeps six", [](LegalRow& l) { l.sort = "1234567"; }, 304, 6, "234567"},
        {"a legal text is cut at 80",
         [](LegalRow& l) { l.legal = QString(50, 'L'); l.legalLong = QString(50, 'X'); }, 190, 80,
         QByteArray(50, 'L') + ' ' + QByteArray(29, 'X')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LegalRow l;
        c.change(l);
        // Each row starts empty and gets only the case's change; the number "1" is padded to eight
        // like any other.
        const QByteArray line = LegalRecord(QStringLiteral("1"), kCounty, l);
        ASSERT_EQ(line.size(), kLegalWidth);
        EXPECT_EQ(line.mid(c.column - 1, c.width), c.expected);
    }
    // Only a leading T or R, of either case, is removed; null and empty both give an empty result.
    EXPECT_EQ(RemoveTRSPrefix(QStringLiteral("t05")), "05");
    EXPECT_EQ(RemoveTRSPrefix(QStringLiteral("R12W")), "12W");
    EXPECT_EQ(RemoveTRSPrefix(QVariant()), "");
    EXPECT_EQ(RemoveTRSPrefix(QStringLiteral("")), "");
}

TEST(NdrinRecords, TextsAreWrittenInTheWindowsCodePageOneByteACharacter) {
    // Characters map to Windows-1252 bytes one to one, and one with no byte there gives "?".
    EXPECT_EQ(Ansi(QStringLiteral("é€Łž’")), QByteArray("\xE9\x80?\x9E\x92"));
    // A character outside the basic plane is one character, one "?".
    EXPECT_EQ(Ansi(QStringLiteral("a\U0001F600b")), "a?b");
    // Widths count bytes: five accented letters fill five places.
    EXPECT_EQ(Left(QStringLiteral("ééééé"), 6), "\xE9\xE9\xE9\xE9\xE9 ");
    // The county is zero-padded to three digits; 999 already fills them.
    EXPECT_EQ(CountyField(12), "012");
    EXPECT_EQ(CountyField(999), "999");
}

// Every line ends in CR LF. The proof date is trimmed. The record-count labels are padded to
// eleven places and the counts to eight digits. The address count is written as zero.
TEST(NdrinRecords, TheSmallFilesAreByteExact) {
    EXPECT_EQ(ClientFile(QStringLiteral(" 03/05/2026 "), QStringLiteral("YES")),
              "Proof date = 03/05/2026\r\nPublish data = YES\r\n");
    EXPECT_EQ(AddressFile(), "\r\n");
    EXPECT_EQ(RecCountFile(3, 12, 1234567),
              "INDEX      00000003\r\nLEGAL      00000012\r\nNAMES      01234567\r\nADDRESS    00000000\r\n");
}

// A copy name is the document number's last eight digits, zero-padded, a dot, and the page's last
// three digits. Page 1001 therefore yields the same name as page 1. A stored name that does not
// fit that pattern keeps its own characters after eight zeros.
TEST(NdrinRecords, PageCopiesAreNamedAfterNumberAndPage) {
    struct Case {
        const char* stored;
        const char* copy;
    } cases[] = {
        {"2026\\000123-0002.tif", "00000123.002"},
        {"2026\\000123-0001.tif", "00000123.001"},
        {"2026\\000123-1001.tif", "00000123.001"},   // the same name as page 1
        {"2026\\000123-1000.tif", "00000123.000"},
        {"0123456789-0001.tif", "23456789.001"},    // the number's last eight
        {"2026/000123-0003.tif", "00000123.003"},   // a folder written with "/"
        {"a.tif", "00000000a"},                     // too short for the rule
        {"..\\..", "00000000.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString name = ImageFileName(QLatin1String(c.stored));
        EXPECT_EQ(name, QLatin1String(c.copy));
        // Whatever the stored name, the copy fits eight plus three characters and names no folder.
        EXPECT_LE(name.size(), 12);
        EXPECT_FALSE(name.contains('/') || name.contains('\\'));
    }
}

}  // namespace
}  // namespace orv::test
