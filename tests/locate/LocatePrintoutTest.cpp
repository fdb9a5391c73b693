// The result list and the tract index of the Locate window: the copy of the
// grid, the pages of both layouts, the window's Print commands with their
// previews, and both printouts as PDF files and on a CUPS queue.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include "LocateFixture.h"
#include "core/ReportRun.h"
#include "core/Settings.h"
#include "locate/FlexGrid.h"
#include "locate/FrmFind2.h"
#include "locate/LocatePrintout.h"
#include "locate/TractIndexPrintout.h"
#include "platform/PrinterCatalog.h"
#include "platform/report/PreviewWindow.h"
#include "support/ReportKit.h"

using namespace orv;
using namespace orv::test;

namespace {

// The heading row of the 17-column layout, whose first heading is blank; SEC sits at index 14 and
// LEGAL at 15.
const QStringList kHeadings17 = {"",     "DOC#", "GRANTOR", "GRANTEE", "RecDate", "BOOK", "PAGE", "TYPE", "CITY",
                                 "SUBDIV", "BLK", "LOT",     "TWP",     "RGE",     "SEC",  "LEGAL", "NOTES"};
// Inserting at index 15 places PIN between SEC and LEGAL, which gives the 18 headings of the other
// layout.
QStringList headings18() {
    QStringList h = kHeadings17;
    h.insert(15, "PIN");
    return h;
}

// A grid line of the 17-column layout; the 18-column one gets its pin after SEC.
QStringList line(const QString& number, const QString& grantor, const QString& loc = "ORR|BAY|001|00001|T040N|R03W|07",
                 const QString& legal = "NW4NW4", const QString& notes = "free text", const QString& pin = {}) {
    // The eight fixed cells fill indexes 0 to 7, and the seven parts of `loc` fill CITY through
    // SEC (indexes 8 to 14), so legal and notes end at 15 and 16.
    QStringList l = {"", number, grantor, "GRANTEE " + number, "03/01/2005", "7", "0001", "WD"};
    l << loc.split('|') << legal << notes;
    // The check is isNull, not isEmpty: passing "" still inserts a blank pin and makes an
    // 18-column line, and only the default null pin leaves 17 columns.
    if (!pin.isNull()) l.insert(15, pin);
    return l;
}

// Builds both printouts straight from a GridText, without the Locate window, so the copy rules and
// the page items can be checked on their own.
class Printouts : public LocateFixture {
protected:
    // The grid needs only a heading row plus `lines` rows, because the tests expect rcnt to equal
    // `lines` (for example, 5 gives "5"). The fixed time 14:05 is printed as "Time 02:05 PM".
    locate::PrintoutHeading heading(const QString& type = "Grantor", int lines = 1) {
        locate::GridText grid(lines + 1);
        return locate::MakeHeading(ReportParams{}, type, "Marlow County", QDateTime(QDate(2026, 12, 13), QTime(14, 5)),
                                   grid);
    }
    report::PageList locatePages(const locate::GridText& grid, const locate::PrintoutHeading& h) {
        locate::rptLocatePrint r(h, locate::LocateRows(t.db(), grid));
        return r.run(ReportServices());
    }
    report::PageList tractPages(const locate::GridText& grid, const locate::PrintoutHeading& h) {
        // The two GRIDLBL options become the grid labels of the tract index; an unset option
        // prints empty.
        locate::rptTract14 r(t.db(), h, OptionValue("GRIDLBL1"), OptionValue("GRIDLBL2"), locate::TractRows(t.db(), grid));
        return r.run(ReportServices());
    }
    // Counts matching items over every page; the bool comparison adds 0 or 1 per item.
    static int count(const report::PageList& pages, const QString& source) {
        int n = 0;
        for (const auto& p : pages.pages())
            for (const auto& i : p.items) n += i.source == source;
        return n;
    }
    // Collects the items of one source in page order across all pages.
    static QStringList texts(const report::PageList& pages, const QString& source) {
        QStringList all;
        for (const auto& p : pages.pages()) all << items(p, source);
        return all;
    }
};

}  // namespace

