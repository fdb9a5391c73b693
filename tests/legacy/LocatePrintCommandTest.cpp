// The Locate window's older print command on a small county, its boxes read
// from the live window: every search type's rows and messages, the count
// and its question, dates that are none, refused queries, and what the
// window shows afterwards.
#include <QPointer>

#include "LocatePrintFixture.h"
#include "core/ReportRun.h"
#include "legacy/rptLocate.h"
#include "platform/report/PreviewWindow.h"

namespace orv::legacy {
namespace {

using LocatePrintOutcome = LocatePrintRun::Outcome;

class PrintCommand : public LocatePrintFixture {
protected:
    PrintCommand() {
        Transaction tx(t.db());
        doc("000100", "WD", "2005-01-10", "12", "0005");
        grantor("000100", "SMITH JOHN", 1);
        grantor("000100", "SMITHSON AL", 2);
        grantee("000100", "O'NEIL MARY");
        location("000100", {"ORR", "BAY", "001", "00001", "T040N", "R03W", "07", "NW4NW4", "P-1", "the north lot"});
        doc("000101", "MTG", "2005-02-15", "12A", "0001");
        grantor("000101", "SMYTH");
        grantee("000101", "SMITH JOHN");
        location("000101", {"ORR", "BAY", "001", "00002", "T040N", "R03W", "07", "N2NW4", "P-2", ""}, 2);
        location("000101", {"ORR", "BAY", "001", "ALL", "T040N", "R03W", "08", "ALL", "P-2", ""}, 3);
        doc("000102", "WD", "2005-03-20", "13", "0010");
        grantor("000102", "JONES");
        // A location row without its document, and rows of a document still
        // being typed on a workstation (under its entry key).
        location("000999", {"ORR", "COVE", "002", "00001", "T040N", "R03W", "09", "SE4SE4", "P-9", ""});
        t.db().exec("INSERT INTO grantor (RNumber, Name, Kind, Type, Sort) VALUES ('~PC1-3j-ab12', 'SMITH KEYED', "
                    "'GRANTOR', 'WD', 1)");
        t.db().exec("INSERT INTO grantee (RNumber, Name, Kind, Type, Sort) VALUES ('~PC1-3j-ab12', 'SMITH KEYED', "
                    "'GRANTEE', 'WD', 1)");
        location("~PC1-3j-ab12", {"ORR", "BAY", "001", "00001", "T040N", "R03W", "07", "NW4NW4", "P-1", ""});
        tx.commit();
    }
};

TEST_F(PrintCommand, EachSearchTypeListsItsDocumentsOrSaysWhatIsMissing) {
    struct Case {
        const char* type;
        QList<std::pair<const char*, QString>> boxes;
        LocatePrintOutcome outcome;
        QStringList documents;   // the printout's document numbers, in order
        QString message;
        QString focus;
    };
    const Case cases[] = {
        // Names from the typed name up to it followed by "Z"; no keyed row.
        {"Grantor", {{"StartName", "SMITH"}}, LocatePrintOutcome::Previewed, {"000100", "000100"}, "", ""},
        {"Grantor", {}, LocatePrintOutcome::Required, {}, "Please Enter a Starting Name!", "StartName"},
        {"Grantee", {{"GranteeStart", "O'NEIL"}}, LocatePrintOutcome::Previewed, {"000100"}, "", ""},
        {"Grantee", {}, LocatePrintOutcome::Required, {}, "Please Enter a Starting Name!", "GranteeStart"},
        // A document type reads the documents whatever the name boxes hold.
        {"Document Number", {{"StartDoc", "000101"}, {"StartName", "SMITH"}}, LocatePrintOutcome::Previewed, {"000101", "000102"}, "", ""},
        {"Document Number", {}, LocatePrintOutcome::Required, {}, "Please Enter a search criteria!", ""},
        {"Record Date", {{"StartDate", "02/01/2005"}, {"EndDate", "03/20/2005"}}, LocatePrintOutcome::Previewed, {"000101", "000102"}, "", ""},
        {"Record Date", {{"StartDate", "13/45/2005"}}, LocatePrintOutcome::Failed, {}, "The start date \"13/45/2005\" is not a date.", ""},
        {"Book/Page", {{"Book", "12*"}}, LocatePrintOutcome::Previewed, {"000100", "000101"}, "", ""},
        {"Book/Page", {{"Book", "12"}, {"Page", "0005"}}, LocatePrintOutcome::Previewed, {"000100"}, "", ""},
        {"Book/Page", {{"Page", "0006"}}, LocatePrintOutcome::Previewed, {"000102"}, "", ""},
        {"Book/Page", {{"Book", "12A"}, {"Page", "0002"}}, LocatePrintOutcome::NoRecords, {}, "Whoops! No Records found for this Search", ""},
        // Both party tables by name and kind, grantors first.
        {"Name", {{"StartName", "SMITH"}}, LocatePrintOutcome::Previewed, {"000100", "000101", "000100"}, "", ""},
        {"Name", {{"StartName", "SMITH"}, {"GranteeStart", "O'NEIL"}}, LocatePrintOutcome::Previewed, {"000100", "000100", "000100"}, "", ""},
        {"Name", {}, LocatePrintOutcome::Required, {}, "Please Enter a Starting Name!", "StartName"},
        // Location rows with each grantor of their document; an orphan row once.
        {"Twp Rge", {{"twp", "T040N"}}, LocatePrintOutcome::Previewed, {"000100", "000100", "000101", "000101", "000999"}, "", ""},
        {"Twp Rge", {{"twp", "T040N"}, {"sec", "07"}, {"lot", "00002"}}, LocatePrintOutcome::Previewed, {"000101"}, "", ""},
        {"Twp Rge", {{"twp", "T040N"}, {"StartName", "SMY"}}, LocatePrintOutcome::Previewed, {"000101", "000101"}, "", ""},
        {"Twp Rge", {}, LocatePrintOutcome::Required, {}, "Please Enter a Starting Twp!", "twp"},
        // Lots compare as text; a whole block passes both bounds of a city.
        {"City", {{"Text1", "ORR"}}, LocatePrintOutcome::Previewed, {"000100", "000101", "000101", "000999"}, "", ""},
        {"City", {{"Text1", "ORR"}, {"lot", "00002"}, {"LotEnd", "00002"}}, LocatePrintOutcome::Previewed, {"000101", "000101"}, "", ""},
        {"City", {{"Text1", "ORR"}, {"DBList2", "WD"}}, LocatePrintOutcome::Previewed, {"000100"}, "", ""},
        {"City", {}, LocatePrintOutcome::Required, {}, "Please Enter a Starting City!", "Text1"},
        {"Tract/Pin", {{"Tract", "P-1"}}, LocatePrintOutcome::Previewed, {"000100", "000100"}, "", ""},
        {"Tract/Pin", {{"Tract", "P-"}}, LocatePrintOutcome::Previewed, {}, "", ""},   // a pin is matched whole; the printout is empty
        {"Tract/Pin", {}, LocatePrintOutcome::Required, {}, "Please Enter a Starting Tract/Pin!", "Tract"},
        {"", {}, LocatePrintOutcome::NoSearchType, {}, "Please select a Search Type!", "srchOpt1"},
    };
    for (const Case& c : cases) {
        pick(c.type);
        for (const auto& [name, text] : c.boxes) set(name, text);
        SCOPED_TRACE(QString("%1 %2").arg(c.type, c.boxes.isEmpty() ? QString() : c.boxes.first().second).toStdString());
        previews.clear();
        const LocatePrintRun r = print();
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message ? r.message->text : QString(), c.message);
        if (r.message) {
            EXPECT_EQ(r.message->icon, MsgIcon::Exclamation);
            EXPECT_EQ(r.message->title, "");
        }
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(numbers(r.pages), c.documents);
        EXPECT_EQ(previews.size(), c.outcome == LocatePrintOutcome::Previewed ? 1 : 0);
        EXPECT_EQ(pointer.value(pointer.size() - 1, true), false);   // the pointer is back at every end
        EXPECT_TRUE(asked.isEmpty());
        ctl<QCheckBox>("CheckSelct")->setChecked(true);
    }
}

TEST_F(PrintCommand, WhatTheWindowShowsAfterARun) {
    // No type: told, the check box cleared, then the run's start steps all the same.
    view.nextVisible = false;
    view.rec2 = "7";
    LocatePrintRun r = print();
    EXPECT_FALSE(r.view.checkSelct);
    EXPECT_TRUE(r.view.nextVisible);
    EXPECT_EQ(r.view.nextColor, QColor(0, 0xC0, 0));
    EXPECT_EQ(r.view.rec1, "1");
    EXPECT_EQ(r.view.rec2, "0");
    EXPECT_FALSE(r.waitShown);
    EXPECT_EQ(pointer, (QList<bool>{true, false}));

    // A missing township: the criteria frame shows, the related grid hides.
    view.locate.frameVisible = false;
    view.locate.grid.visible = true;
    pick("Twp Rge");
    r = print();
    EXPECT_TRUE(r.view.locate.frameVisible);
    EXPECT_FALSE(r.view.locate.grid.visible);
    EXPECT_FALSE(r.view.checkSelct);   // cleared until the clerk ticks it again

    // The township rows go into the window's data control and its grid; a
    // page size above their count hides the paging controls; no count is
    // printed beside "Records Found".
    set("twp", "T040N");
    set("NextRecs", "6");
    r = print();
    ASSERT_EQ(r.outcome, LocatePrintOutcome::Previewed);
    const ResultGrid& g = r.view.locate.grid;
    EXPECT_EQ(g.fields(), (QStringList{"RNumber", "GRANTOR", "RecDATE", "BOOK", "PAGE", "TYPE", "CITY", "SUBDIVISION",
                                       "BLOCK", "LOT", "TRACT", "twp", "rge", "sec", "legal", "legallong"}));
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.value(0, "RecDATE"), "01/10/2005");
    EXPECT_FALSE(r.view.nextVisible);
    EXPECT_EQ(texts(r.pages, "rcnt"), QStringList{""});
    // Book and page print from the township rows' BOOK and PAGE.
    EXPECT_EQ(texts(r.pages, "txtRBook").first(), "12");
    EXPECT_EQ(texts(r.pages, "txtRPage").first(), "0005");
    set("NextRecs", "5");
    EXPECT_TRUE(print().view.nextVisible);

