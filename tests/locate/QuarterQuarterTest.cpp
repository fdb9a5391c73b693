// Which legal texts pass the quarter-quarter filter for the entries picked
// on the section picker.
#include <gtest/gtest.h>

#include "locate/QuarterQuarter.h"
#include "support/TestRun.h"

using namespace orv::locate;

// Each cell name yields eight names, from the cell itself through the halves of its quarter, the
// section's half-halves and halves, to the quarter: "NW4NW4" gives N2NW4 and W2NW4, then N2N2 and
// W2W2, then N2, W2 and NW4. A name that is not a cell, such as "N2", or one in lower case gives
// an empty list.
TEST(QuarterQuarter, CoverListsNameTheLandOfEachCell) {
    EXPECT_EQ(CellCoverList("NW4NW4"), (QStringList{"NW4NW4", "N2NW4", "W2NW4", "N2N2", "W2W2", "N2", "W2", "NW4"}));
    EXPECT_EQ(CellCoverList("SE4NE4"), (QStringList{"SE4NE4", "S2NE4", "E2NE4", "S2N2", "E2E2", "N2", "E2", "NE4"}));
    EXPECT_EQ(CellCoverList("SW4SE4"), (QStringList{"SW4SE4", "S2SE4", "W2SE4", "S2S2", "W2E2", "S2", "E2", "SE4"}));
    EXPECT_EQ(CellCoverList("NE4SW4"), (QStringList{"NE4SW4", "N2SW4", "E2SW4", "N2S2", "E2W2", "S2", "W2", "SW4"}));
    EXPECT_TRUE(CellCoverList("N2").isEmpty());
    EXPECT_TRUE(CellCoverList("nw4nw4").isEmpty());
}

// LegalContains tests each comma entry of the legal text against the name, and "ALL" contains any
// cell; "N2" does not contain the narrower "N2NW4". LegalHasEntry wants the entry itself or "ALL":
// "N2NE4" holds no entry "N2".
TEST(QuarterQuarter, ContainsAndWholeEntries) {
    EXPECT_TRUE(LegalContains("ALL", "NW4NW4"));
    EXPECT_TRUE(LegalContains("SE4NE4,W2NW4", "W2NW4"));
    EXPECT_FALSE(LegalContains("N2", "N2NW4"));
    EXPECT_TRUE(LegalHasEntry("N2", "N2"));
    EXPECT_TRUE(LegalHasEntry("N2,SE4", "N2"));
    EXPECT_TRUE(LegalHasEntry("SE4,W2", "W2"));
    EXPECT_TRUE(LegalHasEntry("SE4,NW4,S2", "NW4"));
    EXPECT_TRUE(LegalHasEntry("ALL", "NW4"));
    EXPECT_FALSE(LegalHasEntry("N2NE4", "N2"));
    EXPECT_FALSE(LegalHasEntry("NW4NE4", "NW4"));
}

TEST(QuarterQuarter, PickedEntriesPassOrDrop) {
    struct Case {
        const char* picked;
        const char* legal;
        bool passes;
    };
    // A worked case of the rules below: "N2" passes "NW4" because its cell NW4NW4 is covered by
    // NW4, and it fails "N2SE4", whose cells all lie in SE4, outside N2.
    const Case cases[] = {
        // A cell name passes every legal text that covers the cell.
        {"NW4NW4", "NW4NW4", true},
        {"NW4NW4", "N2NW4", true},
        {"NW4NW4", "SE4NE4,W2NW4", true},
        {"NW4NW4", "N2N2", true},
        {"NW4NW4", "W2W2", true},
        {"NW4NW4", "N2", true},
        {"NW4NW4", "SE4,W2", true},
        {"NW4NW4", "NW4", true},
        {"NW4NW4", "ALL", true},
        {"NW4NW4", "NE4NW4", false},
        {"NW4NW4", "NW4NE4", false},
        {"NW4NW4", "S2", false},
        {"NW4NW4", "E2NW4", false},
        // Either of two cells.
        {"NW4NW4,SE4SE4", "S2S2", true},
        {"NW4NW4,SE4SE4", "NE4NE4", false},
        // A wider name passes where one of its cells passes.
        {"N2", "N2", true},
        {"N2", "N2NW4", true},
        {"N2", "S2N2", true},
        {"N2", "NW4", true},
        {"N2", "N2SE4", false},
        {"N2", "S2", false},
        {"NW4", "NW4NE4", false},
        {"NW4", "SW4NW4", true},
        {"N2NE4", "NE4NE4", true},
        {"N2NE4", "SE4NE4", false},
        {"N2NE4", "E2", true},
        // The whole section.
        {"ALL", "SE4SE4", true},
        {"SW4SW4,ALL", "NE4NE4", true},
        // Entries that are no aliquot name are looked for as typed.
        {"NW4NW4, SE4NW4", "SE4NW4", false},
        {"NW4NW4, SE4NW4", "NW4NW4, SE4NW4", true},
        {"nw4nw4", "NW4NW4", false},
        {"nw4nw4", "nw4nw4", true},
        {"LOT 3", "PART OF LOT 3", true},
        // Empty entries are passed over.
        {"NW4NW4,", "NW4NW4", true},
        {"NW4NW4,", "SE4SE4", false},
        {",,NW4NW4", "SE4SE4", false},
        {",", "SE4SE4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picked) + " / " + c.legal);
        // LegalMatchesPick takes the legal text first and the picked list second, the reverse of
        // the Case fields.
        EXPECT_EQ(LegalMatchesPick(c.legal, c.picked), c.passes);
    }
}
