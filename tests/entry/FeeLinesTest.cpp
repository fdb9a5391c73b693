// The fee lines' amounts: read from the boxes as the office types them and
// summed as money, so that many lines add up to the cent.
#include <gtest/gtest.h>

#include "entry/FeeLines.h"
#include "support/TestRun.h"

using namespace orv;

// AmountOf reads leniently. Blanks are skipped, and reading stops at the first character that does
// not fit: "7 copies" gives 7.00, "1.2.3" gives 1.20, and "abc" or an empty box gives 0.00.
// TotalText rounds 0.005 up to 0.01.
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
    // Ten lines of 1234567890123.45 sum to 12345678901234.50 without losing the cents.
    large.fill("1234567890123.45");
    EXPECT_EQ(FeeLines::TotalText(FeeLines::Sum(large)), "12345678901234.50");
}

// MoneyText drops the zero before the point (.50, -.50, .00), while TotalText keeps it (0.00).
TEST(FeeLines, PaidAmountsDropTheLeadingZero) {
    EXPECT_EQ(FeeLines::MoneyText(Money::fromCents(50)), ".50");
    EXPECT_EQ(FeeLines::MoneyText(Money::fromCents(-50)), "-.50");
    EXPECT_EQ(FeeLines::MoneyText(Money::fromCents(3350)), "33.50");
    EXPECT_EQ(FeeLines::MoneyText(Money()), ".00");
    EXPECT_EQ(FeeLines::TotalText(Money()), "0.00");
}

// ReadAmount gives no value unless the whole text is an amount. Spaces, tabs, vertical tabs, form
// feeds, carriage returns and line feeds are dropped anywhere, but a no-break space is not. Commas
// must group digits in threes. Only one sign is allowed, either a leading minus or parentheses. A
// trailing point is accepted but a lone point is not. Thirteen digits before the point pass, while
// fourteen are refused as more than ten lines can add.
TEST(FeeLines, AmountBoxesAreReadAsMoneyOrRefused) {
    struct Case { const char* name; const char* box; std::optional<int64_t> cents; };
    const Case cases[] = {
        {"empty", "", 0},
        {"blanks", "   ", 0},
        {"plain", "12.5", 1250},
        {"blanks inside", " 1 2.5 ", 1250},
        {"tabs and line breaks", "\t1\v2\f.5\r\n", 1250},
        {"a no-break space is no blank", "1\u00a0000", std::nullopt},
        {"thousands", "1,516.50", 151650},
        {"dollar", "$16", 1600},
        {"dollar and thousands", "$1,500.00", 150000},
        {"minus", "-5", -500},
        {"minus before dollar", "-$5.25", -525},
        {"parentheses", "(5.00)", -500},
        {"parentheses and dollar", "($1,234.56)", -123456},
        {"cents only", ".5", 50},
        {"letters", "abc", std::nullopt},
        {"a number and words", "7 copies", std::nullopt},
        {"misplaced comma", "1,50", std::nullopt},
        {"two points", "1.2.3", std::nullopt},
        {"two signs", "--5", std::nullopt},
        {"sign inside parentheses", "(-5)", std::nullopt},
        {"unclosed parenthesis", "(5", std::nullopt},
        {"thirteen digits", "9,999,999,999,999.99", 999999999999999},
        {"more digits than ten lines can add", "12345678901234", std::nullopt},
        {"thirteen plain digits", "9999999999999", 999999999999900},
        {"a lone point", ".", std::nullopt},
        {"a point at the end", "5.", 500},
        {"leading zeros", "007.10", 710},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Money> m = FeeLines::ReadAmount(c.box);
        ASSERT_EQ(m.has_value(), c.cents.has_value());
        // units() counts ten-thousandths, so the expected cents are scaled by 100: "12.5" is 1250
        // cents, or 125000 units.
        if (m) EXPECT_EQ(m->units(), *c.cents * 100);
    }
}