    // The City search leaves its end date for later searches.
    pick("City");
    set("Text1", "ORR");
    set("EndDate", "12/31/2005");
    r = print();
    EXPECT_EQ(r.endDate, QString("12/31/2005"));
    EXPECT_EQ(texts(r.pages, "rcnt"), QStringList{"3"});   // a date leaves out the row without its document
    EXPECT_TRUE(r.waitShown);
}

// More than 1000 rows asks first: 1000 do not; No ends without a printout,
// before or after the wait frame came up as the type has it.
TEST_F(PrintCommand, LargeResultsAskFirst) {
    {
        Transaction tx(t.db());
        for (int i = 0; i < 1001; ++i) {
            const QString number = QString("7%1").arg(i, 5, 10, QChar('0'));
            t.db().exec("INSERT INTO document (RNumber, Type, RecDate) VALUES (?, 'WD', '2006-01-02')", {number});
            t.db().exec("INSERT INTO grantor (RNumber, Name, Kind, Type, Sort) VALUES (?, ?, 'GRANTOR', 'WD', 1)",
                        {number, QString("BULK %1").arg(i, 5, 10, QChar('0'))});
        }
        tx.commit();
    }
    pick("Document Number");
    set("StartDoc", "700001");   // 1000 documents
    LocatePrintRun r = print();
    EXPECT_EQ(r.outcome, LocatePrintOutcome::Previewed);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(texts(r.pages, "rcnt").first(), "1000");

    set("StartDoc", "700000");
    answers = {false};
    r = print();
    EXPECT_EQ(r.outcome, LocatePrintOutcome::Declined);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, "There are  1001 found, do you want to continue");
    EXPECT_EQ(asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked[0].icon, MsgIcon::None);
    EXPECT_EQ(asked[0].title, "Orvandel");
    EXPECT_FALSE(r.message);
    EXPECT_FALSE(r.waitShown);
    EXPECT_FALSE(r.earlierClosed);
    EXPECT_TRUE(r.pages.isEmpty());

    answers = {true};
    r = print();
    EXPECT_EQ(r.outcome, LocatePrintOutcome::Previewed);
    EXPECT_EQ(numbers(r.pages).size(), 1001);

    // The Name search shows its wait frame before it counts.
    pick("Name");
    set("StartName", "BULK");
    answers = {false};
    r = print();
    EXPECT_EQ(r.outcome, LocatePrintOutcome::Declined);
    EXPECT_EQ(asked.last().text, "There are  1001 found, do you want to continue");
    EXPECT_TRUE(r.waitShown);
    EXPECT_TRUE(r.earlierClosed);
}

