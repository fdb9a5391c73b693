// The UCC search abstract and the credit bureau report, drawn on a
// recording printer: their lines, columns, pages and jobs.
#include <cmath>

#include "LienFixture.h"
#include "platform/report/TwipMetrics.h"
#include "reports/CreditBureau.h"
#include "reports/UccAbstract.h"

namespace orv {
namespace {

using print::DirectPrinter;
using print::RecordingTarget;
using test::LienDoc;

using test::kNow;

// The texts of a page in print order with their print columns.
struct Placed {
    QString text;
    // One-based print column: the item's x divided by the average character width at the given
    // point size, rounded, plus one, so an item that starts four widths in reads as column 5.
    int column;
    // The item's top on the page, compared between items to tell whether two texts share a line or
    // one sits on a later line.
    double y;
};

// Each abstract() or bureau() call builds a fresh DirectPrinter on the one shared target, so
// finished jobs pile up in target.jobs in call order and a test reads them by index.
class Printouts : public test::LienFixture {
protected:
    // Returns the non-empty text items in their stored print order. The point size must be the one
    // the printout used (10 for the abstract, 8 for the bureau), or every column is measured
    // against the wrong width.
    QList<Placed> placed(const report::Page& page, double points) {
        QFont f(QStringLiteral("Courier New"));
        f.setPointSizeF(points);
        const double w = metrics.averageCharWidth(f);
        QList<Placed> out;
        for (const report::Item& it : page.items)
            if (it.kind == report::Item::Kind::Text && !it.text.isEmpty())
                out << Placed{it.text, int(std::lround(it.rect.x() / w)) + 1, it.rect.y()};
        return out;
    }
    // Returns the first placed text in print order that equals the given text exactly, or nullopt
    // when none does.
    std::optional<Placed> at(const report::Page& page, const QString& text, double points) {
        for (const Placed& p : placed(page, points))
            if (p.text == text) return p;
        return std::nullopt;
    }
    // QList::value returns an empty page list for a missing job, so an absent job yields no lines
    // rather than an out-of-range read.
    QStringList lines(int job = 0) { return test::allLines(target.jobs.value(job)); }
    // The since-date and county are fixed; the name defaults to SMITH, which the heading prints
    // after "UCC LIEN SEARCH for:".
    report::Result abstract(const QStringList& files, const QString& name = "SMITH") {
        DirectPrinter p(target, metrics);
        return PrintUccAbstract(p, t.db(), {files, name, "01/01/2000", "Marlow County", kNow});
    }
    // from and to pick the documents by ISO recording date, while the dates printed in the heading
    // stay fixed to March 2005.
    report::Result bureau(int copies = 1, const QString& from = "2005-03-01", const QString& to = "2005-03-31") {
        DirectPrinter p(target, metrics);
        return PrintCreditBureau(p, t.db(), CreditBureauDocuments(t.db(), from, to),
                                 {"03/01/2005", "03/31/2005", "Marlow County", kNow.date(), copies});
    }
    report::TwipMetrics metrics;
    RecordingTarget target;
};

// ---------------------------------------------------------------- notes

TEST(NotesWrap, BreaksBeforeBlanksAndCutsRunsWithoutOne) {
    // Builds n letters cycling a to z, then blanks the given one-based positions, so run(150,
    // {101}) has its blank at index 100.
    auto run = [](qsizetype n, std::initializer_list<qsizetype> blanks) {
        QString s;
        for (qsizetype i = 0; i < n; ++i) s += QChar(char16_t('a' + i % 26));
        for (qsizetype b : blanks) s[b - 1] = ' ';
        return s;
    };
    struct Case {
        const char* name;
        QString notes;
        QList<QPair<int, int>> pieces;   // 1-based first and last character of each line
    };
    // A line breaks before the last blank within 100 characters, and that blank is dropped: with
    // blanks at 90 and 180 the lines are 1–89, 91–179 and 181–250. A run of 120 with no blank is
    // cut at 100.
    const Case cases[] = {
        {"exactly 100", run(100, {}), {{1, 100}}},
        {"150, blank at 101", run(150, {101}), {{1, 100}, {102, 150}}},
        {"250, blanks at 90 and 180", run(250, {90, 180}), {{1, 89}, {91, 179}, {181, 250}}},
        {"120 without a blank", run(120, {}), {{1, 100}, {101, 120}}},
        {"empty", QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        // Turns one-based pairs into substrings: {102, 150} becomes mid(101, 49).
        for (const auto& [a, b] : c.pieces) expected << c.notes.mid(a - 1, b - a + 1);
        EXPECT_EQ(WrapNotes(c.notes), expected);
    }
    // Carriage return and line feed each become a blank, so "A\r\nB" stays one line, "A  B".
    EXPECT_EQ(WrapNotes("A\r\nB"), QStringList{"A  B"});
}

TEST(PrintoutAmounts, DollarsWithTwoDecimalsZeroAsBlanks) {
    // Stored amounts are ten-thousandths of a dollar: 12345000 / 10000 = 1,234.50, and 5000 gives
    // $0.50.
    EXPECT_EQ(PrintoutAmount(12345000), "$1,234.50");
    EXPECT_EQ(PrintoutAmount(5000), "$0.50");
    EXPECT_EQ(PrintoutAmount(0), "  ");
    EXPECT_EQ(PrintoutAmount(-50000), "-$5.00");
}

TEST(FileNumbers, WholeNumbersOnly) {
    struct Case {
        const char* entry;
        std::optional<qint32> value;
    };
    // Leading zeros and surrounding blanks are accepted; letters, empty text, decimals and values
    // beyond qint32 (99999999999) give no value.
    const Case cases[] = {{"00123", 123}, {" 123 ", 123}, {"0", 0}, {"12A", std::nullopt}, {"", std::nullopt},
                          {"1.5", std::nullopt}, {"99999999999", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(FileNumberValue(c.entry), c.value);
    }
    // The first entry that fails is reported, "12A", not the later "B".
    EXPECT_EQ(FirstBadFileNumber({"1", "12A", "B"}), QString("12A"));
    // The listed form drops leading zeros, and blank or zero entries list as empty text.
    EXPECT_EQ(ListedFileNumber("00123"), "123");
    EXPECT_EQ(ListedFileNumber(" "), "");
    EXPECT_EQ(ListedFileNumber("0"), "");
}

// ---------------------------------------------------------------- abstract

TEST_F(Printouts, TheAbstractListsUnreleasedFilesAndTheCertificate) {
    // Three grantees are stored, but only the first two reach the printout.
    add({"000101", "2005-03-01", "UCC", {"SMITH"}, {"FIRST BANK", "SECOND BANK", "THIRD BANK"}, QString(), {},
         {{"FileNo", "123"}, {"Consider", 12345000}, {"UCCDesc", "TRACTOR"}, {"Notes", "A\r\nB"}}});
    add({"000102", "2005-03-02", "UCC", {"SMITH"}, {"FARM CREDIT"}, QString(), {},
         {{"FileNo", "00123"}, {"Consider", 5000}}});
    // File 200 also holds a termination (000104), so its lender never appears.
    add({"000103", "2005-03-03", "UCC", {"SMITH"}, {"LENDER"}, QString(), {}, {{"FileNo", "200"}, {"Consider", 0}}});
    add({"000104", "2005-03-04", "termination", {"SMITH"}, {"LENDER"}, QString(), {}, {{"FileNo", "200"}}});
    // File 300 belongs to JONES, yet it is printed: the abstract selects by file number, not by
    // the searched name.
    add({"000105", "2005-03-05", "UCC", {"JONES"}, {"OTHER"}, QString(), {}, {{"FileNo", "300"}, {"Consider", 0}}});
    // " 00123 " matches both the file stored as "123" and the one stored as "00123", and each line
    // shows the number as stored.
    ASSERT_TRUE(abstract({" 00123 ", "200", "300"}));
    ASSERT_EQ(target.jobs.size(), 1);
    const QStringList l = lines();
    SCOPED_TRACE(l.join('\n').toStdString());
    const report::Page& page = target.jobs[0].at(0);
    EXPECT_EQ(at(page, "UCC LIEN SEARCH for: ", 10)->column, 5);
    EXPECT_EQ(at(page, "SMITH", 10)->column, 27);
    EXPECT_EQ(at(page, "Description", 10)->column, 45);
    EXPECT_TRUE(l.contains("Type: UCC"));
    EXPECT_TRUE(l.contains("Secured: FIRST BANK"));
    EXPECT_TRUE(l.contains("SECOND BANK"));
    EXPECT_FALSE(l.join(' ').contains("THIRD BANK"));
    EXPECT_TRUE(l.contains("123 03/01/2005 $1,234.50"));
    EXPECT_TRUE(l.contains("00123 03/02/2005 $0.50"));
    EXPECT_TRUE(l.contains("TRACTOR"));
    EXPECT_TRUE(l.contains("A  B"));
    EXPECT_FALSE(l.join(' ').contains("LENDER"));   // file 200 holds a termination
    EXPECT_TRUE(l.contains("300 03/05/2005   "));     // a zero amount prints as two blanks
    EXPECT_TRUE(l.contains("Secured: OTHER"));
    // The certificate: ")" in column 26 on three lines, the date line's columns.
    QList<int> parens;
    // A paren's column is the item's column plus the paren's offset within its text; lines
    // beginning with "The" are left out.
    for (const Placed& p : placed(target.jobs[0].pages().last(), 10))
        if (p.text.contains(")") && !p.text.startsWith("The")) parens << p.column + int(p.text.indexOf(')'));
    EXPECT_EQ(parens, (QList<int>{26, 26, 26}));
    EXPECT_TRUE(l.contains("Marlow County )"));
    EXPECT_TRUE(l.contains("chattel mortgages executed since 01/01/2000"));
    EXPECT_TRUE(l.contains("filed for record in the office of the Marlow County Clerk."));
    EXPECT_TRUE(l.contains("Deputy Marlow County Clerk"));
    const report::Page& last = target.jobs[0].pages().last();
    // The date line is taken from kNow (2 April 2005, 14:05): day 2 at column 21, month at 35,
    // year at 45, time at 60.
    EXPECT_EQ(at(last, "Dated this ", 10)->column, 10);
    EXPECT_EQ(at(last, "2", 10)->column, 21);
    EXPECT_EQ(at(last, "day of", 10)->column, 28);
    EXPECT_EQ(at(last, " 4 ", 10)->column, 35);
    EXPECT_EQ(at(last, " 2005 ", 10)->column, 45);
    EXPECT_EQ(at(last, "02:05 PM", 10)->column, 60);
}

TEST_F(Printouts, AnEmptyListPrintsTheHeadingAndTheCertificate) {
    ASSERT_TRUE(abstract({}));
    const QStringList l = lines();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.first(), "UCC LIEN SEARCH for:  SMITH");
    EXPECT_EQ(l.filter("Type:").size(), 0);
    EXPECT_EQ(l.last(), "Deputy Marlow County Clerk");
}

TEST_F(Printouts, NotesWrapOnThePrintout) {
    // 250 characters with blanks at 90 and 180, the same shape as the wrap case above, so each run
    // of one letter becomes its own line.
    QString notes = QString(89, 'x') + ' ' + QString(89, 'y') + ' ' + QString(70, 'z');
    add({"000101", "2005-03-01", "UCC", {"SMITH"}, {"BANK"}, QString(), {}, {{"FileNo", "7"}, {"Notes", notes}}});
    ASSERT_TRUE(abstract({"7"}));
    const QStringList l = lines();
    EXPECT_TRUE(l.contains(QString(89, 'x')));
    EXPECT_TRUE(l.contains(QString(89, 'y')));
    EXPECT_TRUE(l.contains(QString(70, 'z')));
}

TEST_F(Printouts, AddTakesTheNamesFileNumbersAsStored) {
    add({"000103", "2005-03-01", "UCC", {"SMITH"}, {}, QString(), {}, {{"FileNo", "00123"}}});
    add({"000101", "2005-03-01", "UCC", {"SMITH"}, {}, QString(), {}, {{"FileNo", "55"}}});
    add({"000102", "2005-03-01", "UCC", {"SMITH"}, {}, QString(), {}, {{"FileNo", " "}}});
    add({"000104", "2005-03-01", "UCC", {"SMITH"}, {}, QString(), {}, {{"FileNo", "0"}}});
    add({"000105", "2005-03-01", "UCC", {"SMITH"}, {}, QString(), {}, {{"FileNo", "12A"}}});
    add({"000106", "2005-03-01", "UCC", {"SMITHSON"}, {}, QString(), {}, {{"FileNo", "9"}}});
    add({"000107", "2005-03-01", "UCC", {"O'BRIEN"}, {}, QString(), {}, {{"FileNo", "8"}}});
    // Only exact name matches count (SMITHSON is left out), ordered by document number, keeping
    // the stored text; blank, zero and non-numeric file numbers are skipped.
    EXPECT_EQ(GrantorFileNumbers(t.db(), "SMITH"), (QStringList{"55", "00123"}));
    EXPECT_EQ(GrantorFileNumbers(t.db(), "O'BRIEN"), QStringList{"8"});
    // What Add takes is found again by Print: "00123" and "123" name one file.
    add({"000108", "2005-03-01", "UCC", {"X"}, {"ALSO FOUND"}, QString(), {}, {{"FileNo", "123"}}});
    // "00123" also finds the other party's document filed as "123", so two UCC blocks print.
    ASSERT_TRUE(abstract({"00123"}));
    EXPECT_TRUE(lines().join(' ').contains("ALSO FOUND"));
    EXPECT_EQ(lines().filter("Type: UCC").size(), 2);
}

TEST_F(Printouts, AFailingQueryKillsTheHalfJob) {
    add({"000101", "2005-03-01", "UCC", {"SMITH"}, {"BANK"}, QString(), {}, {{"FileNo", "7"}}});
    // Renaming the grantee table makes the query fail partway through drawing; the result carries
    // the error and the half-drawn job never reaches the target.
    t.db().exec("ALTER TABLE grantee RENAME TO grantee_gone");
    const report::Result r = abstract({"7"});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(target.jobs.isEmpty());
}

// ---------------------------------------------------------------- credit bureau

TEST_F(Printouts, TheBureauListsByTypeWithPartiesSideBySide) {
    // The grantee column is 50, so a 45-character grantor still fits beside it and a 46-character
    // one does not.
    const QString g45(45, 'G'), g46 = QString(46, 'H');
    add({"000101", "2005-03-01", "B", {"ADAMS", "BAKER", "CLARK"}, {"BANK"}, QString(), {},
         {{"UCCDesc", "TRUCK"}, {"Consider", 12345000}, {"FileNo", "00123"}}});
    add({"000102", "2005-03-31", "A", {g45}, {"E45"}, QString(), {}, {{"Consider", 0}, {"FileNo", " "}}});
    add({"000103", "2005-03-15", "A", {g46}, {"E46"}, QString(), {}, {{"UCCDesc", "CAR"}}});
    // Recorded 1 April, after the 31 March end date, so LATER is never listed.
    add({"000104", "2005-04-01", "A", {"LATER"}, {}});
    // With no grantors, the grantees still print in column 50.
    add({"000105", "2005-03-02", "A", {}, {"ONLY E1", "ONLY E2"}});
    ASSERT_TRUE(bureau());
    ASSERT_EQ(target.jobs.size(), 1);
    const report::Page& page = target.jobs[0].at(0);
    const QStringList l = lines();
    SCOPED_TRACE(l.join('\n').toStdString());
    EXPECT_EQ(at(page, "Marlow County", 8)->column, 50);
    EXPECT_EQ(at(page, "CREDIT BUREAU REPORT", 8)->column, 80);
    EXPECT_EQ(at(page, "From 03/01/2005 - 03/31/2005", 8)->column, 120);
    EXPECT_EQ(at(page, "Page: ", 8)->column, 190);
    EXPECT_EQ(at(page, "1", 8)->column, 196);
    EXPECT_EQ(at(page, "SA&FS #", 8)->column, 165);
    // All A documents before the B one, whatever their numbers and dates.
    const QString all = l.join('\n');
    EXPECT_LT(all.indexOf(g45), all.indexOf("ADAMS"));
    EXPECT_LT(all.indexOf("ONLY E1"), all.indexOf("ADAMS"));
    EXPECT_FALSE(all.contains("LATER"));
    // 45 characters leave column 50 free; 46 push the grantee to the next line.
    const auto g45at = at(page, g45, 8), e45 = at(page, "E45", 8);
    EXPECT_EQ(e45->column, 50);
    EXPECT_EQ(e45->y, g45at->y);
    const auto g46at = at(page, g46, 8), e46 = at(page, "E46", 8), car = at(page, "CAR", 8);
    EXPECT_EQ(e46->column, 50);
    EXPECT_GT(e46->y, g46at->y);
    EXPECT_EQ(car->y, e46->y);
    // Three grantors beside one grantee; amounts and file numbers.
    EXPECT_TRUE(l.contains("ADAMS BANK TRUCK $1,234.50 123 B"));
    EXPECT_TRUE(l.contains("BAKER"));
    EXPECT_TRUE(l.contains("CLARK"));
    EXPECT_EQ(at(page, "ONLY E2", 8)->column, 50);
}

TEST_F(Printouts, CopiesRunOnInOneJobWithTheirPageNumbers) {
    for (int i = 1; i <= 30; ++i)
        add({QStringLiteral("%1").arg(i, 6, 10, QChar('0')), "2005-03-10", "A", {QStringLiteral("NAME %1").arg(i)}, {}});
    ASSERT_TRUE(bureau(2));
    ASSERT_EQ(target.jobs.size(), 1);
    const report::PageList& job = target.jobs[0];
    ASSERT_GE(job.count(), 2);
    int headings = 0;
    for (int i = 0; i < job.count(); ++i) {
        const QStringList l = test::pageLines(job.at(i));
        for (const QString& line : l)
            if (line.startsWith("Marlow County CREDIT BUREAU REPORT")) {
                ++headings;
                // Page numbers run on across copies: the job's i-th page, counted from zero, shows
                // i + 1, so copy two continues the count.
                EXPECT_TRUE(line.endsWith("Page:  " + QString::number(i + 1))) << line.toStdString();
            }
    }
    // Each copy and each page opens with the heading: more headings than copies.
    EXPECT_GE(headings, 3);
    // The last name appears once per copy.
    EXPECT_EQ(test::allLines(job).filter("NAME 30").size(), 2);
    for (int i = 0; i < job.count(); ++i)
        for (const report::Item& it : job.at(i).items)
            if (it.kind == report::Item::Kind::Text) {
                // No text starts below 14400 + 400 in page units, so pages break before items run
                // past that point.
                EXPECT_LE(it.rect.top(), 14400 + 400);
            }
}

}  // namespace
}  // namespace orv
