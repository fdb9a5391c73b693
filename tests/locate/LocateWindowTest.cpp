// The Locate window's Locate and Next commands, driven offscreen through its
// controls: messages and questions, the grid, the counters and the paging
// controls.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "LocateFixture.h"
#include "locate/FlexGrid.h"
#include "locate/FrmFind2.h"

using namespace orv;
using namespace orv::test;

namespace {

// Fixture that sets the run's user, makes t.dialogs() lenient and opens FrmFind2 shown and active,
// so each test clicks the form's real controls and reads back the grid, the labels and the dialogs
// that t.dialogs() recorded.
class LocateWindow : public LocateFixture {
protected:
    // The form under test, taken from run().forms once the user is set; every helper below reaches
    // its controls through it.
    FrmFind2* w = nullptr;

    LocateWindow() {
        run().sUserName = QStringLiteral("clerk");
        t.dialogs().setLenient(true);
        w = run().forms.get<FrmFind2>();
        w->show();
        w->activateWindow();
        // Lets the queued show and activation events be handled, so the tests' visibility checks
        // see the form as shown.
        QApplication::processEvents();
    }

    // Finds a child by object name; a missing one is recorded as a test failure and null is
    // returned, so the test goes on and reports every missing name.
    template <class T> T* ctl(const char* name) {
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c) ADD_FAILURE() << "no control " << name;
        return c;
    }
    FlexGrid* grid() { return ctl<FlexGrid>("GridLegal"); }
    QString label(const char* name) { return ctl<QLabel>(name)->text(); }
    // NextRec and NextRecs must appear and vanish together; a mismatch is recorded as a failure,
    // and the button's visibility is what is returned.
    bool nextShown() {
        const bool button = ctl<QPushButton>("NextRec")->isVisible();
        EXPECT_EQ(ctl<QLineEdit>("NextRecs")->isVisible(), button);
        return button;
    }
    // Selects by visible text; findText gives -1 for a text not in the list, and
    // setCurrentIndex(-1) leaves no type selected.
    void setType(const QString& type) { ctl<QComboBox>("srchOpt1")->setCurrentIndex(ctl<QComboBox>("srchOpt1")->findText(type)); }
    // A line edit of that name is tried first; any other name must be a combo box, whose current
    // text is set instead.
    void set(const char* box, const QString& text) {
        if (auto* e = w->findChild<QLineEdit*>(QLatin1String(box))) e->setText(text);
        else ctl<QComboBox>(box)->setCurrentText(text);
    }
    void locate() {
        // Earlier dialogs are dropped so that messages() holds only what this search shows.
        t.dialogs().clear();
        ctl<QPushButton>("Command6")->click();
        EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);   // the pointer is back at every end
    }
    void next() {
        // Recorded dialogs are not cleared here, so messages() after next() also holds those of
        // the last locate().
        ctl<QPushButton>("NextRec")->click();
        EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
    }
    QStringList messages() { return t.dialogs().texts(); }

    // `n` documents, each with one grantor named `prefix` and a number.
    void bulk(const QString& prefix, int n, int first = 0) {
        // All rows of the batch go in one transaction committed at the end; an exception before
        // commit() leaves none of them.
        Transaction tx(t.db());
        for (int i = first; i < first + n; ++i) {
            // The document number is the prefix's first letter and i padded to six digits: "SMITH"
            // with i = 42 gives "S000042" and the grantor "SMITH 00042". Prefixes that share a
            // letter need ranges of i that do not overlap, as SMITH from 0 and SMYTH from 1000.
            const QString number = prefix.left(1) + QStringLiteral("%1").arg(i, 6, 10, QChar('0'));
            doc(number);
            grantor(number, QStringLiteral("%1 %2").arg(prefix).arg(i, 5, 10, QChar('0')));
            // Each i that is a multiple of three gets NW4NW4 and the others SE4SE4: of i = 0 to
            // 199, the 67 rows 0, 3, ..., 198 are NW4NW4, the count the Legal test expects.
            location(number, {"CITY", "", "", "", "400N", "", "", i % 3 ? "SE4SE4" : "NW4NW4", "", ""});
        }
        tx.commit();
    }
    void searchGrantor(const QString& name) {
        setType("Grantor");
        set("StartName", name);
        locate();
    }
};

}  // namespace