TEST_F(PrintCommand, ARefusedQueryIsToldAsAFailureNotAsNoRecords) {
    t.db().exec("ALTER TABLE grantee RENAME TO grantee_gone");
    pick("Grantee");
    set("GranteeStart", "SMITH");
    LocatePrintRun r = print();
    EXPECT_EQ(r.outcome, LocatePrintOutcome::Failed);
    ASSERT_TRUE(r.message);
    EXPECT_TRUE(r.message->text.contains("grantee")) << r.message->text.toStdString();
    EXPECT_NE(r.message->text, "Whoops! No Records found for this Search");
    EXPECT_TRUE(previews.isEmpty());

    // A look-up of the printout that fails ends it too: no preview of part of it.
    pick("Grantor");
    set("StartName", "SMITH");
    r = print();
    EXPECT_EQ(r.outcome, LocatePrintOutcome::Failed);
    EXPECT_TRUE(r.message->text.contains("grantee")) << r.message->text.toStdString();
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_TRUE(r.pages.isEmpty());

    // A Tract/Pin query the database refuses is told before any printout.
    t.db().exec("ALTER TABLE grantee_gone RENAME TO grantee");
    t.db().exec("ALTER TABLE location RENAME TO location_gone");
    pick("Tract/Pin");
    set("Tract", "P-1");
    r = print();
    EXPECT_EQ(r.outcome, LocatePrintOutcome::Failed);
    EXPECT_TRUE(previews.isEmpty());
}

