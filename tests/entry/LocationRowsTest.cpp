// The location rows as the frame and Copy Lot write them: the stored form of
// the boxes, the position a new row takes, Copy Lot's checks, question and
// lot texts, and a run of lots refused part way.
#include <gtest/gtest.h>

#include "entry/LocationRows.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;

namespace {

// One row of the Copy Lot table: the two boxes as typed, whether ReadCopyLot accepts them and, for
// accepted ones only, the question it asks and the lot texts of the run.
struct LotCase {
    const char* name;
    const char* lot;
    const char* toLot;
    bool valid;
    const char* question;   // when valid
    QStringList lots;       // the lots the run adds
};

}  // namespace

TEST(CopyLotRange, ChecksAsksAndNamesTheLots) {
    // Only the leading digits of each box count. "12A" reads as 12, so the run starts at 13.
    // "00ALL" has no leading number, reads as 0 and starts at 1. A to-lot must have a leading
    // number, must not be zero, and must be above the lot. A blank or empty lot is refused.
    const LotCase cases[] = {
        {"padded lot", "00005", "8", true, "Add Lot 6 to  8 ?", {"00006", "00007", "00008"}},
        {"letters after the lot", "12A", "14", true, "Add Lot 13 to  14 ?", {"00013", "00014"}},
        {"a lot without a number", "00ALL", "3", true, "Add Lot 1 to  3 ?", {"00001", "00002", "00003"}},
        {"letters after the to-lot", "1", "3x", true, "Add Lot 2 to  3 ?", {"00002", "00003"}},
        {"to-lot equal to the lot", "5", "5", false, "", {}},
        {"to-lot zero", "5", "0", false, "", {}},
        {"empty lot", "", "5", false, "", {}},
        {"blank lot", "   ", "5", false, "", {}},
        {"to-lot without a number", "5", "x10", false, "", {}},
        {"to-lot below the lot", "9", "4", false, "", {}},
    };
    for (const LotCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CopyLotRange r = ReadCopyLot(c.lot, c.toLot);
        ASSERT_EQ(r.valid, c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(CopyLotQuestion(r), c.question);
        QStringList lots;
        // Steps by one from first to last, both included. "00005" to "8" gives first 6 and last 8,
        // so the texts are 00006, 00007 and 00008, each padded to five digits.
        for (double k = r.first; k <= r.last; k += 1) lots << CopyLotText(k);
        EXPECT_EQ(lots, c.lots);
    }
    // A lot beyond five digits keeps its last five.
    EXPECT_EQ(CopyLotText(123456), "23456");
}

TEST(LocationColumns, FourBlanksOfTownshipOrRangeAreStoredEmpty) {
    // Only exactly four blanks are cleared. Three or five blanks, empty text and other text are
    // stored as typed, and Twp and Rge follow the same rule.
    const struct { const char* typed; const char* stored; } cases[] = {
        {"    ", ""}, {"", ""}, {"   ", "   "}, {"     ", "     "}, {"T11N", "T11N"}, {" 1  ", " 1  "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        LocationRow row;
        row.twp = c.typed;
        row.rge = c.typed;
        // LocationColumns gives the row as a map from column name to value, which is read here
        // under "Twp" and "Rge".
        const QVariantMap v = LocationColumns(row);
        EXPECT_EQ(v.value("Twp").toString(), c.stored);
        EXPECT_EQ(v.value("Rge").toString(), c.stored);
    }
}

class LocationRowsStore : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so each test has its own TestRun and database.
    TestRun t;
    QStringList lotsAndSorts(const QString& owner) {
        QStringList out;
        // Ordering by Sort, then rowid, keeps rows with equal or null positions in the order they
        // were inserted. Each entry reads "Lot:Sort", for example "1:1".
        for (const auto& r : t.db().select("SELECT Lot, Sort FROM location WHERE RNumber = ? ORDER BY Sort, rowid",
                                           {owner}))
            out << r.value("Lot").toString() + ":" + r.value("Sort").toString();
        return out;
    }
};

TEST_F(LocationRowsStore, NewRowsFollowTheHighestPositionAfterADelete) {
    for (int sort : {1, 2, 3}) t.db().exec("INSERT INTO location (RNumber, Lot, Sort) VALUES ('000001', ?, ?)", {QString::number(sort), sort});
    // Deleting Sort 2 leaves two rows. The new row takes 4, the highest position plus one, not the
    // row count plus one, which would be 3.
    t.db().exec("DELETE FROM location WHERE Sort = 2");
    LocationRow row;
    row.lot = "NEW";
    AddLocationRow(t.db(), "000001", row);
    EXPECT_EQ(lotsAndSorts("000001"), (QStringList{"1:1", "3:3", "NEW:4"}));
    // A row without a position does not count; a document without rows starts at 1.
    t.db().exec("INSERT INTO location (RNumber, Lot) VALUES ('000002', 'X')");
    EXPECT_EQ(NextLocationSort(t.db(), "000002"), 1);
    EXPECT_EQ(NextLocationSort(t.db(), "000009"), 1);
}

TEST_F(LocationRowsStore, CopyLotsKeepsTheRowsStoredBeforeARefusal) {
    // The existing row sits at position 5, so the copied lots take 6 and up.
    t.db().exec("INSERT INTO location (RNumber, Lot, Sort) VALUES ('000001', '00001', 5)");
    // The trigger aborts the insert of lot 00004. The run from 00002 to 00006 stores 00002 and
    // 00003, then stops: 00005 and 00006 are never written, and the error carries the trigger's
    // text.
    t.db().exec("CREATE TRIGGER refuse_lot BEFORE INSERT ON location WHEN NEW.Lot = '00004' "
                "BEGIN SELECT RAISE(ABORT, 'lot refused'); END");
    LocationRow boxes;
    boxes.lot = "00001";
    boxes.twp = "    ";
    boxes.city = "MARLOW";
    const CopyLotResult done = CopyLots(t.db(), "000001", boxes, ReadCopyLot("00001", "6"));
    EXPECT_EQ(done.stored, 2);
    ASSERT_TRUE(done.error.has_value());
    EXPECT_TRUE(done.error->description().contains("lot refused")) << done.error->description().toStdString();
    EXPECT_EQ(lotsAndSorts("000001"), (QStringList{"00001:5", "00002:6", "00003:7"}));
    EXPECT_EQ(t.db().scalar("SELECT count(*) FROM location WHERE Twp = '' AND City = 'MARLOW'").toInt(), 2);
}
