// The document report on its print job: parties beside the return-to block,
// the received-from block, relates, notes, legal rows, images, the page test,
// copies in one job, and the printer rules.
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "platform/Money.h"
#include "platform/report/TwipMetrics.h"
#include "reports/DocumentReport.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

using test::RecordingOutput;

// Each test gets a run with a county name and the fee printer option set to FEE. A recording
// output takes the place of the real one, so each print call is kept with its target and pages.
class DocumentReportTest : public ::testing::Test {
protected:
    DocumentReportTest() {
        t.ctx().sCountyName = QStringLiteral("Marlow County");
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // object itself stays owned by the run's context.
        auto out = std::make_unique<RecordingOutput>();
        output = out.get();
        t.ctx().reportOutput = std::move(out);
        SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("FEE"), QString());
    }
    test::DocBuilder doc(const QString& number) { return test::DocBuilder(t.db(), number); }
    // The one job of a run, as lines.
    report::PageList job() {
        // A run must make exactly one output call. With none, an empty page list comes back, so
        // the failure shows as this expectation rather than as a read from an empty call list.
        EXPECT_EQ(output->calls.size(), 1);
        return output->calls.isEmpty() ? report::PageList() : output->calls.first().pages;
    }
    QStringList lines() { return test::allLines(job()); }

    test::TestRun t;
    RecordingOutput* output = nullptr;
};

// The lines after the column headings' rule (its underscores run to the page's edge).
QStringList body(const QStringList& all) {
    // When no rule line is found, lastIndexOf gives -1 and mid(0) returns every line.
    const int rule = all.lastIndexOf(QRegularExpression(QStringLiteral("^_+$")));
    return all.mid(rule + 1);
}

// Party rows number the larger side, six here. The four return-to lines sit beside the first four
// rows. Dates stored as YYYY-MM-DD print as MM/DD/YYYY, and 14:05:00 prints as 02:05 PM.
TEST_F(DocumentReportTest, SixGrantorsAndTwoGranteesGiveSixPartyRowsBesideTheReturnTo) {
    auto d = doc("000120");
    d.set("RecDate", "2005-01-03").set("Date", "2004-12-30").set("Time", "14:05:00").set("Type", "DEED");
    d.set("RBook", "12").set("RPage", "0034").set("ReceivedFrom", "TITLE CO");
    d.set("ReturnTo", "JONES LAW  ").set("Add1", "1 MAIN ST").set("Add2", "SUITE 2").set("Add3", "MARLOW ND");
    for (int i = 1; i <= 6; ++i) d.grantor(QStringLiteral("GRANTOR %1").arg(i));
    d.grantee("GRANTEE 1").grantee("GRANTEE 2");
    d.write();
    PrintDocumentReport("000120", 1);
    ASSERT_EQ(output->calls.size(), 1);
    EXPECT_EQ(output->calls.first().target.name, "FEE");
    const QStringList b = body(lines());
    const QStringList expected = {
        "000120 12/30/2004 01/03/2005 02:05 PM DEED 12 0034",
        "GRANTOR 1 GRANTEE 1 JONES LAW",
        "GRANTOR 2 GRANTEE 2 1 MAIN ST",
        "GRANTOR 3 SUITE 2",
        "GRANTOR 4 MARLOW ND",
        "GRANTOR 5",
        "GRANTOR 6",
        "From: TITLE CO",   // no blank line after more than four rows
    };
    EXPECT_EQ(b.mid(0, expected.size()), expected);
    // Checks the print item itself, not the assembled line, so the cut trailing blanks show in the
    // text that was actually sent.
    EXPECT_EQ(test::items(job().at(0), "print").filter("JONES").first(), "JONES LAW");   // trailing blanks cut
}