// Amounts keep four places, the fifth rounding half up, whether they are
// plain digits or carry a sign, a dollar sign or commas.
TEST(FeeLines, AmountsKeepFourPlaces) {
    // The fifth place rounds halves away from zero: 1.23456 gives 12346, 0.99995 gives 10000, and
    // -0.00005, half a unit, gives -1.
    struct Case { const char* box; int64_t units; };
    const Case cases[] = {
        {"1.23456", 12346}, {"1.23454", 12345}, {"0.99995", 10000}, {"2.00004", 20000},
        {"$1.23456", 12346}, {"1,000.99995", 10010000}, {"-0.00005", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const std::optional<Money> m = FeeLines::ReadAmount(QString::fromLatin1(c.box));
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->units(), c.units);
    }
}

// DisplayText is the form a box shows without the focus. It adds a dollar sign and thousands
// commas, rounds to two places (999.999 gives $1,000.00) and puts negatives in parentheses. An
// empty box stays empty, and text that is not an amount is shown as typed.
TEST(FeeLines, BoxesShowMoneyWithoutTheFocus) {
    struct Case { const char* box; const char* shown; };
    const Case cases[] = {
        {"1516.5", "$1,516.50"}, {"1,500.00", "$1,500.00"}, {"-5", "($5.00)"}, {"-5.00", "($5.00)"},
        {".00", "$0.00"},        {"12.5", "$12.50"},        {"1234567.891", "$1,234,567.89"},
        {"", ""},                {"abc", "abc"},            {"999.999", "$1,000.00"},
        {"0.005", "$0.01"},      {"-0.005", "($0.01)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(FeeLines::DisplayText(c.box), c.shown);
    }
    EXPECT_EQ(FeeLines::MoneyText(Money::fromCents(151650)), "1516.50");
    EXPECT_EQ(FeeLines::MoneyText(Money::fromCents(1400)), "14.00");
}

// Price charges 10.00 plus 2.00 per page after the first, so 1.5 pages give 11.00. Pages are read
// from their start, so "3 pp" counts as 3. No page count, zero or fewer pages, or a row lacking
// its charge or its formula give no price, so the box keeps what it held.
TEST(FeeLines, ALineIsPricedFromItsRowAndThePageCount) {
    const FeeLines::Rate tenAndTwo{true, Money::fromCents(1000), Money::fromCents(200)};
    const FeeLines::Rate noFormula{true, Money::fromCents(1000), std::nullopt};
    const FeeLines::Rate noCharge{true, std::nullopt, Money::fromCents(200)};
    // A default Rate, as for a line without a row, prices .00 once there are pages.
    const FeeLines::Rate noRow{};
    // With a formula of 33 units (0.0033 a page) and no charge, 101 pages give 100 × 0.0033 =
    // 0.33.
    const FeeLines::Rate thirdOfACent{true, Money(), Money::fromUnits(33)};
    struct Case { const char* name; FeeLines::Rate rate; const char* pages; std::optional<const char*> amount; };
    const Case cases[] = {
        {"three pages", tenAndTwo, "3", "14.00"},
        {"one page", tenAndTwo, "1", "10.00"},
        {"a page and a half", tenAndTwo, "1.5", "11.00"},
        {"pages read from their start", tenAndTwo, "3 pp", "14.00"},
        {"no page count", tenAndTwo, "", std::nullopt},
        {"no pages", tenAndTwo, "0", std::nullopt},
        {"fewer than none", tenAndTwo, "-1", std::nullopt},
        {"no number", tenAndTwo, "abc", std::nullopt},
        {"formula without a value", noFormula, "2", std::nullopt},
        {"charge without a value", noCharge, "2", std::nullopt},
        {"no row for the line", noRow, "2", ".00"},
        {"no row and no pages", noRow, "", std::nullopt},
        {"per-page fraction rounded", thirdOfACent, "101", ".33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Money> price = FeeLines::Price(c.rate, c.pages);
        ASSERT_EQ(price.has_value(), c.amount.has_value());
        if (price) EXPECT_EQ(FeeLines::MoneyText(*price), *c.amount);
    }
}