// Checks that each control and menu action is found under its object name, and the state the form
// opens in: no search type chosen among ten, CheckSelct checked, a page size of 200, and the grid
// and the end-range controls hidden.
TEST_F(LocateWindow, EveryControlIsThereUnderItsName) {
    for (const char* name :
         {"frmFind", "CheckSelct", "Command16", "srchOpt1", "Command6", "StartName", "GranteeStart", "StartDoc", "EndDoc",
          "StartDate", "EndDate", "Book", "Page", "DBList2", "command2", "Text1", "command1", "Text2", "Command7", "block",
          "lot", "LotEnd", "twp", "rge", "sec", "TextLegal", "Tract", "lblPin", "FrameSection", "frmWait", "progBar",
          "Check1", "GrantorEnd", "GranteeEnd", "BooKEnd", "PageEnd", "GridLegal", "DbGridGrantor", "lblRec1", "lblRec2",
          "lblRecCnt", "Label8", "NextRec", "NextRecs", "lblCity", "lblSubDiv", "lblBlock", "lblLot", "lblLotEnd", "lblTwp",
          "lblRge", "lblSec", "lblLegal"})
        EXPECT_NE(w->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    for (const char* name : {"MenuExit", "MenuLocate2", "mnuTractFast", "MenuSelect", "Return"})
        EXPECT_NE(w->findChild<QAction*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(w->windowTitle(), "Orvandel Locate");
    EXPECT_EQ(ctl<QComboBox>("srchOpt1")->count(), 10);
    EXPECT_EQ(ctl<QComboBox>("srchOpt1")->currentText(), "");
    EXPECT_TRUE(ctl<QCheckBox>("CheckSelct")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>("NextRecs")->text(), "200");
    EXPECT_FALSE(grid()->isVisible());
    for (const char* hidden : {"Check1", "GrantorEnd", "GranteeEnd", "BooKEnd", "PageEnd", "lblRec1", "FrameSection"})
        EXPECT_FALSE(ctl<QWidget>(hidden)->isVisible()) << hidden;
}

TEST_F(LocateWindow, WithoutASearchTypeNothingRuns) {
    bulk("SMITH", 3);
    // Next is hidden and the counter set to 7 beforehand, so the refused search can be seen to
    // show Next and reset lblRec2.
    ctl<QPushButton>("NextRec")->hide();
    ctl<QLabel>("lblRec2")->setText("7");
    locate();
    // Exactly one message: no question is asked and no search runs.
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    const Message m = t.dialogs().messages().first();
    EXPECT_EQ(m.text, "Please select a Search Type!");
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    EXPECT_EQ(m.title, "");
    EXPECT_FALSE(ctl<QCheckBox>("CheckSelct")->isChecked());
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(label("lblRec2"), "0");
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_EQ(w->openResult(), nullptr);
}

TEST_F(LocateWindow, NoHitsLargeResultsAndTheirWording) {
    // 1001 SMITH hits and 1000 JONES hits: the count question comes above 1000 hits and not at
    // exactly 1000.
    bulk("SMITH", 1001);
    bulk("JONES", 1000, 5000);
    struct Case {
        const char* name;
        const char* type;
        const char* startName;
        const char* grantee;
        QStringList messages;
        std::optional<MsgResult> answer;
        int rows;   // grid rows, the caption row included; -1 untouched
    };
    // The answer to a question decides whether the grid is filled: 201 rows are the caption row
    // plus the 200 hits of the default page. The two spaces before each count belong to the
    // expected texts.
    const Case cases[] = {
        {"none", "Grantor", "NOBODY", "", {"Whoops! No Records found for this Search"}, {}, -1},
        {"1000 asks nothing", "Grantor", "JONES", "", {}, {}, 201},
        {"1001 asks, No", "Grantor", "SMITH", "", {"There are  1001 records found for this search, continue?"},
         MsgResult::No, -1},
        {"1001 asks, Yes", "Grantor", "SMITH", "", {"There are  1001 records found for this search, continue?"},
         MsgResult::Yes, 201},
        {"a possible match", "Record Date", "SMITH", "X",
         {"There are  1001 records to search for a possible match, continue?"}, MsgResult::No, -1},
        {"Name", "Name", "SMITH", "", {"There are  1001 found, do you want to continue"}, MsgResult::No, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A grid from an earlier search.
        grid()->setCols(3);
        grid()->setRows(0);
        grid()->addItem("\tEARLIER\tROW");
        setType(c.type);
        set("StartName", c.startName);
        set("GranteeStart", c.grantee);
        t.dialogs().clear();
        if (c.answer) t.dialogs().answer(*c.answer);
        // Clicked directly rather than through locate(), which would call clear() again after the
        // answer has been queued.
        ctl<QPushButton>("Command6")->click();
        EXPECT_EQ(messages(), c.messages);
        if (!c.messages.isEmpty()) {
            const Message m = t.dialogs().messages().first();
            // A question carries the title Orvandel, no icon and Yes/No buttons; a notice has no
            // title, an exclamation icon and one OK button.
            const bool question = c.answer.has_value();
            EXPECT_EQ(m.title, question ? "Orvandel" : "");
            EXPECT_EQ(m.icon, question ? MsgIcon::None : MsgIcon::Exclamation);
            EXPECT_EQ(m.buttons, question ? MsgButtons::YesNo : MsgButtons::OK);
        }
        // -1: the earlier row must still be there and no result may be left open.
        if (c.rows < 0) {
            EXPECT_EQ(grid()->rows(), 1);
            EXPECT_EQ(grid()->textMatrix(0, 1), "EARLIER");
            EXPECT_EQ(w->openResult(), nullptr);
        } else {
            EXPECT_EQ(grid()->rows(), c.rows);
        }
        EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
    }
}

TEST_F(LocateWindow, PageSizeAndThePagingControls) {
    bulk("SMITH", 200);
    // SMYTH starts at 1000 so its document numbers, which also begin with S, do not meet SMITH's.
    bulk("SMYTH", 150, 1000);
    struct Case {
        const char* name;
        const char* pageSize;
        bool nextShown;
        int rows;
        const char* lblRec2;
    };
    // The page size is read from NextRecs: "abc" reads as 0, giving only the caption row, and
    // "10.5" as 10, giving 11 rows. Next stays unless fewer hits than a page came back.
    const Case cases[] = {
        {"SMITH", "200", true, 201, "200"},    // as many hits as the page: Next stays
        {"SMYTH", "200", false, 151, "150"},   // fewer: Next goes
        {"SMITH", "abc", true, 1, "0"},   // page size 0: no row, and Next stays
        {"SMITH", "10.5", true, 11, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.pageSize);
        ctl<QLineEdit>("NextRecs")->setText(c.pageSize);
        searchGrantor(c.name);
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(nextShown(), c.nextShown);
        EXPECT_EQ(grid()->rows(), c.rows);
        EXPECT_EQ(label("lblRec2"), c.lblRec2);
        // lblRecCnt holds the search's total hits, whatever the page size.
        EXPECT_EQ(label("lblRecCnt"), c.name == QString("SMITH") ? "200" : "150");
        EXPECT_TRUE(grid()->isVisible());
        // A filled grid replaces the criteria frame, with its caption row fixed and column 2
        // captioned GRANTOR.
        EXPECT_FALSE(ctl<QGroupBox>("frmFind")->isVisible());
        EXPECT_EQ(grid()->fixedRows(), 1);
        EXPECT_EQ(grid()->textMatrix(0, 2), "GRANTOR");
    }
    // Next at the exact end: no row, the controls go, the counter stays.
    ctl<QLineEdit>("NextRecs")->setText("200");
    searchGrantor("SMITH");
    // The first page took all 200 hits, so Next finds none: it adds no row and hides the paging
    // controls, while lblRec1 moves to 201 and lblRec2 stays at 200.
    next();
    EXPECT_EQ(grid()->rows(), 201);
    EXPECT_FALSE(nextShown());
    EXPECT_EQ(label("lblRec1"), "201");
    EXPECT_EQ(label("lblRec2"), "200");
}

TEST_F(LocateWindow, NextAppendsPagesUntilTheEnd) {
    bulk("PAGER", 450);
    searchGrantor("PAGER");
    struct Step {
        int rows;
        const char* lblRec1;
        const char* lblRec2;
        bool nextShown;
    };
    // Each Next appends up to 200 rows; lblRec1 and lblRec2 show the first and last hit so far: 1
    // to 200, then 201 to 400, then 401 to 450, when the controls go.
    const Step steps[] = {{201, "1", "200", true}, {401, "201", "400", true}, {451, "401", "450", false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i == 1) setType("City");   // the open result keeps its own type and layout
        if (i > 0) next();
        EXPECT_EQ(grid()->rows(), steps[i].rows);
        EXPECT_EQ(label("lblRec1"), steps[i].lblRec1);
        EXPECT_EQ(label("lblRec2"), steps[i].lblRec2);
        EXPECT_EQ(label("lblRecCnt"), "450");
        EXPECT_EQ(nextShown(), steps[i].nextShown);
    }
    EXPECT_EQ(grid()->cols(), 17);
    // Row 450 holds the last hit, i = 449, because row 0 is the caption; column 8 holds the city
    // that bulk() wrote.
    EXPECT_EQ(grid()->textMatrix(450, 2), "PAGER 00449");
    EXPECT_EQ(grid()->textMatrix(450, 8), "CITY");
    // Next merges the location columns too, for the rows it appends.
    EXPECT_TRUE(grid()->mergeCol(15));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LocateWindow, FilteredLegalPagesCountWhatTheyShow) {
    bulk("LEGAL", 450);
    setType("Legal");
    set("twp", "400N");
    set("TextLegal", "NW4NW4");
    locate();
    EXPECT_EQ(grid()->rows(), 1 + 67);   // every third of the first 200 hits
    // lblRec2 counts the rows shown, not the hits read; lblRecCnt stays empty on this first page
    // and is filled only after Next.
    EXPECT_EQ(label("lblRec2"), "67");
    EXPECT_EQ(label("lblRecCnt"), "");
    EXPECT_TRUE(nextShown());
    // The filter belongs to the result: clearing the box changes nothing.
    set("TextLegal", "");
    next();
    // The second page reads i = 200 to 399, where the multiples of three run from 201 to 399, 67
    // of them: 67 + 67 = 134.
    EXPECT_EQ(label("lblRec2"), "134");
    EXPECT_EQ(label("lblRecCnt"), "450");
    next();
    // The last page reads i = 400 to 449, with 16 multiples of three from 402 to 447: 134 + 16 =
    // 150, and Next goes.
    EXPECT_EQ(label("lblRec2"), "150");
    EXPECT_FALSE(nextShown());

    // A City search's later pages are not filtered by a Legal box left filled.
    setType("City");
    set("Text1", "CITY");
    set("TextLegal", "NW4NW4");
    locate();
    next();
    // The City result keeps every row of both pages, 1 + 400, in its own 18 columns.
    EXPECT_EQ(grid()->rows(), 401);
    EXPECT_EQ(grid()->cols(), 18);
}

TEST_F(LocateWindow, ADateThatIsNoDateOrARefusedQueryLeavesTheEarlierGrid) {
    bulk("SMITH", 5);
    searchGrantor("SMITH");
    ASSERT_EQ(grid()->rows(), 6);
    setType("Record Date");
    set("StartName", "");
    set("StartDate", "13/45/2005");
    // "13/45/2005" is no valid date, so the search ends with the no-records notice; the earlier
    // grid and lblRecCnt stay, lblRec2 is reset and no result is left open.
    locate();
    EXPECT_EQ(messages(), QStringList{"Whoops! No Records found for this Search"});
    EXPECT_EQ(grid()->rows(), 6);
    EXPECT_EQ(grid()->textMatrix(1, 2), "SMITH 00000");
    EXPECT_EQ(label("lblRecCnt"), "5");
    EXPECT_EQ(label("lblRec2"), "0");
    EXPECT_EQ(w->openResult(), nullptr);
    next();   // nothing open: nothing appended
    EXPECT_EQ(grid()->rows(), 6);

    set("StartDate", "");
    // A result is opened again, so the failing query below can be seen to leave its grid.
    searchGrantor("SMITH");
    // With the grantor table renamed the next query fails; it shows the same notice as an empty
    // search and keeps the grid.
    t.db().exec("ALTER TABLE grantor RENAME TO grantor_gone");
    set("StartName", "SMITH 00003");
    locate();
    EXPECT_EQ(messages(), QStringList{"Whoops! No Records found for this Search"});
    EXPECT_EQ(grid()->rows(), 6);
}

TEST_F(LocateWindow, CitySearchKeepsItsEndDate) {
    bulk("CITY", 3);
    run().sEndDate = "01/01/1999";
    setType("City");
    locate();   // no city: refused, the end date untouched
    EXPECT_EQ(messages(), QStringList{"Please Enter a Starting City!"});
    EXPECT_EQ(run().sEndDate, "01/01/1999");
    // The refusal puts the focus in Text1, the box that was left empty.
    EXPECT_EQ(QApplication::focusWidget(), ctl<QWidget>("Text1"));
    set("Text1", "CITY");
    set("EndDate", "12/31/2005");
    locate();
    // The EndDate box is copied into run().sEndDate on each accepted City search, an empty box
    // included.
    EXPECT_EQ(run().sEndDate, "12/31/2005");
    EXPECT_EQ(grid()->rows(), 4);
    set("EndDate", "");
    locate();
    EXPECT_EQ(run().sEndDate, "");
}

TEST_F(LocateWindow, SelectBringsTheCriteriaBack) {
    bulk("SMITH", 2);
    searchGrantor("SMITH");
    // MenuSelect hides the grid and shows the criteria frame again, with the typed name still in
    // StartName.
    w->findChild<QAction*>("MenuSelect")->trigger();
    EXPECT_TRUE(ctl<QGroupBox>("frmFind")->isVisible());
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_EQ(ctl<QLineEdit>("StartName")->text(), "SMITH");
}
