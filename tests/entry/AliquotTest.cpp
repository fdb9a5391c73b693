/*
 * Checks how the sixteen cells of a section are numbered, how comma-separated legal codes are read
 * into a Cells set, and how Cells are written back as text for a county. cellAt and placeOf map
 * grid positions to cell numbers and back. LegalToCells reads a text with the full token set or
 * with TokenSet::Basic, which lacks eight codes. CellsToLegal writes cells as text, and the last
 * test ties the two together over every possible set of cells.
 */
#include <gtest/gtest.h>

#include "entry/Aliquot.h"
#include "support/TestRun.h"

using namespace orv::Aliquot;

TEST(Aliquot, CellsAreNumberedByQuarterClockwise) {
    // Each quarter is numbered clockwise from its top-left cell. NW holds 1 to 4 at (0,0), (0,1),
    // (1,1) and (1,0). NE holds 5 to 8, SE holds 9 to 12 starting at (2,2), and SW holds 13 to 16.
    const int grid[4][4] = {{1, 2, 5, 6}, {4, 3, 8, 7}, {13, 14, 9, 10}, {16, 15, 12, 11}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(cellAt(r, c), grid[r][c]);
            // placeOf must undo cellAt for every one of the sixteen cells.
            EXPECT_EQ(placeOf(grid[r][c]), std::make_pair(r, c));
        }
    // The 49 tokens are 16 single cells, 16 half quarters, 4 quarters, 4 halves, 8 extended codes
    // and ALL, the same rows as the next table.
    EXPECT_EQ(tokens().size(), 49);
}

// Every code of the row-display table with its cells; the basic reader
// knows all but the eight row and column names.
TEST(Aliquot, EveryCodeDecodesToItsCells) {
    // extendedOnly marks the eight codes that the Basic reader must turn into no cells at all,
    // rather than into some of their cells.
    const struct { const char* code; QList<int> cells; bool extendedOnly; } table[] = {
        {"NW4NW4", {1}, false},  {"NE4NW4", {2}, false},  {"SE4NW4", {3}, false},  {"SW4NW4", {4}, false},
        {"NW4NE4", {5}, false},  {"NE4NE4", {6}, false},  {"SE4NE4", {7}, false},  {"SW4NE4", {8}, false},
        {"NW4SE4", {9}, false},  {"NE4SE4", {10}, false}, {"SE4SE4", {11}, false}, {"SW4SE4", {12}, false},
        {"NW4SW4", {13}, false}, {"NE4SW4", {14}, false}, {"SE4SW4", {15}, false}, {"SW4SW4", {16}, false},
        {"N2NW4", {1, 2}, false},   {"S2NW4", {3, 4}, false},   {"E2NW4", {2, 3}, false},   {"W2NW4", {1, 4}, false},
        {"N2NE4", {5, 6}, false},   {"S2NE4", {7, 8}, false},   {"E2NE4", {6, 7}, false},   {"W2NE4", {5, 8}, false},
        {"N2SE4", {9, 10}, false},  {"S2SE4", {11, 12}, false}, {"E2SE4", {10, 11}, false}, {"W2SE4", {9, 12}, false},
        {"N2SW4", {13, 14}, false}, {"S2SW4", {15, 16}, false}, {"E2SW4", {14, 15}, false}, {"W2SW4", {13, 16}, false},
        {"NW4", {1, 2, 3, 4}, false},     {"NE4", {5, 6, 7, 8}, false},
        {"SE4", {9, 10, 11, 12}, false},  {"SW4", {13, 14, 15, 16}, false},
        {"N2", {1, 2, 3, 4, 5, 6, 7, 8}, false},          {"E2", {5, 6, 7, 8, 9, 10, 11, 12}, false},
        {"S2", {9, 10, 11, 12, 13, 14, 15, 16}, false},   {"W2", {1, 2, 3, 4, 13, 14, 15, 16}, false},
        {"N2N2", {1, 2, 5, 6}, true},   {"S2N2", {3, 4, 7, 8}, true},   {"E2E2", {6, 7, 10, 11}, true},
        {"W2E2", {5, 8, 9, 12}, true},  {"S2S2", {11, 12, 15, 16}, true}, {"N2S2", {9, 10, 13, 14}, true},
        {"W2W2", {1, 4, 13, 16}, true}, {"E2W2", {2, 3, 14, 15}, true},
        {"ALL", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, false},
    };
    int i = 0;
    for (const auto& row : table) {
        SCOPED_TRACE(row.code);
        // i walks tokens() alongside the table, so the table rows must stay in the order tokens()
        // returns them.
        EXPECT_EQ(tokens().at(i++).code, QString(row.code));   // the table's order
        EXPECT_EQ(LegalToCells(row.code).list(), row.cells);
        EXPECT_EQ(LegalToCells(row.code, TokenSet::Basic).list(), row.extendedOnly ? QList<int>{} : row.cells);
    }
}

