// The township/range/section builder: the texts of each setting, the order
// of the rows, refusals before anything is added, one transaction per build.
#include <QLineEdit>
#include <QPushButton>

#include "admin/TRS.h"
#include "admin/TrsBuilder.h"
#include "core/RunContext.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

// Each test starts from an empty TRS table, and any dialog the code shows without an answer queued
// fails the test instead of waiting for it.
class TrsTable : public ::testing::Test {
protected:
    TestRun t;
    TrsTable() {
        t.db().exec("DELETE FROM TRS");
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }
    // Reads the table back as "Twp Rge Sec" texts joined by ", " in rowid order, so an expected
    // string checks both the values and the order the rows were added; the tests expect an empty
    // table to read as "".
    QString rows() {
        return sqlText(t.db(), "SELECT group_concat(r, ', ') FROM (SELECT Twp || ' ' || Rge || ' ' || Sec AS r FROM TRS "
                               "ORDER BY rowid)");
    }
};

TEST_F(TrsTable, RowsInTheFormTheSystemWrites) {
    struct Case {
        const char* name;
        TrsForm form;
        TrsRanges ranges;
        QString rows;
    };
    // Boxes in the order township from, to, direction, range from, to, direction, section from,
    // to; the padded " N " is written as "N". Township 1–2 × range 3 × section 1–2 gives 2×1×2 = 4
    // rows, township outermost and section innermost.
    const TrsRanges small{"1", "2", " N ", "3", "3", "W", "1", "2"};
    const std::vector<Case> cases{
        {"prefix, widths 2 and 2", {true, 2, 2}, small, "T01N R03W 01, T01N R03W 02, T02N R03W 01, T02N R03W 02"},
        {"no prefix: numbers only, directions ignored", {false, 2, 2}, small, "01 03 01, 01 03 02, 02 03 01, 02 03 02"},
        {"all boxes empty", {true, 2, 2}, {}, "T00 R00 00"},
        {"a township wider than its width keeps its last digits", {true, 2, 2}, {"123", "123", "N", "1", "1", "", "1", "1"},
         "T23N R01 01"},
        {"township width 0", {true, 0, 2}, {"5", "5", "N", "1", "1", "E", "7", "7"}, "TN R01E 07"},
        {"width 3 and section 36", {true, 3, 3}, {"7", "7", "S", "12", "12", "W", "36", "36"}, "T007S R012W 36"},
        {"From above To builds nothing", {true, 2, 2}, {"3", "1", "N", "1", "1", "W", "1", "1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case because the fixture empties the table only once per test.
        t.db().exec("DELETE FROM TRS");
        QStringList shown;
        // The callback receives each row's text as it is written, so `shown` must match the table
        // exactly.
        const orv::TrsBuild b = BuildTrsRows(t.db(), c.form, c.ranges, [&](const QString& s) { shown << s; });
        EXPECT_TRUE(b.refused.isEmpty());
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(shown.join(", "), c.rows);
    }
}

// Each case would add at least one row that fits, yet nothing is stored, so the widths of the
// whole range are checked before the first insert. For example, width 4 with prefix and direction
// makes "T0001N", six characters.
TEST_F(TrsTable, ATextTooWideForTheTableAddsNothing) {
    struct Case { const char* name; TrsForm form; TrsRanges ranges; };
    const Case cases[] = {
        {"township of 6 characters", {true, 4, 2}, {"1", "2", "N", "1", "1", "W", "1", "1"}},
        {"range direction of two letters", {true, 2, 3}, {"1", "1", "N", "1", "1", "WW", "1", "1"}},
        {"only the last township is too wide", {true, 6, 2}, {"1", "1000", "", "1", "1", "", "1", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty callback: nothing is shown.
        const orv::TrsBuild b = BuildTrsRows(t.db(), c.form, c.ranges, {});
        EXPECT_FALSE(b.refused.isEmpty());
        EXPECT_EQ(rows(), "");
    }
}

TEST_F(TrsTable, ADatabaseErrorLeavesNoRowOfTheBuild) {
    // The trigger lets sections 01 and 02 in and aborts at 03 of the range 1..5.
    t.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON TRS WHEN NEW.Sec = '03' BEGIN SELECT RAISE(ABORT, 'no room'); END");
    EXPECT_THROW(BuildTrsRows(t.db(), {true, 2, 2}, {"1", "1", "N", "1", "1", "W", "1", "5"}, {}), DbError);
    // Rows 01 and 02 are gone too, so the build runs in one transaction that the DbError rolls
    // back.
    EXPECT_EQ(rows(), "");
}

// The window takes the prefix from Pref UseTRPrefix, the range width from options RGELEN and the
// township width from the run context; with neither setting stored, the range is written two wide.
TEST_F(TrsTable, TheWindowReadsTheSettingsAndShowsDone) {
    struct Case { const char* name; std::function<void()> setup; QString rows; };
    const std::vector<Case> cases{
        {"no UseTRPrefix, no RGELEN, township width 2", [&] {}, "T01N R03W 01, T01N R03W 02"},
        {"UseTRPrefix no", [&] { t.db().exec("INSERT INTO Pref (Pref, Prefval1) VALUES ('UseTRPrefix', 'no')"); },
         "01 03 01, 01 03 02"},
        {"RGELEN 3, township width 1", [&] {
             t.db().exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('RGELEN', '3', '')");
             t.ctx().nTwpLen = 1;
         }, "T1N R003W 01, T1N R003W 02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case undoes the previous case's settings and restores township width 2.
        t.db().exec("DELETE FROM TRS");
        t.db().exec("DELETE FROM Pref WHERE Pref = 'UseTRPrefix'");
        t.db().exec("DELETE FROM options WHERE OptDesc = 'RGELEN'");
        t.ctx().nTwpLen = 2;
        c.setup();
        TRS* w = ShowTrsBuilder();
        const std::vector<std::pair<const char*, const char*>> typed{{"T1", "1"}, {"T2", "1"}, {"TN", "N"}, {"R1", "3"},
                                                                    {"R2", "3"}, {"RW", " W"}, {"S1", "1"}, {"S2", "2"}};
        // " W" carries a leading space, like " N " above, and comes out as "W".
        for (const auto& [box, text] : typed) w->findChild<QLineEdit*>(box)->setText(text);
        w->findChild<QPushButton*>("command1")->click();
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(w->findChild<QLineEdit*>("Text1")->text(), "  Done!");
        // The same ranges again: every combination twice.
        w->command1_Click();
        // Two rows from the click and two from the direct call: an existing combination is added
        // again.
        EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM TRS"), "4");
        EXPECT_EQ(w->windowTitle(), "TwpRgeSec");
    }
}

TEST_F(TrsTable, TheWindowTellsWhyItBuiltNothing) {
    TRS* w = ShowTrsBuilder();
    // The township boxes stay empty, so the township becomes "T00" + "NNN", six characters, and
    // the message quotes it.
    w->findChild<QLineEdit*>("TN")->setText("NNN");
    // Queued before the command so the message box is answered at once.
    t.dialogs().answer(MsgResult::OK);
    w->command1_Click();
    EXPECT_EQ(rows(), "");
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_TRUE(t.dialogs().texts().first().contains("T00NNN")) << t.dialogs().texts().first().toStdString();
}

}  // namespace
