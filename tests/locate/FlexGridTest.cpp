// The result grid: rows from tab-separated texts, the fixed caption row and
// columns, and merging restricted by columns on the rows appended.
#include <QApplication>
#include <gtest/gtest.h>

#include "locate/FlexGrid.h"
#include "support/TestRun.h"

using namespace orv;

namespace {

// The span each cell of a row starts or belongs to, as "rows" per column
// (0: covered by the cell above).
QString spans(FlexGrid& g, int row, int lastCol) {
    QStringList out;
    for (int c = 1; c <= lastCol; ++c)
        out << (g.mergedFrom(row, c) != row ? QStringLiteral("-") : QString::number(g.rowSpan(row, c)));
    return out.join(' ');
}

}  // namespace

TEST(FlexGrid, RowsFromTabTextAndTheCaptionRowFixed) {
    FlexGrid g;
    g.setCols(4);
    g.setColWidth(1, 800);
    EXPECT_EQ(g.colWidth(1), 795);   // whole pixels at 96 dots an inch
    g.setRows(0);
    g.addItem("\tDOC#\tNAME\tKIND");
    g.addItem("\t000001\tSMITH");                 // short: the rest stays empty
    g.addItem("\t000002\tJONES\tGRANTEE\textra");   // long: the extra cell goes
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, 3), "");
    EXPECT_EQ(g.textMatrix(2, 3), "GRANTEE");
    EXPECT_EQ(g.model()->columnCount(), 4);
    g.setFixedRows(1);
    EXPECT_TRUE(g.isRowHidden(0));
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), "DOC#");
    EXPECT_EQ(g.fixedCols(), 2);
    g.setRows(0);
    EXPECT_EQ(g.rows(), 0);
}

TEST(FlexGrid, MergesDownTheColumnsOnlyWhereTheLeftNeighboursMerge) {
    FlexGrid g;
    g.setCols(9);
    g.setMergeCells(3);
    for (int c = 1; c <= 7; ++c) g.setMergeCol(c, true);
    g.addItem("\tDOC#\tGRANTOR\tGRANTEE\tRecDate\tBOOK\tPAGE\tTYPE\tCITY");
    g.addRows({
        {"", "1", "SMITH", "JONES", "03/01/2005", "7", "1", "WD", "ALPHA"},
        {"", "1", "SMITH", "JONES", "03/01/2005", "7", "1", "WD", "ALPHA"},
        {"", "1", "ADAMS", "JONES", "03/01/2005", "7", "1", "WD", "ALPHA"},
        {"", "2", "ADAMS", "JONES", "03/01/2005", "7", "1", "WD", "ALPHA"},
    });
    struct Case {
        int row;
        const char* spans;   // columns 1 to 8
    };
    const Case cases[] = {
        {1, "3 2 2 2 2 2 2 1"},   // the first two rows are one document with one grantor
        {2, "- - - - - - - 1"},   // city is no merge column on the first page
        {3, "- 1 1 1 1 1 1 1"},   // a new grantor: nothing right of it merges
        {4, "1 1 1 1 1 1 1 1"},   // a new document: nothing merges, ADAMS neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(spans(g, c.row, 8), c.spans);
    }
    // Wider merge columns count for the rows appended from then on.
    for (int c = 1; c <= 15; ++c) g.setMergeCol(c, true);
    g.addRows({{"", "2", "ADAMS", "JONES", "03/01/2005", "7", "1", "WD", "ALPHA"}});
    EXPECT_EQ(spans(g, 4, 8), "2 2 2 2 2 2 2 2");
    EXPECT_EQ(g.rowSpan(1, 8), 1);   // rows already there keep their spans
}
