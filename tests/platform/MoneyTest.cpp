/*
 * Checks that Money parses typed amounts into whole units of a ten-thousandth and prints them with
 * two decimals. Unparseable text yields no value at all. A second test shows that sums stay exact
 * and that a null column reads as zero.
 */
#include <gtest/gtest.h>

#include "platform/Money.h"

using orv::Money;

TEST(Money, ParsesTypedAmountsAndPrintsTwoDecimals) {
    struct Case { const char* in; std::optional<int64_t> units; const char* shown; };
    const Case cases[] = {
        {"12", 120000, "12.00"},   {"12.5", 125000, "12.50"},  {" 1,234.56 ", 12345600, "1234.56"},
        {"$5", 50000, "5.00"},     {"-3.25", -32500, "-3.25"}, {".75", 7500, "0.75"},
        {"0.00005", 1, "0.00"},    {"0.004999", 50, "0.01"},   {"", std::nullopt, ""},
        {"abc", std::nullopt, ""}, {"1.2.3", std::nullopt, ""}, {"-", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const auto m = Money::parse(QString::fromLatin1(c.in));
        ASSERT_EQ(m.has_value(), c.units.has_value()) << c.in;
        if (!m) continue;
        EXPECT_EQ(m->units(), *c.units) << c.in;
        EXPECT_EQ(m->toString2(), QString::fromLatin1(c.shown)) << c.in;
    }
}

TEST(Money, ArithmeticStaysExact) {
    Money total;
    // Ten additions of 0.10 come to exactly 1.00 because the units are integers; binary doubles
    // would drift here.
    for (int i = 0; i < 10; ++i) total += *Money::parse("0.10");
    EXPECT_EQ(total, *Money::parse("1.00"));
    EXPECT_EQ((*Money::parse("5.00") * 3 + *Money::parse("10")).toString2(), "25.00");
    EXPECT_EQ(Money::fromColumn(QVariant()).units(), 0);
}
