// The banded engine on small test designers: group breaks and summaries,
// page numbers running on, sub-reports growing over a page end, handler
// changes that persist, new pages per row, keep-together, columns, page
// lists, and one PDF round trip.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Format.h"
#include "core/ReportRun.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::report {
namespace {

using test::items;
using test::pageLines;

// Runs the banded report engine on small Report subclasses laid out in twips, checking group
// summaries, paging, growth, columns and output. Each test fills a designer's sections in its
// constructor, feeds rows through RowSource, and calls run with a Services value. plain() supplies
// only formatting, while ReportServices is used where a query must reach the database. The
// resulting PageList holds pages whose items carry a source name, text and rectangle, which the
// tests read through the shared test helpers. Handlers such as format, fetchData, reportStart,
// pageStart and pageEnd are overridden to change controls or record events while the run lays out.
// numbered makes rows R001 upward with Amount i * 10000, that is, i dollars in ten-thousandths.
QList<QVariantMap> numbered(int n, const QString& prefix = QStringLiteral("R")) {
    QList<QVariantMap> rows;
    for (int i = 1; i <= n; ++i)
        rows << QVariantMap{{"RNumber", QStringLiteral("%1%2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'))},
                            {"Amount", qlonglong(i * 10000)}};
    return rows;
}

// A letter-portrait report: header with the page number, one row per line.
class ListReport : public Report {
public:
    // Letter portrait with 720 margins and a 300 header leaves a body of 15840 - 1440 - 300 =
    // 14100 twips. That holds 58 rows of 240 (58 * 240 = 13920).
    explicit ListReport(int rowHeight = 240) : Report(QStringLiteral("List")) {
        pageSetup().margins = QMargins(720, 720, 720, 720);
        pageHeader().height = 300;
        pageHeader().label(QStringLiteral("lblTitle"), {0, 0, 3000, 240}, QStringLiteral("LIST"));
        pageHeader().pageNumber(QStringLiteral("txtPage"), {8000, 0, 1000, 240}, QStringLiteral("###"));
        pageHeader().pageCount(QStringLiteral("txtPages"), {9200, 0, 1000, 240});
        detail().height = rowHeight;
        detail().field(QStringLiteral("fldNumber"), {0, 0, 1500, 240}, QStringLiteral("RNumber"));
    }
};

// Only the format hook is set, so values are formatted with orv::Format and every other service
// keeps its default.
Services plain() {
    Services s;
    s.format = [](const QVariant& v, const QString& m) { return orv::Format(v, m); };
    return s;
}

TEST(ReportEngine, GroupBreaksSumPerGroupAndReportAndPrintTotalsWithoutRows) {
    class Journal : public Report {
    public:
        Journal() {
            Section& gh = addGroup(QStringLiteral("Day"));
            gh.height = 240;
            gh.field(QStringLiteral("fldDay"), {0, 0, 1500, 240}, QStringLiteral("Day"));
            detail().height = 240;
            // Per the expectations below, 125000 prints 12.50, Null prints nothing, and zero
            // prints a single blank.
            auto& amt = detail().field(QStringLiteral("fldAmount"), {2000, 0, 1500, 240}, QStringLiteral("Amount"),
                                       QStringLiteral("###0.00;; \\"));
            // money makes the stored ten-thousandths print as dollars, so 125000 shows 12.50.
            amt.money = true;
            groupFooter(0).height = 240;
            auto& day = groupFooter(0).summary(QStringLiteral("sumDay"), {2000, 0, 1500, 240},
                                               QStringLiteral("Amount"), Summary::Sum, Scope::Group,
                                               QStringLiteral("###0.00"));
            day.money = true;
            // A count with no field counts the group's rows, Null amounts included.
            groupFooter(0).summary(QStringLiteral("cntDay"), {4000, 0, 800, 240}, {}, Summary::Count, Scope::Group);
            reportFooter().height = 240;
            auto& all = reportFooter().summary(QStringLiteral("sumAll"), {2000, 0, 1500, 240},
                                               QStringLiteral("Amount"), Summary::Sum, Scope::Report,
                                               QStringLiteral("$#,##0.00"));
            all.money = true;
        }
        QStringList footerSeen;

    protected:
        // Runs for every section, but only the group footer's sumDay is recorded. Seeing 13.00 for
        // 2005-01-03 shows the sum is complete before this event.
        void format(Section& s, const Row&) override {
            // Summaries are final when the footer's format event runs.
            if (&s == &groupFooter(0))
                footerSeen << groupFooter(0).get<Field>(QStringLiteral("sumDay")).summaryMoney().toString2();
        }
    };
    const QList<QVariantMap> rows = {
        {{"Day", "2005-01-03"}, {"Amount", qlonglong(125000)}},
        {{"Day", "2005-01-03"}, {"Amount", qlonglong(5000)}},
        {{"Day", "2005-01-04"}, {"Amount", QVariant()}},   // Null counts as 0
        {{"Day", "2005-01-05"}, {"Amount", qlonglong(0)}},   // zero prints a blank
    };
    Journal j;
    j.setSource(RowSource::rows(rows));
    const PageList pages = j.run(plain());
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(items(pages.at(0), "fldDay"), (QStringList{"01/03/2005", "01/04/2005", "01/05/2005"}));
    EXPECT_EQ(items(pages.at(0), "fldAmount"), (QStringList{"12.50", "0.50", "", " "}));
    // 12.50 + 0.50 = 13.00. The Null and zero groups both sum to 0.00.
    EXPECT_EQ(items(pages.at(0), "sumDay"), (QStringList{"13.00", "0.00", "0.00"}));
    EXPECT_EQ(items(pages.at(0), "cntDay"), (QStringList{"2", "1", "1"}));
    EXPECT_EQ(items(pages.at(0), "sumAll"), QStringList{"$13.00"});
    EXPECT_EQ(j.footerSeen, (QStringList{"13.00", "0.00", "0.00"}));

    // An empty source still gives one page, with the report footer's sum at $0.00 and no detail
    // lines.
    Journal none;
    none.setSource(RowSource::rows(QList<QVariantMap>{}));
    const PageList empty = none.run(plain());
    ASSERT_EQ(empty.count(), 1);
    EXPECT_TRUE(items(empty.at(0), "fldAmount").isEmpty());
    EXPECT_EQ(items(empty.at(0), "sumAll"), QStringList{"$0.00"});
}

TEST(ReportEngine, PageNumbersCountFromTheFirstPageNumberAndPageCountIsTheReportsOwn) {
    ListReport r;
    r.setSource(RowSource::rows(numbered(120)));
    // Page numbers start at 7, while the page count stays the real number of pages.
    r.setFirstPageNumber(7);
    const PageList pages = r.run(plain());
    ASSERT_GT(pages.count(), 1);
    EXPECT_EQ(r.pageCount(), pages.count());
    for (int i = 0; i < pages.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items(pages.at(i), "txtPage"), QStringList{QString::number(7 + i)});
        EXPECT_EQ(items(pages.at(i), "txtPages"), QStringList{QString::number(pages.count())});
    }
    // Every row printed once, in order, each page under its header.
    QStringList all;
    for (const Page& p : pages.pages()) {
        // The first line of each page is the header: the title, that page's number and the count.
        EXPECT_EQ(pageLines(p).first(), QStringLiteral("LIST %1 %2").arg(items(p, "txtPage").first()).arg(pages.count()));
        all << items(p, "fldNumber");
    }
    EXPECT_EQ(all.size(), 120);
    EXPECT_EQ(all.first(), "R001");
    EXPECT_EQ(all.last(), "R120");
}

// A parent whose detail embeds a child re-queried per parent row.
class Parties : public Report {
public:
    Parties() {
        detail().height = 240;
        detail().field(QStringLiteral("fldName"), {0, 0, 4000, 240}, QStringLiteral("Name"));
    }
};

class Book : public Report {
public:
    // partiesPerDoc maps a document number to how many child rows it gets.
    explicit Book(QMap<QString, int> partiesPerDoc) : counts_(std::move(partiesPerDoc)) {
        pageSetup().margins = QMargins(720, 720, 720, 720);
        pageHeader().height = 240;
        pageHeader().label(QStringLiteral("lblHead"), {0, 0, 3000, 240}, QStringLiteral("BOOK"));
        // The sub-report sits at the band's top and END 240 below it. END must move down as the
        // child grows.
        detail().height = 480;
        detail().field(QStringLiteral("fldNumber"), {0, 0, 1500, 240}, QStringLiteral("RNumber"));
        auto& sub = detail().subReport(QStringLiteral("subParties"), {2000, 0, 5000, 240});
        sub.setReport(std::make_unique<Parties>());
        detail().field(QStringLiteral("fldAfter"), {0, 240, 1500, 240}).text = QStringLiteral("END");
    }

protected:
    // A number missing from counts_ gets 0 child rows, because QMap::value returns a
    // default-constructed int.
    void format(Section& s, const Row& row) override {
        if (&s != &detail()) return;
        QList<QVariantMap> rows;
        const int n = counts_.value(row.text(QStringLiteral("RNumber")));
        for (int i = 1; i <= n; ++i) rows << QVariantMap{{"Name", QStringLiteral("NAME %1").arg(i)}};
        s.get<SubReport>(QStringLiteral("subParties")).setSource(RowSource::rows(rows));
    }

private:
    QMap<QString, int> counts_;
};

TEST(ReportEngine, AGrowingSubReportRunsOverThePageEndBetweenChildRows) {
    // 14400 twips of body hold 60 rows of 240: 80 parties cannot fit.
    Book b({{"D1", 2}, {"D2", 80}, {"D3", 0}});
    b.setSource(RowSource::rows({QVariantMap{{"RNumber", "D1"}}, QVariantMap{{"RNumber", "D2"}},
                                 QVariantMap{{"RNumber", "D3"}}}));
    const PageList pages = b.run(plain());
    // 2 + 80 names, with D2's list running from page one onto page two.
    ASSERT_EQ(pages.count(), 2);
    QStringList names;
    for (const Page& p : pages.pages()) {
        EXPECT_EQ(pageLines(p).first(), "BOOK");
        names << items(p, "fldName");
    }
    ASSERT_EQ(names.size(), 82);
    // The first two names belong to D1, so D2's list starts at index 2.
    EXPECT_EQ(names.at(2), "NAME 1");
    EXPECT_EQ(names.last(), "NAME 80");
    // The control under the child moved down with it: D2's END follows its last party.
    const QStringList second = pageLines(pages.at(1));
    const int last = second.indexOf("NAME 80");
    ASSERT_GE(last, 0);
    EXPECT_EQ(second.at(last + 1), "END");
    const int d3line = int(second.indexOf("D3"));
    ASSERT_GE(d3line, 0);
    EXPECT_EQ(second.at(d3line + 1), "END");
    // No child row is cut: every name lies whole inside the page body.
    for (const Page& p : pages.pages())
        for (const Item& it : p.items)
            if (it.source == "fldName") EXPECT_LE(it.rect.bottom(), 15840 - 720);
    // A child with no rows keeps the stored height: D3's END stands 240 below its number.
    const auto d3 = test::find(pages.at(1), "D3");
    ASSERT_TRUE(d3);
    const auto ends = pages.at(1).items;
    double endY = -1;
    for (const Item& it : ends)
        if (it.source == "fldAfter" && it.rect.top() > d3->top()) endY = it.rect.top();
    EXPECT_DOUBLE_EQ(endY, d3->top() + 240);
}

TEST(ReportEngine, HandlerChangesPersistAndHiddenBandsTakeNoRoomButStillSum) {
    class Changer : public Report {
    public:
        Changer() {
            detail().height = 240;
            detail().field(QStringLiteral("fldNumber"), {0, 0, 1500, 240}, QStringLiteral("RNumber"));
            detail().label(QStringLiteral("lblMark"), {2000, 0, 500, 240}, QStringLiteral("-"));
            reportFooter().height = 240;
            auto& s = reportFooter().summary(QStringLiteral("sumAll"), {0, 0, 1500, 240}, QStringLiteral("Amount"),
                                             Summary::Sum, Scope::Report, QStringLiteral("###0.00"));
            s.money = true;
        }

    protected:
        // A caption set here stays for later rows: R003 and R005 keep "C" without setting it
        // again.
        void format(Section& s, const Row& row) override {
            if (&s != &detail()) return;
            const QString n = row.text(QStringLiteral("RNumber"));
            if (n == "R002") s.get<Label>(QStringLiteral("lblMark")).caption = QStringLiteral("C");
            // visible is assigned on every detail row, so hiding R004 does not carry over to R005.
            s.visible = n != "R004";   // one row "cancelled": it takes no room
            if (n == "R005") s.visible = true;
        }
    };
    Changer c;
    c.setSource(RowSource::rows(numbered(5)));
    const PageList pages = c.run(plain());
    const QStringList lines = pageLines(pages.at(0));
    // R004 takes no line, but its amount still counts: 1 + 2 + 3 + 4 + 5 = 15.00.
    EXPECT_EQ(lines, (QStringList{"R001 -", "R002 C", "R003 C", "R005 C", "15.00"}));
    // R005 sits where R004 would have been.
    EXPECT_DOUBLE_EQ(test::find(pages.at(0), "R005")->top(), test::find(pages.at(0), "R003")->top() + 240);
}

TEST(ReportEngine, NewPagePerRowBeforeAndAfter) {
    struct Case {
        const char* name;
        NewPage mode;
        std::function<bool(int)> breakAt;   // row index (1-based) that gets the setting
        QList<QStringList> pages;
    };
    // After the 4th row there is no trailing empty page, and Before on row 1 adds no blank first
    // page.
    const Case cases[] = {
        {"after every 2nd row; none after the last", NewPage::After, [](int i) { return i % 2 == 0; },
         {{"R001", "R002"}, {"R003", "R004"}}},
        {"before rows 1 and 3; not before the first on a page", NewPage::Before,
         [](int i) { return i == 1 || i == 3; }, {{"R001", "R002"}, {"R003", "R004"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        class Breaker : public ListReport {
        public:
            const Case* c = nullptr;

        protected:
            // Sets the page break for each row before that row's band is laid out.
            void fetchData(const Row& row) override {
                const int i = row.text(QStringLiteral("RNumber")).mid(1).toInt();
                detail().newPage = c->breakAt(i) ? c->mode : NewPage::None;
            }
        };
        Breaker b;
        b.c = &c;
        b.setSource(RowSource::rows(numbered(4)));
        const PageList pages = b.run(plain());
        ASSERT_EQ(pages.count(), c.pages.size());
        for (int i = 0; i < pages.count(); ++i) EXPECT_EQ(items(pages.at(i), "fldNumber"), c.pages.at(i));
    }
}

TEST(ReportEngine, KeepTogetherMovesTheWholeBandElseItIsCutBetweenLines) {
    // Body: 15840 - 1440 margins - 300 header = 14100; 45 rows of 240 = 10800,
    // then a band of 20 wrapped lines (one word a line) does not fit the 3300 left.
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep together" : "cut");
        class Notes : public ListReport {
        public:
            bool keep = false;
            Notes() {
                auto& n = detail().field(QStringLiteral("fldNotes"), {2000, 0, 500, 240}, QStringLiteral("Notes"));
                n.canGrow = true;
                // A 500-twip box in Courier 10 fits one three-character word a line, so the 20
                // words need 20 lines.
                n.font = QFont(QStringLiteral("Courier New"), 10);
            }

        protected:
            // Sets the keep-together flag once before any row is laid out.
            void reportStart() override { detail().keepTogether = keep; }
        };
        Notes r;
        r.keep = keep;
        QList<QVariantMap> rows = numbered(46);
        QStringList words;
        for (int i = 0; i < 20; ++i) words << QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0'));
        rows.last()["Notes"] = words.join(QLatin1Char(' '));   // one word a line
        r.setSource(RowSource::rows(rows));
        const PageList pages = r.run(plain());
        ASSERT_EQ(pages.count(), 2);
        const QStringList onFirst = items(pages.at(0), "fldNotes");
        const QStringList onSecond = items(pages.at(1), "fldNotes");
        if (keep) {
            EXPECT_FALSE(onFirst.contains("W00"));
            // Kept together, the whole band moves to page two, and every word prints there in
            // order.
            EXPECT_EQ(onSecond.mid(0, 20), words);
        } else {
            EXPECT_TRUE(onFirst.contains("W00"));
            EXPECT_TRUE(onSecond.contains("W19"));
            // Cut, the band splits between lines, with no word lost or printed twice.
            EXPECT_EQ(onFirst.filter("W").size() + onSecond.filter("W").size(), 20);
        }
    }
}

TEST(ReportEngine, ThreeColumnsFillDownThenAcross) {
    class Listing : public ListReport {
    public:
        Listing() : ListReport(240) {
            pageSetup().margins = QMargins(720, 720, 720, 720);
            // A 10800 print width split three ways gives columns 3600 apart. 130 rows fill 58, 58
            // and 14 down each column.
            pageSetup().printWidth = 10800;
            detail().columns = 3;
        }
    };
    Listing l;
    l.setSource(RowSource::rows(numbered(130)));
    const PageList pages = l.run(plain());
    ASSERT_EQ(pages.count(), 1);   // 58 rows a column, three columns
    const Page& p = pages.at(0);
    auto x = [&](const QString& t) { return test::find(p, t)->left(); };
    auto y = [&](const QString& t) { return test::find(p, t)->top(); };
    EXPECT_DOUBLE_EQ(x("R001"), 720);
    EXPECT_DOUBLE_EQ(x("R058"), 720);
    EXPECT_DOUBLE_EQ(x("R059"), 720 + 3600);
    EXPECT_DOUBLE_EQ(y("R059"), y("R001"));
    EXPECT_DOUBLE_EQ(x("R117"), 720 + 7200);
    EXPECT_DOUBLE_EQ(x("R130"), 720 + 7200);
}

TEST(ReportEngine, PageListsAppendAndInsertKeepEachPagesLayout) {
    ListReport portrait;
    portrait.setSource(RowSource::rows(numbered(2)));
    ListReport landscape;
    landscape.pageSetup().orientation = QPageLayout::Landscape;
    landscape.setSource(RowSource::rows(numbered(3, "L")));
    ListReport form;
    // 12240 by 7920 twips is 612 by 396 points, at 20 twips a point.
    form.pageSetup().paper = paperTwips(12240, 7920);
    form.setSource(RowSource::rows(numbered(1, "F")));

    PageList all = portrait.run(plain());
    all.append(landscape.run(plain()));
    // Inserting at index 1 puts the form page between the portrait and landscape runs.
    all.insert(1, form.run(plain()));
    ASSERT_EQ(all.count(), 3);
    EXPECT_EQ(all.at(0).layout.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(items(all.at(1), "fldNumber"), QStringList{"F001"});
    EXPECT_EQ(all.at(1).sizeTwips().toSize(), QSize(12240, 7920));
    EXPECT_EQ(all.at(2).layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(all.at(2).sizeTwips().toSize(), QSize(15840, 12240));

    // One PDF file: every page in its own layout, texts where they were laid out.
    QTemporaryDir dir;
    const QString file = dir.path() + "/j.pdf";
    ReportOutput out;
    ASSERT_TRUE(out.exportPdf(all, file));
    const QString info = test::pdfInfo(file);
    EXPECT_TRUE(info.contains(QRegularExpression("Page +1 size: +612 x 792 pts")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page +2 size: +612 x 396 pts")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page +3 size: +792 x 612 pts")));
    const QStringList pagesText = test::pdfText(file).split(QLatin1Char('\f'));
    ASSERT_GE(pagesText.size(), 3);
    EXPECT_TRUE(pagesText.at(0).contains("R002"));
    EXPECT_TRUE(pagesText.at(1).contains("F001"));
    EXPECT_TRUE(pagesText.at(2).contains("L003"));
    for (const test::PdfWord& w : test::pdfWords(file)) {
        if (w.text != "L001") continue;
        EXPECT_EQ(w.page, 3);
        // 720 twips is 36 points from the left, and (720 + 300) / 20 = 51 points from the top,
        // under the header.
        EXPECT_NEAR(w.xMin, 720 / 20.0, 2);
        EXPECT_NEAR(w.yMin, (720 + 300) / 20.0, 3);
    }
}

TEST(ReportEngine, OutputFailuresAreNamedAndPrintNothing) {
    test::TestRun t(test::TestRun::Data::None);
    ListReport r;
    r.setSource(RowSource::rows(numbered(1)));
    const PageList pages = r.run(plain());
    ReportOutput& out = ReportOut();
    // Printer names are matched with exact case, so "fee" is not found while "FEE" prints below.
    const Result missing = out.print(pages, PrintTarget::printer("fee"));   // names match exactly
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "Printer Device Name fee not found!");
    // A failed print sends nothing to the test printers.
    EXPECT_TRUE(t.printers().outputs().isEmpty());
    const Result unwritable = out.exportPdf(pages, "/nonexistent-folder/j.pdf");
    EXPECT_FALSE(unwritable.ok);
    // The export error names the path it could not write.
    EXPECT_TRUE(unwritable.error.contains("/nonexistent-folder/j.pdf"));
    ASSERT_TRUE(out.print(pages, PrintTarget::printer("FEE")));
    ASSERT_EQ(t.printers().outputs().size(), 1);
    EXPECT_TRUE(test::pdfText(t.printers().outputs().first()).contains("R001"));
}

TEST(ReportEngine, ReportHeaderOnceAboveThePageHeaderAndPageEventsSeeTheirPagesRows) {
    class Book : public ListReport {
    public:
        Book() {
            reportHeader().height = 480;
            reportHeader().label(QStringLiteral("lblCover"), {0, 0, 4000, 240}, QStringLiteral("INDEX TO DEEDS"));
            pageFooter().height = 240;
            pageFooter().field(QStringLiteral("fldLetter"), {0, 0, 1000, 240});
        }
        QList<int> ended;

    protected:
        // pageStart sets the footer text from the page's first row, so A001 gives "A0" on page
        // one.
        void pageStart(int, const Row& first) override {
            // The footer's letter: the first row of the page.
            pageFooter().get<Field>(QStringLiteral("fldLetter")).text = first.text(QStringLiteral("RNumber")).left(2);
        }
        void pageEnd(int page) override { ended << page; }
    };
    QList<QVariantMap> rows = numbered(50, "A");
    rows << numbered(50, "B");
    Book b;
    b.setSource(RowSource::rows(rows));
    const PageList pages = b.run(plain());
    ASSERT_EQ(pages.count(), 2);
    // The report header prints only on page one, above the page header.
    EXPECT_EQ(pageLines(pages.at(0)).mid(0, 2), (QStringList{"INDEX TO DEEDS", "LIST 1 2"}));
    EXPECT_EQ(pageLines(pages.at(1)).first(), "LIST 2 2");
    EXPECT_EQ(items(pages.at(0), "fldLetter"), QStringList{"A0"});
    EXPECT_EQ(items(pages.at(1), "fldLetter"), QStringList{"B0"});
    EXPECT_EQ(items(pages.at(0), "lblCover").size(), 1);
    EXPECT_TRUE(items(pages.at(1), "lblCover").isEmpty());
    // pageEnd runs once per page, in page order.
    EXPECT_EQ(b.ended, (QList<int>{1, 2}));
}

TEST(ReportEngine, QueriesBindTheirValuesAndAFailingQueryEndsTheRun) {
    test::TestRun t(test::TestRun::Data::Empty);
    test::DocBuilder(t.db(), "O'BRIEN").recDate("2005-01-03").write();
    test::DocBuilder(t.db(), "000101").recDate("2005-01-04").write();
    ListReport r;
    // The apostrophe in the bound value causes no syntax error, and the row is found.
    r.setSource(RowSource::query("SELECT RNumber FROM document WHERE RNumber = ?", {QStringLiteral("O'BRIEN")}));
    const PageList pages = r.run(ReportServices());
    EXPECT_EQ(items(pages.at(0), "fldNumber"), QStringList{"O'BRIEN"});

    ListReport bad;
    bad.setSource(RowSource::query("SELECT * FROM nosuchtable"));
    // A query on a missing table throws instead of giving an empty page list.
    EXPECT_THROW(bad.run(ReportServices()), RunError);
}

// Every row of a query answers by column name in any spelling of its case,
// each with its own values; a name the query has no column for gives Null.
TEST(ReportEngine, RowsOfAQueryAnswerByNameWithoutRegardToCase) {
    test::TestRun t(test::TestRun::Data::Empty);
    test::DocBuilder(t.db(), "000101").recDate("2005-01-03").set("RBook", "12").write();
    test::DocBuilder(t.db(), "000102").recDate("2005-01-04").write();
    // Loads the rows straight from the source, without running a report.
    const QList<Row> rows =
        RowSource::query("SELECT RNumber, RecDate, RBook, RBook AS rbook2 FROM document ORDER BY RNumber")
            .load(ReportServices());
    ASSERT_EQ(rows.size(), 2);
    struct Case {
        const char* column;
        QVariant first, second;
    };
    const Case cases[] = {{"RNumber", "000101", "000102"}, {"rnumber", "000101", "000102"},
                          {"RNUMBER", "000101", "000102"}, {"recdate", "2005-01-03", "2005-01-04"},
                          {"RBOOK", "12", QVariant()},     {"RBook2", "12", QVariant()},
                          {"RBook ", QVariant(), QVariant()}, {"Missing", QVariant(), QVariant()}};
    for (int pass = 0; pass < 2; ++pass)   // the second time from what the first looked up
        for (const Case& c : cases) {
            SCOPED_TRACE(c.column);
            // A Null cell keeps its column's type: compared as Null and text.
            for (const auto& [row, expected] : {std::pair{0, c.first}, std::pair{1, c.second}}) {
                const QVariant got = rows[row].value(c.column);
                EXPECT_EQ(got.isNull(), expected.isNull()) << row;
                EXPECT_EQ(got.toString(), expected.toString()) << row;
            }
            // has is true only for a column the query returned. The trailing blank in "RBook "
            // does not match RBook.
            EXPECT_EQ(rows[0].has(c.column), !c.first.isNull());
        }
    // Names keep the query's own spelling, including the alias rbook2.
    EXPECT_EQ(rows[1].names(), (QStringList{"RNumber", "RecDate", "RBook", "rbook2"}));
}

TEST(ReportEngine, SideBySideGrowersPushOnceAndAPushedGrowerPushesOn) {
    // Two lists side by side, a third under them, a closing line under all.
    class Lists : public Report {
    public:
        QMap<QString, int> counts;
        Lists() {
            detail().height = 600;
            for (const char* name : {"subLeft", "subRight", "subUnder"}) {
                // subLeft sits at (0, 0), subRight at (3000, 0), subUnder at (0, 300) with height
                // 60, and END at 360.
                SubReport& s = detail().subReport(QString::fromLatin1(name),
                                                  QString::fromLatin1(name) == "subUnder" ? QRect(0, 300, 4000, 60)
                                                  : QString::fromLatin1(name) == "subLeft" ? QRect(0, 0, 2000, 240)
                                                                                            : QRect(3000, 0, 2000, 240));
                auto child = std::make_unique<Report>();
                child->detail().height = 240;
                child->detail().field(QStringLiteral("fldName"), {0, 0, 2000, 240}, QStringLiteral("Name"));
                s.setReport(std::move(child));
            }
            detail().label(QStringLiteral("lblEnd"), {0, 360, 1000, 240}, QStringLiteral("END"));
        }

    protected:
        void format(Section& s, const Row&) override {
            if (&s != &detail()) return;
            for (auto it = counts.begin(); it != counts.end(); ++it) {
                QList<QVariantMap> rows;
                for (int i = 1; i <= it.value(); ++i) rows << QVariantMap{{"Name", it.key() + QString::number(i)}};
                s.get<SubReport>(it.key()).setSource(RowSource::rows(rows));
            }
        }
    };
    Lists l;
    l.counts = {{"subLeft", 3}, {"subRight", 2}, {"subUnder", 2}};
    l.setSource(RowSource::rows(numbered(1)));
    const PageList pages = l.run(plain());
    const Page& p = pages.at(0);
    const double top = test::find(p, "subLeft1")->top();
    // The left list grows by 480, the right by 240: the list under them moves 480.
    EXPECT_DOUBLE_EQ(test::find(p, "subUnder1")->top() - top, 300 + 480);
    // The closing label moves with the list above it, which itself grew by 420.
    EXPECT_DOUBLE_EQ(test::find(p, "END")->top() - top, 360 + 480 + 420);
}

TEST(ReportEngine, ABoxThatCannotGrowShowsTheLinesItHolds) {
    // Arial 10: a line is about 230 twips high.
    struct Case {
        const char* name;
        QString text;
        QRect rect;
        Qt::Alignment align;
        QString shown;   // empty: as given
    };
    const QString longText = QStringLiteral("ALPHA BRAVO CHARLIE DELTA ECHO FOXTROT GOLF HOTEL");
    const Case cases[] = {
        {"fits", QStringLiteral("ALPHA BRAVO"), {0, 0, 3000, 240}, Qt::AlignLeft, {}},
        {"one line of words", longText, {0, 0, 2400, 240}, Qt::AlignLeft, QStringLiteral("ALPHA BRAVO CHARLIE")},
        {"two lines in a box two lines high", longText, {0, 0, 2400, 480}, Qt::AlignLeft,
         QStringLiteral("ALPHA BRAVO CHARLIE\nDELTA ECHO FOXTROT")},
        {"a word wider than the box stays whole", QStringLiteral("SUPERCALIFRAGILISTIC"), {0, 0, 500, 240}, Qt::AlignLeft, {}},
        {"an amount is never cut", QStringLiteral("12,345,678.00"), {0, 0, 400, 240}, Qt::AlignRight, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        class Box : public Report {
        public:
            Box(const Case& c) {
                detail().height = c.rect.height();
                Field& f = detail().field(QStringLiteral("fldText"), c.rect);
                f.text = c.text;
                f.align = c.align;
                // A label in the same size of box just below the field must show the same lines as
                // the field.
                Label& l = detail().label(QStringLiteral("lblText"), c.rect.translated(0, c.rect.height()), c.text);
                l.align = c.align;
                // Doubled so the band holds both the field and the label under it.
                detail().height = 2 * c.rect.height();
            }
        };
        Box r(c);
        r.setSource(RowSource::rows(numbered(1)));
        const PageList pages = r.run(plain());
        // An empty shown value means the text is expected in full.
        const QString expected = c.shown.isEmpty() ? c.text : c.shown;
        EXPECT_EQ(items(pages.at(0), "fldText"), QStringList{expected});
        EXPECT_EQ(items(pages.at(0), "lblText"), QStringList{expected});
    }
    // A child's row shows within the sub-report that holds it.
    class Parent : public Report {
    public:
        Parent() {
            detail().height = 240;
            SubReport& s = detail().subReport(QStringLiteral("subNames"), {0, 0, 2000, 240});
            auto child = std::make_unique<Report>();
            child->detail().height = 240;
            child->detail().field(QStringLiteral("fldName"), {0, 0, 7000, 240}, QStringLiteral("Name"));
            s.setReport(std::move(child));
            detail().label(QStringLiteral("lblRight"), {2100, 0, 2000, 240}, QStringLiteral("RIGHT"));
        }

    protected:
        void format(Section& s, const Row&) override {
            if (&s == &detail())
                s.get<SubReport>(QStringLiteral("subNames"))
                    .setSource(RowSource::rows(QList<QVariantMap>{{{"Name", QStringLiteral("ALPHA BRAVO CHARLIE DELTA ECHO")}}}));
        }
    };
    Parent parent;
    parent.setSource(RowSource::rows(numbered(1)));
    const PageList pages = parent.run(plain());
    // The child's 7000-wide field is held to the sub-report's 2000 width, so only "ALPHA BRAVO"
    // shows, without running into RIGHT.
    EXPECT_EQ(items(pages.at(0), "fldName"), QStringList{"ALPHA BRAVO"});
    EXPECT_EQ(test::overprints(pages.at(0)), QStringList());
}

TEST(ReportEngine, ABandWhosePrintFitsEndsOnThePageWithoutCarryingItsBlankRoom) {
    // Body 14100; rows 1300 high print only their first 240: ten rows take
    // 13000, the eleventh prints in the 1100 left, and the twelfth opens the
    // next page at the top of its body.
    ListReport r(1300);
    r.setSource(RowSource::rows(numbered(13)));
    const PageList pages = r.run(plain());
    ASSERT_EQ(pages.count(), 2);
    // The eleventh row starts at 13000 and prints its 240 within the body, so page one ends at
    // R011.
    EXPECT_EQ(test::lastItemOfEachPage(pages, "fldNumber"), (QStringList{"R011", "R013"}));
    EXPECT_DOUBLE_EQ(test::find(pages.at(1), "R012")->top(), 720 + 300);
    // A row that prints below the page end is still cut there, and goes on
    // at the top of the next page's body.
    ListReport tall(1300);
    // This field spans 1150 to 1270 in each row. For R011, which starts at 13000, it begins at
    // 14150, past the 14100 body.
    tall.detail().field(QStringLiteral("fldLow"), {0, 1150, 1500, 120}, QStringLiteral("RNumber"));
    tall.setSource(RowSource::rows(numbered(11)));
    const PageList cut = tall.run(plain());
    ASSERT_EQ(cut.count(), 2);
    EXPECT_EQ(items(cut.at(0), "fldNumber").value(10), "R011");
    EXPECT_EQ(items(cut.at(1), "fldLow"), QStringList{"R011"});
    // 14150 - 14100 = 50 twips beyond the body, so fldLow goes on 50 below the top of the next
    // page's body.
    EXPECT_DOUBLE_EQ(test::find(cut.at(1), "R011")->top(), 720 + 300 + 50);
}

}  // namespace
}  // namespace orv::report
