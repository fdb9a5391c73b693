// The fee lines' amounts: read from the boxes as the office types them and
// summed as money, so that many lines add up to the cent.
#include <gtest/gtest.h>

#include "entry/FeeLines.h"
#include "support/TestRun.h"

using namespace orv;

TEST(FeeLines, BoxesAreReadFromTheirStartAndSummedExactly) {
    struct Case { const char* box; const char* amount; };
    const Case cases[] = {
        {"12.50", "12.50"}, {" 1 2.5", "12.50"}, {"7 copies", "7.00"}, {"", "0.00"},
        {"abc", "0.00"},    {"-3.25", "-3.25"},  {"0.005", "0.01"},    {"1.2.3", "1.20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(FeeLines::TotalText(FeeLines::AmountOf(c.box)), c.amount);
    }
    // Ten lines of a tenth and two tenths: floating numbers drift, money does not.
    FeeLines::Texts tenths;
    tenths.fill("0.1");
    tenths[9] = "0.2";
    EXPECT_EQ(FeeLines::Sum(tenths), Money::fromCents(110));
    FeeLines::Texts large;
    large.fill("1234567890123.45");
    EXPECT_EQ(FeeLines::TotalText(FeeLines::Sum(large)), "12345678901234.50");
}

TEST(FeeLines, PaidAmountsDropTheLeadingZero) {
    EXPECT_EQ(FeeLines::PaidText(Money::fromCents(50)), ".50");
    EXPECT_EQ(FeeLines::PaidText(Money::fromCents(-50)), "-.50");
    EXPECT_EQ(FeeLines::PaidText(Money::fromCents(3350)), "33.50");
    EXPECT_EQ(FeeLines::PaidText(Money()), ".00");
    EXPECT_EQ(FeeLines::TotalText(Money()), "0.00");
}
