// Label templates from the data folder's labels folder: placeholders,
// directives, lines, copies and the creator's initials.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "labelprint/LabelTemplate.h"
#include "platform/report/TwipMetrics.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

// Tests label templates by writing each one into the labels folder under the test run's data path
// and printing it with labels::PrintLabelTemplate. Printing goes through a DirectPrinter onto a
// RecordingTarget, which keeps one recorded job per printed label. run turns any exception into a
// false result, so the case tables state both whether a template completes and the texts of every
// job. texts and firstText read only the first page of a job. The remaining tests cover paper
// size, fonts, line placement, the creator's initials read from the database, and how a
// directive's value is cut out of its line.
class LabelTemplateTest : public ::testing::Test {
protected:
    // These are the defaults every case starts from. The one-per-page cases count from page 0012
    // and page count 3, and returnto holds no placeholder unless a case puts one there.
    LabelTemplateTest() {
        rec.docid = "000120";
        rec.page = "0012";
        rec.pagecount = "3";
        rec.clerk = "ANN LEE";
        rec.returnto = "JONES LAW";
    }
    void write(const QString& name, const QByteArray& content) {
        // mkpath also succeeds when the folder already exists, so write can be called again for
        // each case.
        QDir().mkpath(t.ctx().sDataPath + "/labels");
        QFile f(t.ctx().sDataPath + "/labels/" + name);
        // The file is closed when f leaves scope, which happens before run goes on to read it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Prints `content` as a template; false when the run stopped.
    bool run(const QByteArray& content, const LabelRecord& r) {
        // Every call overwrites the same t.txt, so each case prints only its own template.
        write("t.txt", content);
        report::TwipMetrics metrics;
        print::DirectPrinter p(target, metrics);
        // Any std::exception thrown while printing makes run return false, so a stopped run is
        // reported as a result instead of failing the test.
        try {
            labels::PrintLabelTemplate("t.txt", r, p, t.db(), t.ctx().sDataPath);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }
    // Each job here is one label, so its first page holds all of that label's texts.
    QStringList texts(int job) const { return test::items(target.jobs.at(job).at(0), "print"); }
    const report::Item& firstText(int job) const { return target.jobs.at(job).at(0).items.first(); }

    test::TestRun t;
    LabelRecord rec;
    print::RecordingTarget target;
};

TEST_F(LabelTemplateTest, PlaceholdersCopiesAndLines) {
    struct Case {
        const char* name;
        QByteArray file;
        std::function<void(LabelRecord&)> change;
        bool completes;
        QList<QStringList> jobs;   // texts per job
    };
    // Each case copies rec, applies its change, and lists the texts of every job. For example,
    // one-per-page with page 0012 and count 3 gives three jobs: "1 0012 ", "2 0013 " and "3 0014
    // ". {lastpage} prints empty, which leaves the trailing blank. Page 99 counts on to 100
    // without padding.
    const Case cases[] = {
        {"case of placeholders is ignored; unknown ones stay",
         "A {docid}\r\nB {DocId}\r\n{total} {docid", {}, true, {{"A 000120", "B 000120", "{total} {docid"}}},
        {"one per page from 0012", "[ONEPERPAGE=TRUE]\r\n{pageno} {currentpage} {lastpage}", {}, true,
         {{"1 0012 "}, {"2 0013 "}, {"3 0014 "}}},
        {"99 with two copies runs to 100", "[oneperpage=true]\r\n{currentpage}",
         [](LabelRecord& r) { r.page = "99"; r.pagecount = "2"; }, true, {{"99"}, {"100"}}},
        {"no copies for count 0", "[ONEPERPAGE=TRUE]\r\nx", [](LabelRecord& r) { r.pagecount = "0"; }, true, {}},
        {"an empty count stops the run", "[ONEPERPAGE=TRUE]\r\nx", [](LabelRecord& r) { r.pagecount = ""; }, false, {}},
        {"a blank before TRUE is false", "[ONEPERPAGE= TRUE]\r\n{pageno} {currentpage}", {}, true, {{"1 0012"}}},
        {"the return-to gets the clerk, not the number", "{returnto}",
         [](LabelRecord& r) { r.returnto = "{clerk} for {docid}"; }, true, {{"ANN LEE for {docid}"}}},
        {"brackets are never printed", "[a note]\r\n[FONTNAME=Courier New]\r\nline\r\n [FONTBOLD=TRUE]", {}, true,
         {{"line", " [FONTBOLD=TRUE]"}}},
        {"a final CR LF adds no line", "a\r\nb\r\n", {}, true, {{"a", "b"}}},
        {"a last line without CR LF prints", "a\r\nb", {}, true, {{"a", "b"}}},
        {"a lone CR or LF stays in the line", "a\rb\nc", {}, true, {{"a\rb\nc"}}},
        {"only directives print nothing", "[WIDTH=4]\r\n[FONTSIZE=12]", {}, true, {}},
        {"a directive without its bracket stops the run", "x\r\n[FONTSIZE=12", {}, false, {}},
        {"a font size that is no number stops the run", "[FONTSIZE=big]\r\nx", {}, false, {}},
        {"charged and charges", "{charged}|{charge1}|{charge10}",
         [](LabelRecord& r) { r.charged = true; r.charges[0] = "5.00"; r.charges[9] = "1.00"; }, true,
         {{"chg|5.00|1.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // target keeps jobs across calls, so it is cleared before each case.
        target.jobs.clear();
        LabelRecord r = rec;
        if (c.change) c.change(r);
        EXPECT_EQ(run(c.file, r), c.completes);
        // The two cases that stop the run also expect no jobs at all.
        ASSERT_EQ(target.jobs.size(), c.jobs.size());
        for (int j = 0; j < c.jobs.size(); ++j) EXPECT_EQ(texts(j), c.jobs[j]);
    }
}

// WIDTH and HEIGHT are in inches at 1440 twips each, so 4 gives 5760 and 1.5 gives 2160, and 4in
// reads as 4. A width that reads as 0 keeps the printer's 12240 twips, which is 8.5 inches.
TEST_F(LabelTemplateTest, PaperFromWidthAndHeight) {
    const struct {
        const char* file;
        QSize paper;
    } cases[] = {{"[WIDTH=4]\r\n[HEIGHT=1.5]\r\nx", {5760, 2160}},
                 {"[WIDTH=4in]\r\n[HEIGHT=1.5]\r\nx", {5760, 2160}},
                 {"[WIDTH=wide]\r\n[HEIGHT=1.5]\r\nx", {12240, 2160}}};   // 0 leaves the printer's width
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        target.jobs.clear();
        ASSERT_TRUE(run(c.file, rec));
        ASSERT_EQ(target.jobs.size(), 1);
        EXPECT_EQ(target.jobs.at(0).at(0).sizeTwips().toSize(), c.paper);
    }
}

// The font directives come before the text, and they must still hold on each of the three
// one-per-page copies. Only TRUE, in any letter case and with no blank after the equals sign,
// turns bold on.
TEST_F(LabelTemplateTest, FontDirectivesActFromTheNextLineInEveryCopy) {
    const struct {
        const char* directive;
        bool bold;
    } cases[] = {{"[fontbold=True]", true}, {"[FONTBOLD=TRUE]", true}, {"[FONTBOLD=yes]", false},
                 {"[FONTBOLD= TRUE]", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directive);
        target.jobs.clear();
        ASSERT_TRUE(run(QByteArray("[ONEPERPAGE=TRUE]\r\n[FONTNAME=Courier New]\r\n[FONTSIZE=14]\r\n") + c.directive +
                            "\r\nx",
                        rec));
        // The page count of 3 from rec gives three jobs.
        ASSERT_EQ(target.jobs.size(), 3);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(firstText(j).font.bold(), c.bold);
            EXPECT_EQ(firstText(j).font.family(), "Courier New");
            EXPECT_DOUBLE_EQ(firstText(j).font.pointSizeF(), 14);
        }
    }
}

// The first line starts two column widths in, which is the third column. Each next line comes one
// text height lower, less the CONDENSE value. The latest CONDENSE applies, so -60 adds 60, and an
// empty line still uses a full height.
TEST_F(LabelTemplateTest, LinesStartAtColumnThreeAndAdvanceByHeightLessCondense) {
    report::TwipMetrics metrics;
    print::RecordingTarget probe;
    print::DirectPrinter p(probe, metrics);
    // These expected values are measured on a separate probe printer that uses the same metrics.
    const double column = p.columnWidth(), height = p.textHeight("a");
    const struct {
        const char* file;
        double secondY;
    } cases[] = {{"a\r\nb", height},
                 {"[CONDENSE=60]\r\na\r\nb", height - 60},
                 {"[CONDENSE=10]\r\n[CONDENSE=-60]\r\na\r\nb", height + 60},
                 {"a\r\n\r\nb", 2 * height}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        target.jobs.clear();
        ASSERT_TRUE(run(c.file, rec));
        const auto& items = target.jobs.at(0).at(0).items;
        ASSERT_EQ(items.size(), 2);
        EXPECT_NEAR(items[0].rect.left(), 2 * column, 0.5);
        EXPECT_NEAR(items[1].rect.top() - items[0].rect.top(), c.secondY, 0.5);
    }
}

// The cases show how initials are formed: the full name comes from the CDDrive row of the
// document's creator, and letters keep their case, so "mary ann smith" gives mas. Leading and
// trailing blanks drop out, and a double blank leaves a blank, as in M S. Apostrophes in the
// number or the name are bound rather than spliced into the SQL.
TEST_F(LabelTemplateTest, InitialsOfTheCreatorWithBoundNames) {
    const struct {
        const char* number;
        const char* creator;
        const char* fullName;
        const char* initials;
    } cases[] = {{"000201", "mas", "mary ann smith", "mas"},
                 {"000202", "ms", "  Mary Smith  ", "MS"},
                 {"000203", "ms2", "Mary  Smith", "M S"},
                 {"000204", "o'neil", "Pat O'Neil", "PO"},
                 {"000205", "nobody", nullptr, ""},
                 {"00'206", "ann", "Ann Lee", "AL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Each case writes its own document under a distinct number, and one of those numbers
        // contains an apostrophe.
        test::DocBuilder(t.db(), c.number).set("DocCreator", c.creator).write();
        // With no CDDrive row the creator has no full name, and the initials come back empty.
        if (c.fullName)
            t.db().exec("INSERT INTO CDDrive (UserName, Password, FullName) VALUES (?, 'x', ?)",
                        {QString(c.creator), QString(c.fullName)});
        LabelRecord r;
        r.docid = c.number;
        EXPECT_EQ(labels::GetCreatorInitials(t.db(), r), c.initials);
    }
    // A number with no document row at all also gives empty initials.
    LabelRecord unsaved;
    unsaved.docid = "999999";
    EXPECT_EQ(labels::GetCreatorInitials(t.db(), unsaved), "");
}

TEST_F(LabelTemplateTest, DirectiveValueRunsFromTheFirstEqualsToTheLastBracket) {
    EXPECT_EQ(labels::GetDirectiveValue("[FONTNAME=Arial] x]"), "Arial] x");
    EXPECT_EQ(labels::GetDirectiveValue("[WIDTH=]"), "");
    EXPECT_EQ(labels::GetDirectiveValue("[A=b=c]"), "b=c");
    // A missing closing bracket throws, and run above turns that into a stopped run.
    EXPECT_THROW(labels::GetDirectiveValue("[WIDTH=4"), labels::TemplateError);
}

}  // namespace
}  // namespace orv