TEST(Aliquot, TextsAreSplitAtCommasAndMatchedExactly) {
    // Each piece between commas must match a code exactly. A leading blank, lower case or two
    // codes run together match nothing, an unknown piece such as FOO is skipped while the rest
    // still count, and repeated cells are kept once.
    const struct { const char* text; QList<int> cells; } table[] = {
        {"NW4NW4,NE4NW4", {1, 2}},
        {"NW4NW4, NE4NW4", {1}},                 // a blank starts the second piece
        {"NE4,S2SW4,", {5, 6, 7, 8, 15, 16}},    // a trailing comma is harmless
        {"N2NW4", {1, 2}},                       // not the cells of N2 or NW4
        {"nw4nw4", {}},                          // case counts
        {"NW4,FOO,SE4", {1, 2, 3, 4, 9, 10, 11, 12}},
        {",,NW4NW4", {1}},
        {"N2,N2", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"N2,NW4NW4", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"N2NW4N2NE4", {}},                      // two codes without a comma
        {"", {}},
        {"N", {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        // The expected lists are written in ascending order because list() is compared element by
        // element.
        EXPECT_EQ(LegalToCells(row.text).list(), row.cells);
    }
}

TEST(Aliquot, CellsToLegalWritesHalvesThenQuartersThenThreeCellQuarters) {
    // The county is matched exactly: "ORRIDGE COUNTY" gets N2N2 and ALL, while "Orridge County"
    // gets the plain half-quarter codes for the same cells. The row {1,2,3,5} shows that a quarter
    // holding one cell is written before a quarter holding three.
    const struct { QList<int> cells; const char* county; const char* text; } table[] = {
        {{}, "", ""},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, "ORRIDGE COUNTY", "ALL"},
        {{16}, "", "SW4SW4"},
        {{1, 2}, "", "N2NW4"},
        {{1, 2, 3, 4, 5, 6, 7, 8}, "", "N2"},
        {{1, 2, 3, 16}, "", "SW4SW4,N2NW4,SE4NW4"},
        {{1, 2, 5, 6}, "", "N2NW4,N2NE4"},
        {{1, 2, 5, 6}, "ORRIDGE COUNTY", "N2N2"},
        {{1, 2, 5, 6}, "Orridge County", "N2NW4,N2NE4"},
        {{1, 2, 3, 5, 6, 7}, "", "N2NW4,SE4NW4,N2NE4,SE4NE4"},
        {{2, 3, 4, 6, 7, 8}, "", "E2NW4,SW4NW4,E2NE4,SW4NE4"},
        {{1, 6}, "", "NW4NW4,NE4NE4"},
        {{1, 3}, "", "NW4NW4,SE4NW4"},
        {{1, 2, 3, 5}, "", "NW4NE4,N2NW4,SE4NW4"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "", "N2,SE4"},
        {{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, "", "E2,SW4"},
        {{1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16}, "", "S2,NW4"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16}, "", "N2,SW4"},
        {{1, 3, 5, 7, 9, 11, 13, 15}, "", "NW4NW4,SE4NW4,NW4NE4,SE4NE4,NW4SE4,SE4SE4,NW4SW4,SE4SW4"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        Cells c;
        for (int n : row.cells) c.add(n);
        SCOPED_TRACE(c.listText().toStdString());
        EXPECT_EQ(CellsToLegal(c, row.county), QString(row.text));
    }
    // listText ends every number with a comma, the last one too.
    EXPECT_EQ(Cells::of({1, 2, 5, 6}).listText(), "1,2,5,6,");
}

// Whatever the clerk picks reads back as the same cells, with the one
// reading the entry window uses everywhere, in every county.
TEST(Aliquot, EverySetReadsBackAsWritten) {
    // All 65536 bit patterns are tried, one bit per cell.
    for (int bits = 0; bits <= 0xFFFF; ++bits) {
        const Cells c(static_cast<quint16>(bits));
        ASSERT_EQ(LegalToCells(CellsToLegal(c, "MARLOW COUNTY")), c) << bits;
        // Because the Basic reader must read back every Marlow text, text written for that county
        // can never use the eight extended-only codes.
        ASSERT_EQ(LegalToCells(CellsToLegal(c, "MARLOW COUNTY"), TokenSet::Basic), c) << bits;
        ASSERT_EQ(LegalToCells(CellsToLegal(c, "ORRIDGE COUNTY")), c) << bits;
        // 55 characters is the longest text, as in the checkerboard row above: eight six-letter
        // codes plus seven commas.
        ASSERT_LE(CellsToLegal(c, "MARLOW COUNTY").size(), 55);
    }
}