TEST_F(Printouts, TheResultListCopiesEachLayoutWithItsCuts) {
    doc("000001");
    // The notes are 80 characters long in the document table, so the 50-character cut on the
    // copied notes can be seen.
    t.db().exec("UPDATE document SET Notes = ? WHERE RNumber = '000001'", {QString(80, 'n')});
    const QString longName = QString(35, 'G');
    const QString longSubdivision = QString(30, 'S');
    // Both layouts must copy to the same row: the pin column moves LEGAL and NOTES one place
    // right, and the copy has to follow the headings, not fixed positions.
    const struct {
        const char* name;
        locate::GridText grid;
    } cases[] = {
        {"17 columns", {kHeadings17, line("000001", longName, "ORR|" + longSubdivision + "|001|00001|T040N|R03W|07")}},
        {"18 columns",
         {headings18(), line("000001", longName, "ORR|" + longSubdivision + "|001|00001|T040N|R03W|07", "NW4NW4",
                             "free text", "PIN-9")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QVariantMap> rows = locate::LocateRows(t.db(), c.grid);
        ASSERT_EQ(rows.size(), 1);
        const QVariantMap& r = rows[0];
        // The 35-character grantor is cut to 30.
        EXPECT_EQ(r["grantor"].toString(), QString(30, 'G'));
        // The 30-character subdivision is cut to 27.
        EXPECT_EQ(r["subdivision"].toString(), QString(27, 'S'));
        EXPECT_EQ(r["legal"].toString(), "NW4NW4");
        EXPECT_EQ(r["legallong"].toString(), QString(50, 'n'));   // the document's notes, not the grid's
        EXPECT_EQ(r["sec"].toString(), "07");
        // Even the 18-column layout copies no pin into the result list, and its value never
        // reaches the page.
        EXPECT_FALSE(r.contains("Pin"));
        const report::PageList pages = locatePages(c.grid, heading());
        EXPECT_FALSE(allLines(pages).join('\n').contains("PIN-9"));
    }
    // A number without a document row prints empty notes.
    const auto rows = locate::LocateRows(t.db(), {kHeadings17, line("000404", "A")});
    EXPECT_EQ(rows[0]["legallong"].toString(), "");
}

TEST_F(Printouts, TheResultListsHeadingCountRangeAndGroups) {
    const locate::GridText grid = {kHeadings17,           line("000001", "ABLE"),
                                   line("000001", "BAKER", "ORR|BAY|001|00002|T040N|R03W|07"),
                                   line("000001", "CHASE", "ORR|BAY|001|00003|T040N|R03W|07"),
                                   line("000002", "DOE"), line("000001", "EVANS")};
    // Five result lines, and rcnt counts every line, including those of the same document.
    const report::PageList pages = locatePages(grid, heading("Grantor", 5));
    ASSERT_EQ(pages.count(), 1);
    const report::Page& page = pages.at(0);
    // The result list prints on Letter paper in landscape.
    EXPECT_EQ(page.layout.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(page.layout.orientation(), QPageLayout::Landscape);
    const QString all = pageLines(page).join('\n');
    for (const char* text : {"Marlow County", "Locate", "Records Found", "Date 12/13/2026", "Time 02:05 PM"})
        EXPECT_TRUE(all.contains(text)) << text << "\n" << all.toStdString();
    EXPECT_EQ(items(page, "rcnt"), QStringList{"5"});
    EXPECT_EQ(items(page, "Label6"), QStringList{"Grantor"});
    // Three lines of one document in a row are one group; the same document
    // again after another is a group of its own.
    EXPECT_EQ(count(pages, "Line5"), 3);
    EXPECT_EQ(items(page, "name1"), QStringList({"ABLE", "BAKER", "CHASE", "DOE", "EVANS"}));

    // The headings by search type and the range from the Print Reports values.
    const struct {
        const char* name;
        QString type;
        ReportParams params;
        QString first, rangeStart, rangeEnd;
    } cases[] = {
        {"Grantee swaps", "Grantee", {}, "Grantee", "", ""},
        {"Name keeps", "Name", {}, "Grantor", "", ""},
        {"dates", "Grantor", ReportParams{.Text1 = "01/01/2026", .Text2 = "01/31/2026"}, "Grantor", "01/01/2026",
         "01/31/2026"},
        {"numbers over dates", "Grantor",
         ReportParams{.Text1 = "01/01/2026", .Text2 = "01/31/2026", .NumberStart = "000100", .NumberEnd = "000200"},
         "Grantor", "000100", "000200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto h = locate::MakeHeading(c.params, c.type, "Marlow County", QDateTime(QDate(2026, 12, 13), QTime(9, 0)),
                                           grid);
        // Both reports take the same heading and use the same label names, so one loop checks
        // both.
        for (const auto& [pagesOf, label] :
             {std::pair{locatePages(grid, h), "Label6"}, std::pair{tractPages(grid, h), "Label6"}}) {
            const report::Page& p = pagesOf.at(0);
            EXPECT_EQ(items(p, label), QStringList{c.first});
            EXPECT_EQ(items(p, "lblRg1").join(""), c.rangeStart);
            EXPECT_EQ(items(p, "lblRg2").join(""), c.rangeEnd);
        }
    }
}

TEST_F(Printouts, TheTractIndexLeavesOutRepeatsAndLooksUpPinGeoAndRelations) {
    // PARCEL should appear as lblGrid1 on the tract index.
    SetOption("GRIDLBL1", "PARCEL", "");
    doc("000001");
    doc("000002", "REL", "2005-04-01", "8", "0002");
    doc("000003", "REL", "2005-05-01", "9", "0003");
    location("000001", {"ORR", "O'NEIL ADD", "001", "00001", "T040N", "R03W", "07", "NW4NW4", "P-1", ""});
    // Every location row gets the geo value; only 000001's row exists at this point.
    t.db().exec("UPDATE location SET Geo = 'G-1'");
    // The relateto rows run 000002 to 000001 before 000003 to 000001, so 000002 is the first
    // document to relate to 000001.
    t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber, RelateToBook, RelateToPage) VALUES "
                "('000002', '000001', 'B1', 'P1'), ('000002', '000003', 'B3', 'P3'), "
                "('000003', '000001', 'B1', 'P1'), ('~ws01-1x-abcd', '000002', '', '')");
    // The apostrophe in the subdivision must survive the lookup of pin and geo by location.
    const QString oneil = "ORR|O'NEIL ADD|001|00001|T040N|R03W|07";
    const locate::GridText grid = {
        headings18(),
        line("000001", "FIRST NAME", oneil, "NW4NW4", "notes one", "GRIDPIN"),
        line("000001", "OTHER NAME", oneil, "NW4NW4", "notes two", "GRIDPIN"),   // a repeat: left out
        line("000001", "FIRST NAME", "ORR|O'NEIL ADD|001|00002|T040N|R03W|07", "NW4NW4", "", ""),
        line("000002", "SECOND", "ORR|BAY|||||", "", "", ""),
    };
    // Four grid lines give three rows: the second line repeats the first line's document and
    // location.
    const QList<QVariantMap> rows = locate::TractRows(t.db(), grid);
    ASSERT_EQ(rows.size(), 3);
    // sort keeps the grid line number, so the third line keeps 3 after the repeat is left out.
    EXPECT_EQ(rows[0]["sort"].toInt(), 1);
    EXPECT_EQ(rows[1]["sort"].toInt(), 3);   // the gap of the repeat stays
    // Pin and geo come from the location table (P-1, G-1), never from the grid's GRIDPIN.
    EXPECT_EQ(rows[0]["Pin"].toString() + rows[0]["geo"].toString(), "P-1G-1");
    // Lot 00002 has no location row, so both pin and geo are empty.
    EXPECT_EQ(rows[1]["Pin"].toString() + rows[1]["geo"].toString(), "");   // another lot: no match
    // Unlike the result list, the tract index takes its notes from the grid line, not from the
    // document.
    EXPECT_EQ(rows[0]["legallong"].toString(), "notes one");
    EXPECT_EQ(rows[0]["subdivision"].toString(), "O'NEIL ADD");

    // rcnt is given 4, counting the repeat that the rows leave out.
    const report::PageList pages = tractPages(grid, heading("Grantor", 4));
    ASSERT_EQ(pages.count(), 1);
    const report::Page& page = pages.at(0);
    // The tract index prints on Legal paper in landscape.
    EXPECT_EQ(page.layout.pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(page.layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(items(page, "Label1"), QStringList{"Tract Index Report"});
    EXPECT_EQ(items(page, "rcnt"), QStringList{"4"});   // repeats counted
    EXPECT_EQ(items(page, "lblGrid1"), QStringList{"PARCEL"});
    EXPECT_EQ(items(page, "lblGrid2").join(""), "");
    EXPECT_EQ(items(page, "name1"), QStringList({"FIRST NAME", "FIRST NAME", "SECOND"}));
    EXPECT_EQ(items(page, "pin"), QStringList({"P-1", "", ""}));
    EXPECT_FALSE(pageLines(page).join('\n').contains("GRIDPIN"));
    // 000001 relates to nothing and is related to by 000002 first (a row of
    // a document being entered elsewhere does not count); 000002 relates to
    // 000001 first; nothing saved relates to 000002.
    EXPECT_EQ(items(page, "txtRelTo"), QStringList({"", "", "000001"}));
    // T and F mark a row that has a relation in that direction; RTBook shows the book stored in
    // relateto.
    EXPECT_EQ(items(page, "lblT"), QStringList({"", "", "T"}));
    EXPECT_EQ(items(page, "RTBook"), QStringList({"", "", "B1"}));
    EXPECT_EQ(items(page, "txtRelFrom"), QStringList({"000002", "000002", ""}));
    // RFBook shows 8, the book given when 000002 was added, not a book from relateto.
    EXPECT_EQ(items(page, "RFBook"), QStringList({"8", "8", ""}));
    EXPECT_EQ(items(page, "lblF"), QStringList({"F", "F", ""}));
}

// Blank cells do not count as a line: a heading alone or an all-blank row prints nothing, while
// any filled line counts even after a blank one.
TEST(PrintoutGrid, OnlyAGridWithAResultLinePrints) {
    EXPECT_FALSE(locate::GridHasLines({}));
    EXPECT_FALSE(locate::GridHasLines({kHeadings17}));
    EXPECT_FALSE(locate::GridHasLines({kHeadings17, QStringList(17)}));
    EXPECT_TRUE(locate::GridHasLines({kHeadings17, line("000001", "A")}));
    EXPECT_TRUE(locate::GridHasLines({kHeadings17, QStringList(17), line("000001", "A")}));
}

namespace {

// Drives the real Locate window, with a RecordingOutput in place of the report output so that each
// preview request is captured instead of shown.
class PrintCommands : public LocateFixture {
protected:
    FrmFind2* w = nullptr;
    RecordingOutput* out = nullptr;

    PrintCommands() {
        run().sUserName = QStringLiteral("clerk");
        t.dialogs().setLenient(true);
        // The raw pointer is taken before ownership moves to the context, and it stays usable for
        // as long as the context holds the object.
        auto o = std::make_unique<RecordingOutput>();
        out = o.get();
        t.ctx().reportOutput = std::move(o);
        t.ctx().sCountyName = "Marlow County";
        doc("000001");
        grantor("000001", "SMITH JOHN");
        grantee("000001", "JONES MARY");
        location("000001", {"ORR", "BAY", "001", "00001", "T040N", "R03W", "07", "NW4NW4", "P-1", "notes"});
        // A second location row, on lot 00002, for the same document.
        location("000001", {"ORR", "BAY", "001", "00002", "T040N", "R03W", "07", "NW4NW4", "P-2", "notes"}, 2);
        // The window is shown and events are processed so that the visibility checks in the tests
        // see its real state.
        w = run().forms.get<FrmFind2>();
        w->show();
        QApplication::processEvents();
    }
    template <class T> T* ctl(const char* name) { return w->findChild<T*>(QLatin1String(name)); }
    // The handler is called directly after the index changes, then the name is entered and
    // Command6 is clicked to run the search.
    void searchGrantor(const QString& name) {
        auto* types = ctl<QComboBox>("srchOpt1");
        types->setCurrentIndex(types->findText("Grantor"));
        w->srchOpt1_Click();
        ctl<QLineEdit>("StartName")->setText(name);
        ctl<QPushButton>("Command6")->click();
    }
};

}  // namespace

// Before any search, the print action must record no output at all.
TEST_F(PrintCommands, EachPrintOpensAFreshKeyedPreviewAndRestoresTheResults) {
    // Without a result list shown nothing happens.
    ctl<QAction>("MenuLocate2")->trigger();
    EXPECT_TRUE(out->calls.isEmpty());
    searchGrantor("SMITH");
    ASSERT_TRUE(ctl<FlexGrid>("GridLegal")->isVisible());
    const struct {
        const char* action;
        QString key, title, firstLine;
    } cases[] = {
        {"MenuLocate2", "rptLocatePrint", "Fee & Reception Edit Report", "Locate"},
        {"mnuTractFast", "rptTract14", "Tract Index Report", "Tract Index Report"},
        {"MenuLocate2", "rptLocatePrint", "Fee & Reception Edit Report", "Locate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        out->calls.clear();
        ctl<QAction>(c.action)->trigger();
        ASSERT_EQ(out->calls.size(), 1);
        EXPECT_EQ(out->calls[0].kind, RecordingOutput::Call::Kind::Preview);
        EXPECT_EQ(out->calls[0].key, c.key);
        EXPECT_EQ(out->calls[0].title, c.title);
        EXPECT_EQ(items(out->calls[0].pages.at(0), "Label1"), QStringList{c.firstLine});
        EXPECT_EQ(items(out->calls[0].pages.at(0), "name1"), QStringList({"SMITH JOHN"}));
        // After printing, the result grid is back, the criteria and wait frames are hidden, and
        // the cursor is no longer the wait cursor.
        EXPECT_TRUE(ctl<FlexGrid>("GridLegal")->isVisible());
        EXPECT_FALSE(ctl<QGroupBox>("frmFind")->isVisible());
        EXPECT_FALSE(ctl<QWidget>("frmWait")->isVisible());
        EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
    }
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
}

TEST_F(PrintCommands, ACopyThatFailsShowsItsErrorAndNoPreview) {
    searchGrantor("SMITH");
    // With the location table renamed, the tract copy's query fails.
    t.db().exec("ALTER TABLE location RENAME TO location_gone");
    // The search's own messages are cleared so that only the print's message is counted.
    t.dialogs().clear();
    ctl<QAction>("mnuTractFast")->trigger();
    EXPECT_TRUE(out->calls.isEmpty());
    ASSERT_EQ(t.dialogs().texts().size(), 1);
    // The single message must name the missing table, and no preview may be requested.
    EXPECT_TRUE(t.dialogs().texts()[0].contains("location")) << t.dialogs().texts()[0].toStdString();
    EXPECT_TRUE(ctl<FlexGrid>("GridLegal")->isVisible());
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
}

TEST_F(PrintCommands, TheSharedWorkTableIsNeitherReadNorWritten) {
    // Rows another workstation left in the work table never print, and
    // this printout leaves it as it was.
    t.db().exec("INSERT INTO temp (RNumber, grantor, sort) VALUES ('999999', 'ELSEWHERE', 1)");
    searchGrantor("SMITH");
    ctl<QAction>("MenuLocate2")->trigger();
    ctl<QAction>("mnuTractFast")->trigger();
    ASSERT_EQ(out->calls.size(), 2);
    for (const auto& call : out->calls) EXPECT_FALSE(allLines(call.pages).join('\n').contains("ELSEWHERE"));
    // group_concat still returns only ELSEWHERE, so the printouts neither added rows to the table
    // nor removed that row.
    EXPECT_EQ(t.db().scalar("SELECT group_concat(grantor) FROM temp").toString(), "ELSEWHERE");
}

TEST_F(Printouts, BothPrintoutsAsPdfFiles) {
    doc("000001");
    // These notes must appear in the result-list PDF, which takes its notes from the document.
    t.db().exec("UPDATE document SET Notes = 'ROAD EASEMENT' WHERE RNumber = '000001'");
    const locate::GridText grid = {kHeadings17, line("000001", "SMITH JOHN"), line("000001", "SMITH JOHN",
                                                                                   "ORR|BAY|001|00002|T040N|R03W|07")};
    QTemporaryDir dir;
    report::ReportOutput output;
    const QString locatePdf = dir.filePath("locate.pdf"), tractPdf = dir.filePath("tract.pdf");
    ASSERT_TRUE(output.exportPdf(locatePages(grid, heading("Grantor", 2)), locatePdf));
    ASSERT_TRUE(output.exportPdf(tractPages(grid, heading("Grantor", 2)), tractPdf));
    const QString locateText = pdfText(locatePdf), tractText = pdfText(tractPdf);
    for (const char* text : {"Locate", "Records Found", "SMITH JOHN", "ROAD EASEMENT", "00002", "Marlow County"})
        EXPECT_TRUE(locateText.contains(text)) << text << "\n" << locateText.toStdString();
    for (const char* text : {"Tract Index Report", "Relates From", "SMITH JOHN", "00002", "Marlow County"})
        EXPECT_TRUE(tractText.contains(text)) << text << "\n" << tractText.toStdString();
    // At 72 points per inch, 792 x 612 is an 11 x 8.5 inch Letter landscape page, and 1008 x 612
    // is a 14 x 8.5 inch Legal landscape page.
    EXPECT_TRUE(pdfInfo(locatePdf).contains("792 x 612 pts")) << pdfInfo(locatePdf).toStdString();
    EXPECT_TRUE(pdfInfo(tractPdf).contains("1008 x 612 pts")) << pdfInfo(tractPdf).toStdString();
}

TEST_F(PrintCommands, TheTractIndexPrintsFromItsPreviewOnACupsQueue) {
    // The test is skipped, with its reason, when no CUPS queue named FEE is set up.
    if (const QString why = CupsQueueMissing("FEE"); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    // A real report output and the system printer list replace the recording ones, so the print
    // goes to CUPS.
    t.ctx().reportOutput = std::make_unique<report::ReportOutput>();
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    // The newest job id is noted first, so the wait below looks only for a job started after it.
    const int before = LatestCupsJob("FEE");
    searchGrantor("SMITH");
    ctl<QAction>("mnuTractFast")->trigger();
    report::PreviewWindow* preview = ReportOut().openPreview("rptTract14");
    ASSERT_TRUE(preview);
    // The print dialog's answer is set before the click, so the dialog picks the FEE queue.
    t.dialogs().answerPrintOn("FEE");
    preview->findChild<QPushButton*>("cmdPrint")->click();
    EXPECT_TRUE(WaitForCompletedCupsJob("FEE", before));
}