// Each case clears the captured calls and the document table, so the one job read back belongs to
// this case's document. QVariant() stores a null column, which is distinct from an empty string.
TEST_F(DocumentReportTest, ReturnToPrintsOnlyWhenAllFourLinesArePresentAndSomeHoldText) {
    struct Case {
        const char* name;
        QVariant returnTo, add1, add2, add3;
        bool printed;
    };
    const Case cases[] = {
        {"all four", "SMITH", "A1", "A2", "A3", true},
        {"one address line missing", "SMITH", "A1", QVariant(), "A3", false},
        {"all present but empty", "", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        output->calls.clear();
        t.db().exec("DELETE FROM document");
        doc("000200").set("ReturnTo", c.returnTo).set("Add1", c.add1).set("Add2", c.add2).set("Add3", c.add3).write();
        PrintDocumentReport("000200", 1);
        const QStringList b = body(lines());
        ASSERT_GE(b.size(), 5);
        // A document without parties still has four party rows.
        EXPECT_EQ(b.mid(1, 4), c.printed ? (QStringList{"SMITH", "A1", "A2", "A3"}) : (QStringList{"", "", "", ""}));
    }
}

// The line after the party block is the first line starting with FileNo or Consider. An empty
// expected text means neither line printed. Cents print with grouping and no leading zero: 50
// gives $.50 and 123456750 gives $1,234,567.50.
TEST_F(DocumentReportTest, FileNumberConsiderationAndDescription) {
    struct Case {
        const char* name;
        QString fileNo;
        qint64 considerCents;
        QString expected;   // the line after the party block
    };
    const Case cases[] = {
        {"blank file number", " ", 50, "Consider: $.50"},
        {"file number 0", "0", 123456750, "Consider: $1,234,567.50"},
        {"letters", "ABC", 0, ""},
        {"number with letters prints as stored", "12A", 0, "FileNo: 12A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        output->calls.clear();
        t.db().exec("DELETE FROM document");
        doc("000300").set("FileNo", c.fileNo).set("Consider", Money::fromCents(c.considerCents).toColumn()).write();
        PrintDocumentReport("000300", 1);
        const QStringList b = body(lines());
        EXPECT_EQ(b.filter(QRegularExpression("^(FileNo|Consider)")).value(0), c.expected);
    }
}

// Wrapping keeps a first line of at most 100 characters and breaks at the last blank within reach.
// Example: 98 A's, a blank, then "BCDE FG" is 106 characters, and the blank at 99 is in reach, so
// "BCDE FG" goes to the next line. Each of CR and LF becomes a blank, giving "AB  CD". Empty notes
// give no lines at all.
TEST_F(DocumentReportTest, NotesWrapAtOneHundredAndEveryTextEnds) {
    const QString hundred = QString(100, QLatin1Char('N'));
    struct Case {
        const char* name;
        QString notes;
        QStringList lines;
    };
    const Case cases[] = {
        {"exactly 100", hundred, {hundred}},
        {"101 with a blank at 101", hundred + " ", {hundred}},
        {"150 without a blank is cut at the width", QString(150, QLatin1Char('X')),
         {QString(100, QLatin1Char('X')), QString(50, QLatin1Char('X'))}},
        {"line breaks count as blanks", "AB\r\nCD", {"AB  CD"}},
        {"break before the last blank in reach", QString(98, QLatin1Char('A')) + " BCDE FG",
         {QString(98, QLatin1Char('A')), "BCDE FG"}},
        {"later lines hold 101", QString(60, QLatin1Char('A')) + " " + QString(101, QLatin1Char('B')) + " C",
         {QString(60, QLatin1Char('A')), QString(101, QLatin1Char('B')), "C"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DocumentReport::wrapLines(c.notes), c.lines);
    }
    // The same 150 unbroken characters must reach the print job as two items of 100 and 50.
    doc("000400").set("Notes", QString(150, QLatin1Char('X'))).write();
    PrintDocumentReport("000400", 1);
    const QStringList printed = test::items(job().at(0), "print");
    EXPECT_TRUE(printed.contains(QString(100, QLatin1Char('X'))));
    EXPECT_TRUE(printed.contains(QString(50, QLatin1Char('X'))));
}

// A relation to this document prints as RELATE FROM with the book and page of the other document.
// Document 000050 is written first so that its 9 and 0001 can be looked up.
TEST_F(DocumentReportTest, RelatesLegalRowsAndImages) {
    doc("000050").set("RBook", "9").set("RPage", "0001").write();
    auto d = doc("000500");
    d.relatesTo("000010", "7", "0100");
    d.location({{"Lot", "00001"}, {"Block", "002"}, {"City", "MARLOW   "}, {"Subdivision", "NORTH ADD"},
                {"Twp", "T15N"}, {"Rge", "R07W"}, {"Sec", "04"}, {"Pin", "P-1"}, {"CoS", "C-9"}});
    d.location({{"Twp", "T16N"}, {"Sec", "05"}, {"Legal", "NW4"}, {"LegalLong", "ALL OF THE TRACT"}});
    d.image("000500-0001.tif").image("000500-0002.tif");
    d.write();
    // 000050 relates to this one; a row of a deleted document prints nothing;
    // a row of a document still being entered is no relation yet.
    t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('000050', '000500')");
    t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('000049', '000500')");
    t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('~PC1-abc-x1y2', '000500')");
    PrintDocumentReport("000500", 1);
    const QStringList b = body(lines());
    const int rel = int(b.indexOf("Book Page Number"));
    ASSERT_GE(rel, 0);
    EXPECT_EQ(b.mid(rel + 1, 2), (QStringList{"RELATE TO: 7 0100 000010", "RELATE FROM: 9 0001 000050"}));
    // Column positions follow the substitute face's widths: assert the order
    // of the items and where lines end.
    const report::Page page = job().at(0);
    const QStringList printed = test::items(page, "print");
    const int legal = int(printed.indexOf("Legal"));
    ASSERT_GE(legal, 0);
    // The first location row runs in field order with the city's trailing blanks cut. An empty geo
    // code still prints its label.
    EXPECT_EQ(printed.mid(legal + 1, 14),
              (QStringList{"00001", "002", "MARLOW", "NORTH ADD", "T15N", "R07W", "04", "Pin: P-1", "Geo Code: ",
                           "Cert of Serv: C-9", "T16N", "05", "NW4", "ALL OF THE TRACT"}));
    // The section ends its line when the row has no legal text... and a row
    // with a legal text ends the line after it.
    EXPECT_GT(test::find(page, "Pin: P-1")->top(), test::find(page, "R07W")->top());
    EXPECT_GT(test::find(page, "ALL OF THE TRACT")->top(), test::find(page, "NW4")->top());
    const int img = int(b.indexOf("Images"));
    ASSERT_GE(img, 0);
    EXPECT_EQ(b.mid(img + 1, 2), (QStringList{"000500-0001.tif", "000500-0002.tif"}));
}

// A first run at the top finds where P4, the last line with a page test, lands. Later runs start
// low enough to put P4 exactly at kPageTest, or 1 twip past it. Example: P4 at 2000 gives a start
// at kPageTest - 2000. The fixed time keeps both runs identical apart from the start.
TEST_F(DocumentReportTest, ThePageTestBreaksOnlyAbove10800Twips) {
    doc("000600").grantor("P1").grantor("P2").grantor("P3").grantor("P4").write();
    report::TwipMetrics m;
    const QDateTime now(QDate(2026, 12, 13), QTime(10, 30));
    // Where the last party row (the last line with a page test) stands when
    // the report starts at the top.
    double before = 0;
    {
        print::RecordingTarget target;
        print::DirectPrinter p(target, m);
        DocumentReport(t.db(), "Marlow County", now).print(p, "000600", 1);
        p.endDoc();
        before = test::find(target.jobs.first().at(0), "P4")->top();
    }
    for (double extra : {0.0, 1.0}) {
        SCOPED_TRACE(extra);
        print::RecordingTarget target;
        print::DirectPrinter p(target, m);
        // With extra 0, P4 sits exactly at the limit and stays on page 1. With extra 1, it moves
        // to page 2 under a repeated header reading Page: 2.
        p.setCurrentY(DocumentReport::kPageTest - before + extra);
        DocumentReport(t.db(), "Marlow County", now).print(p, "000600", 1);
        ASSERT_TRUE(p.endDoc());
        const report::PageList pages = target.jobs.first();
        ASSERT_EQ(pages.count(), extra > 0 ? 2 : 1);
        if (extra > 0) {
            const QStringList second = test::pageLines(pages.at(1));
            EXPECT_TRUE(second.first().startsWith("DOCUMENT: 000600 Marlow County"));
            EXPECT_TRUE(second.at(1).endsWith("Page: 2"));
            EXPECT_EQ(body(second).first(), "P4");
        }
    }
}

// Seventy grantors spill the report over several sheets. Two copies go into one job, and page
// numbers run on through both copies.
TEST_F(DocumentReportTest, TwoCopiesGoInOneJobWithPageNumbersRunningOn) {
    auto d = doc("000700");
    for (int i = 1; i <= 70; ++i) d.grantor(QStringLiteral("PARTY %1").arg(i));
    d.write();
    PrintDocumentReport("000700", 2);
    const report::PageList pages = job();   // one job for both copies
    ASSERT_GE(pages.count(), 3);
    int headers = 0;
    bool secondCopyFollowsFirst = false;
    for (int i = 0; i < pages.count(); ++i) {
        SCOPED_TRACE(i);
        const QStringList l = test::pageLines(pages.at(i));
        // Every header on a sheet carries that sheet's number in the job.
        for (const QString& line : l.filter("Page:")) EXPECT_EQ(line.section("Page: ", 1), QString::number(i + 1));
        headers += int(l.filter(QRegularExpression("^DOCUMENT:")).size());
        const int last = int(l.indexOf("PARTY 70"));
        // A header after "PARTY 70" on the same sheet means the second copy began where the first
        // one ended.
        if (last >= 0 && l.indexOf(QRegularExpression("DOCUMENT:.*"), last) > last) secondCopyFollowsFirst = true;
    }
    // No new sheet for the second copy: one header more than sheets.
    EXPECT_EQ(headers, pages.count() + 1);
    EXPECT_TRUE(secondCopyFollowsFirst);
}

TEST_F(DocumentReportTest, AMissingPrinterIsNamedAndNothingPrints) {
    // Lowercase "fee" does not match the FEE queue, so the report names the device, shows an
    // exclamation with no title, and sends nothing.
    SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("fee"), QString());   // case counts
    // The dialog answer is queued before the run, so the message box returns OK at once.
    t.dialogs().answer(MsgResult::OK);
    PrintDocumentReport("000120", 1);
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    const Message m = t.dialogs().messages().first();
    EXPECT_EQ(m.text, "Printer Device Name fee not found!");
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    EXPECT_EQ(m.title, "");
    EXPECT_TRUE(output->calls.isEmpty());
}

// A document holding only its number still prints. The apostrophe in the number must reach the
// lookup and the report unchanged.
TEST_F(DocumentReportTest, ANumberWithAnApostropheAndMissingValuesPrintTheirDocument) {
    doc("12'B").write();
    PrintDocumentReport("12'B", 1);
    const QStringList b = body(lines());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b.first(), "12'B");
}

TEST_F(DocumentReportTest, OnTheTestPrinterItPrintsAPdfAndLeavesTheCurrentPrinter) {
    // Dropping the recording output lets the report use the real output, which sends the job to
    // the test printer FEE.
    t.ctx().reportOutput.reset();   // the real output: the test printer FEE writes a PDF
    doc("000800").set("Type", "MORTGAGE").set("RecDate", "2026-12-01").set("Date", "2026-11-30").set("Time", "09:15:00").set("RBook", "12").set("RPage", "0034").set("ReturnTo", "JONES LAW").set("Add1", "1 MAIN ST").set("Add2", "SUITE 2").set("Add3", "MARLOW ND 58401").set("ReceivedFrom", "FIRST TITLE").set("FileNo", "12A").set("Consider", qlonglong(1234567500)).set("Notes", QString("THIS NOTE RUNS LONG ").repeated(8)).grantor("ADAMS JOHN").grantor("ADAMS MARY").grantee("FIRST BANK").relatesTo("000700", "11", "0099").location({{"Lot", "00001"}, {"Block", "002"}, {"City", "MARLOW"}, {"Subdivision", "NORTH ADD"}, {"Twp", "T15N"}, {"Rge", "R07W"}, {"Sec", "04"}, {"Legal", "NW4"}, {"Pin", "12-345"}}).image("000800-0001.tif").write();
    // Records the current printer, so the test can show that printing on FEE leaves it as it was.
    const QString before = t.printers().currentPrinter();
    PrintDocumentReport("000800", 1);
    EXPECT_EQ(t.printers().currentPrinter(), before);
    ASSERT_EQ(t.printers().outputs().size(), 1);
    const QString file = t.printers().outputs().first();
    const QString text = test::pdfText(file);
    for (const char* s : {"DOCUMENT:", "000800", "Marlow County", "DOCUMENT REPORT", "ADAMS JOHN", "FIRST BANK",
                          "MORTGAGE", "12/13/2026", "10:30:00 AM"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s;
    // The job must also come out on US Letter, 612 x 792 points.
    EXPECT_TRUE(test::pdfInfo(file).contains(QRegularExpression("Page +1 size: +612 x 792 pts")));
}

}  // namespace
}  // namespace orv
