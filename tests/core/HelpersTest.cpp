/*
 * Tests the program's helpers for township and range text, dates, strings, folders, text files,
 * document flags, dialogs and numbers. FormatTwp and FormatRge take their default direction from
 * the first TRS row and read the UseTRPrefix preference and the RGELEN option at every call, so
 * the tests change the tables between calls. Each test builds its own TestRun, with demo data
 * unless it asks for Data::None. The run's dialog recorder supplies the answers and captures the
 * messages that the dialog helpers produce.
 */
#include <gtest/gtest.h>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;

// The demo county's first TRS row is T11N R03W: default directions N and W.

TEST(FormatTwp, TypedTextDigitsAndDefaults) {
    TestRun t;
    struct Case { const char* typed; int digits; const char* result; };
    // The number keeps its last digits-many characters after zero padding: "5" with 3 gives T005N,
    // while "123" with 2 gives T23N and "12.5" with 2 gives T.5N. Inner spaces are dropped, so "1
    // 2" gives T12N, but a leading space or non-digits give T00N, blank text gives empty, and zero
    // digits gives TN.
    const Case cases[] = {
        {"12N", 2, "T12N"}, {"12n", 2, "T12N"}, {"T12N", 2, "T12N"}, {"t12n", 2, "T12N"},
        {"12s", 2, "T12S"}, {"12", 2, "T12N"},  {"5", 2, "T05N"},    {"5", 3, "T005N"},
        {"5", 5, "T0005N"}, {"12", 5, "T00012N"}, {"123", 2, "T23N"}, {"123", 3, "T123N"},
        {"X", 2, "T00N"},   {" T12", 2, "T00N"}, {"1 2", 2, "T12N"},  {"12", 0, "TN"},
        {"", 2, ""},        {"   ", 2, ""},      {"12.5", 2, "T.5N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FormatTwp(QString::fromLatin1(c.typed), c.digits), QString::fromLatin1(c.result))
            << '"' << c.typed << "\" with " << c.digits;
    }
}

TEST(FormatTwp, DefaultDirectionAndPrefixComeFromTheTablesAtEveryCall) {
    TestRun t;
    Database& db = t.db();
    // The first row's Twp, once trimmed, ends in s, so the default direction becomes S; a
    // direction that is typed still wins.
    db.exec("UPDATE TRS SET Twp = ' t12s ' WHERE rowid = (SELECT min(rowid) FROM TRS)");
    EXPECT_EQ(FormatTwp("12", 2), "T12S");
    EXPECT_EQ(FormatTwp("12n", 2), "T12N");
    // With the prefix off, the T is dropped even when it is typed, and the direction is added only
    // when it is typed.
    SetPref("UseTRPrefix", "no");
    EXPECT_EQ(FormatTwp("12", 2), "12");
    EXPECT_EQ(FormatTwp("12n", 2), "12N");   // a typed direction stays
    EXPECT_EQ(FormatTwp("T12", 2), "12");
    SetPref("UseTRPrefix", "YES");
    db.exec("UPDATE TRS SET Twp = '12' WHERE rowid = (SELECT min(rowid) FROM TRS)");
    EXPECT_EQ(FormatTwp("12", 2), "T12");   // a first row ending in a digit gives no direction
    // With no TRS rows there is no default direction at all.
    db.exec("DELETE FROM TRS");
    EXPECT_EQ(FormatTwp("7", 2), "T07");
}

TEST(FormatRge, TypedDirectionIsAlwaysReplacedByTheDefault) {
    TestRun t;
    struct Case { const char* typed; const char* result; };
    // Unlike a township, a typed E is replaced by the first row's W, and "r3" is padded to R03W.
    for (const Case& c : {Case{"12", "R12W"}, Case{"12E", "R12W"}, Case{"12e", "R12W"}, Case{"R12W", "R12W"},
                          Case{"r3", "R03W"}, Case{"X", "R00W"}, Case{"", ""}})
        EXPECT_EQ(FormatRge(QString::fromLatin1(c.typed)), QString::fromLatin1(c.result)) << c.typed;
    // Preference values are matched regardless of case: "no", "No" and "YES" all take effect.
    SetPref("UseTRPrefix", "No");
    EXPECT_EQ(FormatRge("12"), "12");
    EXPECT_EQ(FormatRge("12E"), "12");
}

TEST(FormatRge, DigitCountFromRgelen) {
    TestRun t;
    struct Case { const char* rgelen; const char* result; };   // nullptr: no row
    // An RGELEN of 3 gives three digits; empty, missing or 2.5 give two; 3.5 gives four, so halves
    // round to the even count.
    for (const Case& c : {Case{"3", "R007W"}, Case{"", "R07W"}, Case{nullptr, "R07W"}, Case{"2.5", "R07W"},
                          Case{"3.5", "R0007W"}, Case{"1", "R7W"}}) {
        t.db().exec("DELETE FROM options WHERE OptDesc = 'RGELEN'");
        if (c.rgelen) t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('RGELEN', ?)", {QString(c.rgelen)});
        EXPECT_EQ(FormatRge("7"), QString::fromLatin1(c.result)) << (c.rgelen ? c.rgelen : "(no row)");
    }
}

TEST(NormalizeDate, ShorthandAndSlashDates) {
    TestRun t;   // today is 12/13/2026
    struct Case { const char* typed; const char* result; };
    // Two-digit years up to 29 fall in the 2000s and 30 and above in the 1900s (7/4/30 gives
    // 1930). A time after the date is ignored. Impossible dates such as 0231 or 02/29/2001, month
    // 00 or 13, trailing letters, a leading space and seven digits all give empty.
    const Case cases[] = {
        {"0704", "07/04/2026"},      {"070405", "07/04/2005"},     {"07042005", "07/04/2005"},
        {"7/4/05", "07/04/2005"},    {"7/4/2005", "07/04/2005"},   {"7/4", "07/04/2026"},
        {"7/4/29", "07/04/2029"},    {"7/4/30", "07/04/1930"},     {"123199", "12/31/1999"},
        {"12/31/99 10:15 AM", "12/31/1999"}, {"02/29/2004", "02/29/2004"},
        {"", ""},  {"1", ""},  {"070", ""},  {" 0704", ""},  {"0231", ""},  {"02/29/2001", ""},
        {"7/4/05abc", ""},  {"13/01/2005", ""},  {"ab04", ""},  {"0704200", ""}, {"00/10/2005", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NormalizeDate(QString::fromLatin1(c.typed)), QString::fromLatin1(c.result)) << '"' << c.typed << '"';
    }
}

TEST(TextHelpers, StripFlattenAndQuote) {
    TestRun t(TestRun::Data::None);
    // A one-character prefix is stripped repeatedly and the result trimmed, so "--A-B " gives
    // "A-B" and "00120" gives "120".
    EXPECT_EQ(StripLeading(QString("--A-B "), "-"), "A-B");
    EXPECT_EQ(StripLeading(QVariant(), "-"), "");
    EXPECT_EQ(StripLeading(QString("----"), "-"), "");
    EXPECT_EQ(StripLeading(QString(""), "-"), "");
    EXPECT_EQ(StripLeading(QString("ab ab"), "ab"), "ab ab");   // more than one character: only trimmed
    EXPECT_EQ(StripLeading(QString("00120"), "0"), "120");
    // Only CRLF pairs become spaces; a lone CR or LF stays, and the ends are trimmed.
    EXPECT_EQ(FlattenText(QString(" Lot 1\r\nBlock 2\rx\ny ")), "Lot 1 Block 2\rx\ny");
    EXPECT_EQ(FlattenText(QVariant()), "");
    // Single quotes are doubled, numbers become their text and null becomes empty.
    EXPECT_EQ(SqlQuote(QString("O'Neil")), "O''Neil");
    EXPECT_EQ(SqlQuote(12), "12");
    EXPECT_EQ(SqlQuote(QVariant()), "");
    EXPECT_EQ(SqlQuote(QString("''")), "''''");
}

TEST(FileHelpers, MakeFoldersOnlyForFullPaths) {
    TestRun t(TestRun::Data::None);
    const QString deep = t.dir() + "/perm/IMG05/2026";
    EXPECT_TRUE(MakeFolders(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(MakeFolders(deep + "/"));   // all there: still True
    // The root, empty text, relative paths and paths starting with two slashes are refused, and no
    // relative folder is created under the working directory.
    for (const char* bad : {"/", "", "relative/path", "//server/share/x"})
        EXPECT_FALSE(MakeFolders(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(QFileInfo::exists("relative"));
    // A level that is a file cannot become a folder.
    QFile f(t.dir() + "/afile");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(MakeFolders(t.dir() + "/afile/sub"));
}

TEST(FileHelpers, ReadTextLinesKeepsNonEmptyLinesInOrder) {
    TestRun t(TestRun::Data::None);
    const QString path = t.dir() + "/header.txt";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // CRLF, a lone CR and a lone LF all end lines; empty lines are dropped, but a line of spaces
    // is kept.
    f.write("MARLOW COUNTY RECORDER\r\n\r\n   \rPO Box 7\nLast line");
    f.close();
    EXPECT_EQ(ReadTextLines(path), (QStringList{"MARLOW COUNTY RECORDER", "   ", "PO Box 7", "Last line"}));
    EXPECT_TRUE(ReadTextLines(t.dir() + "/missing.txt").isEmpty());
}

TEST(DocumentHelpers, MarkDocChangedSetsCOnTheDocumentOnly) {
    TestRun t;
    Database& db = t.db();
    db.exec("INSERT INTO document (RNumber, Type, CngSent) VALUES ('000123', 'WD', 'S')");
    db.exec("INSERT INTO document (RNumber, Type, CngSent) VALUES ('000124', 'WD', 'S')");
    EXPECT_TRUE(MarkDocChanged("000123"));
    EXPECT_EQ(orv::test::sqlText(db, "SELECT CngSent FROM document WHERE RNumber='000123'"), "C");
    EXPECT_EQ(orv::test::sqlText(db, "SELECT CngSent FROM document WHERE RNumber='000124'"), "S");
    // "123" matches nothing because RNumber is stored as 000123; the quoted text must also match
    // nothing and must leave the other row's S untouched.
    EXPECT_FALSE(MarkDocChanged("123"));
    EXPECT_FALSE(MarkDocChanged("000123' OR '1'='1"));
    EXPECT_EQ(orv::test::sqlText(db, "SELECT CngSent FROM document WHERE RNumber='000124'"), "S");
}

TEST(DialogHelpers, NotYetImplementedAndBrowseFolder) {
    TestRun t(TestRun::Data::None);
    NotYetImplemented();
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages()[0].text, "Not yet implemented.");
    EXPECT_EQ(t.dialogs().messages()[0].title, "Orvandel");
    EXPECT_EQ(t.dialogs().messages()[0].icon, MsgIcon::Information);
    // Folder answers are queued and used in order, so the second browse gets the empty answer, as
    // when the dialog is cancelled.
    t.dialogs().answerFolder("/srv/export");
    t.dialogs().answerFolder("");
    EXPECT_EQ(BrowseFolder("Select the export folder", nullptr), "/srv/export");
    EXPECT_EQ(BrowseFolder("Select the export folder", nullptr), "");
    EXPECT_EQ(t.dialogs().records().last().prompt, "Select the export folder");
}

TEST(Numbers, ValReadsTheLeadingNumber) {
    struct Case { const char* text; double v; };
    // Spaces anywhere among the digits are skipped ("  1 2 3x" gives 123), reading stops at a
    // second dot, an exponent is read, and text with no leading number gives 0.
    for (const Case& c : {Case{"12N", 12}, Case{"  1 2 3x", 123}, Case{"-5", -5}, Case{"1.5.2", 1.5},
                          Case{"1e2", 100}, Case{"abc", 0}, Case{"", 0}, Case{".5", 0.5}})
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.v) << c.text;
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
}
