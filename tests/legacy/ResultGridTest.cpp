// The older result grid: what a query result makes it show, and the settings
// the procedures give it around a refill.
#include <gtest/gtest.h>

#include "legacy/ResultGrid.h"
#include "support/TestRun.h"

namespace orv::legacy {
namespace {

using orv::test::TestRun;

class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        t.db().exec("DELETE FROM document");
        t.db().exec("INSERT INTO document (RNumber, RecDate, Time, Paid, Type) VALUES "
                    "('000001', '2005-01-15', '14:05:00', 125000, 'DEED'), "
                    "('000002', NULL, NULL, NULL, 'LIEN')");
    }
    TestRun t;
};

const QString kQuery = QStringLiteral(
    "SELECT RNumber AS \"DOC #\", RecDate AS RecDate, Time AS hour, Paid AS paid, Type FROM document "
    "WHERE RNumber >= ? ORDER BY RNumber");

TEST_F(Grid, AFillShowsTheResultBehindAFixedColumnUnderItsColumnNames) {
    ResultGrid g;
    EXPECT_FALSE(g.holdsResult());
    EXPECT_EQ(g.cols(), 1);
    g.fill(t.db(), kQuery, {"000001"},
           {{"recdate", CellForm::Date}, {"HOUR", CellForm::Time}, {"Paid", CellForm::Money}});
    EXPECT_TRUE(g.holdsResult());
    EXPECT_EQ(g.fields(), (QStringList{"DOC #", "RecDate", "hour", "paid", "Type"}));
    EXPECT_EQ(g.cols(), 6);
    EXPECT_EQ(g.captions(), (QStringList{"", "DOC #", "RecDate", "hour", "paid", "Type"}));
    ASSERT_EQ(g.rowCount(), 2);
    // As the grid writes values: dates and times in the short forms, an
    // amount in its general form, Null as nothing.
    EXPECT_EQ(g.rows()[0], (QStringList{"000001", "01/15/2005", "2:05:00 PM", "12.5", "DEED"}));
    EXPECT_EQ(g.rows()[1], (QStringList{"000002", "", "", "", "LIEN"}));
    // Grid coordinates: row 0 the captions, column 0 the fixed column.
    EXPECT_EQ(g.text(0, 1), "DOC #");
    EXPECT_EQ(g.text(1, 0), "");
    EXPECT_EQ(g.text(1, 1), "000001");
    EXPECT_EQ(g.text(2, 5), "LIEN");
    EXPECT_EQ(g.text(3, 1), "");
    EXPECT_EQ(g.text(1, 6), "");
    EXPECT_EQ(g.value(1, "type"), "LIEN");   // by column name in any case
    EXPECT_EQ(g.value(1, "NOTHERE"), "");

    // Without forms every value is text as stored.
    ResultGrid raw;
    raw.fill(t.db(), kQuery, {"000001"});
    EXPECT_EQ(raw.rows()[0][1], "2005-01-15");
    EXPECT_EQ(raw.rows()[0][3], "125000");
}

TEST_F(Grid, SettingsOutsideTheColumnsArePassedOverAndARefillStartsTheLayoutAfresh) {
    ResultGrid g;
    g.visible = true;
    g.foreColor = QColor(0, 0, 255);
    g.setMergeCells(3);
    g.fill(t.db(), kQuery, {"000001"});
    g.setColWidths({200, 800, 3000, 800, 1000, 800, 800, 2000});   // eight widths, six columns
    EXPECT_EQ(g.colWidth(5), 800);
    EXPECT_EQ(g.colWidth(6), ResultGrid::kOwnWidth);
    g.setMergeCols(1, 13);
    EXPECT_TRUE(g.mergeCol(5));
    EXPECT_FALSE(g.mergeCol(6));
    EXPECT_FALSE(g.setCaption(6, "X"));
    EXPECT_TRUE(g.setCaption(1, "NUMBER"));
    EXPECT_EQ(g.text(0, 1), "NUMBER");
    EXPECT_EQ(g.fields().first(), "DOC #");   // the result keeps its names

    g.fill(t.db(), "SELECT Type FROM document WHERE RNumber = ?", {"000002"});
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.colWidth(1), ResultGrid::kOwnWidth);
    EXPECT_FALSE(g.mergeCol(1));
    EXPECT_EQ(g.text(0, 1), "Type");
    // What the procedures set on the grid itself stays.
    EXPECT_TRUE(g.visible);
    EXPECT_EQ(g.foreColor, QColor(0, 0, 255));
    EXPECT_EQ(g.mergeCells(), 3);

    // An empty result still has its columns.
    g.fill(t.db(), kQuery, {"999999"});
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(g.cols(), 6);
    EXPECT_TRUE(g.holdsResult());
}

TEST_F(Grid, ARefusedQueryLeavesTheGridAsItWas) {
    ResultGrid g;
    g.fill(t.db(), kQuery, {"000001"});
    EXPECT_THROW(g.fill(t.db(), "SELECT * FROM nowhere", {}), DbError);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cols(), 6);
    g.clear();
    EXPECT_FALSE(g.holdsResult());
    EXPECT_EQ(g.cols(), 1);
    EXPECT_EQ(g.rowCount(), 0);
}

}  // namespace
}  // namespace orv::legacy