// Grantee1 is no item of the type list: the type comes as an argument.
TEST_F(PrintCommand, Grantee1ListsGranteeRowsOfANameRange) {
    LocatePrintInput in = input();
    in.searchType = "Grantee1";
    in.boxes.granteeStart = "SMITH";
    const LocatePrintRun r = print(in);
    ASSERT_EQ(r.outcome, LocatePrintOutcome::Previewed);
    EXPECT_EQ(numbers(r.pages), QStringList{"000101"});
    EXPECT_EQ(texts(r.pages, "rcnt"), QStringList{"1"});
    EXPECT_EQ(r.view.locate.grid.foreColor, QColor(0, 0, 128));
    EXPECT_EQ(r.view.locate.grid.fixedRows, 1);

    in.boxes.granteeStart.clear();
    const LocatePrintRun none = print(in);
    EXPECT_EQ(none.outcome, LocatePrintOutcome::Required);
    EXPECT_EQ(none.focus, "GranteeStart");
    EXPECT_TRUE(none.view.locate.frameVisible);
}

TEST_F(PrintCommand, EachPrintoutIsFreshAndTheEarlierOneCloses) {
    pick("Grantor");
    set("StartName", "SMITH");
    const LocatePrintRun first = print();
    const LocatePrintRun second = print();
    EXPECT_EQ(closedEarlier, 2);
    EXPECT_EQ(numbers(second.pages), numbers(first.pages));
    // A City search that finds nothing has closed the earlier one all the same.
    pick("City");
    set("Text1", "NOWHERE");
    const LocatePrintRun none = print();
    EXPECT_EQ(none.outcome, LocatePrintOutcome::NoRecords);
    EXPECT_TRUE(none.earlierClosed);
    EXPECT_EQ(closedEarlier, 3);
}

// Through the run's own preview: the printout in its keyed window, which
// the next printout replaces.
TEST_F(PrintCommand, ThePrintoutShowsInItsKeyedPreview) {
    const LocatePrintServices run = LocatePrintServices::ofRun(w);
    pick("Grantor");
    set("StartName", "SMITH");
    ASSERT_EQ(PrintLocateReport(t.db(), input(), view, run).outcome, LocatePrintOutcome::Previewed);
    QPointer<report::PreviewWindow> first = ReportOut().openPreview(kLocatePreviewKey);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), "Fee & Reception Edit Report");
    EXPECT_EQ(numbers(first->pages()), (QStringList{"000100", "000100"}));   // SMITH JOHN, SMITHSON AL
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);   // the wait pointer is off again

    set("StartName", "SMY");
    ASSERT_EQ(PrintLocateReport(t.db(), input(), view, run).outcome, LocatePrintOutcome::Previewed);
    QApplication::processEvents();
    EXPECT_FALSE(first && first->isVisible());
    ASSERT_TRUE(ReportOut().openPreview(kLocatePreviewKey));
    EXPECT_EQ(numbers(ReportOut().openPreview(kLocatePreviewKey)->pages()), QStringList{"000101"});
}

}  // namespace
}  // namespace orv::legacy
