/*
 * Checks BigNumber from the outside: values enter through Parse, TryParse or the integer
 * constructor, and results are read back as canonical text or compared directly. Most expected
 * values exceed 64 bits or sit on a sign or rounding edge.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/BigNumber.h"

TEST(BigNumber, ParsesToCanonicalText) {
    const struct {
        const char* text;
        const char* canonical;
    } cases[] = {
        {"0", "0"},        {"-0", "0"},
        {"+17", "17"},     {"  42\t", "42"},
        {"5\f", "5"},      {"\v5", "5"},  // every C white space around the digits
        {"007", "7"},      {"010", "10"},
        {"-00012", "-12"}, {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto& c : cases) {
        // The assertion ends the test on a refused text, so the dereference below it never touches
        // an empty result.
        auto parsed = BigNumber::TryParse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ToString(), c.canonical) << c.text;
    }
}

TEST(BigNumber, RefusesEverythingElse) {
    // The last text holds Arabic-Indic digits: only ASCII digits count as a number.
    for (const char* text :
         {"", " ", "-", "+-1", "1 2", "1e5", "1.5", "12a", "0x10", "--1", "١٢"}) {
        EXPECT_FALSE(BigNumber::TryParse(text)) << '"' << text << '"';
        EXPECT_THROW(BigNumber::Parse(text), std::invalid_argument) << '"' << text << '"';
    }
}

TEST(BigNumber, ArithmeticIsExactAndDivisionTruncatesTowardZero) {
    const BigNumber big = BigNumber::Parse("99999999999999999999999");
    EXPECT_EQ((big + BigNumber(1)).ToString(), "100000000000000000000000");
    EXPECT_EQ((BigNumber(10) - BigNumber(15)).ToString(), "-5");
    // (10^23 - 1)^2 = 10^46 - 2*10^23 + 1, so carries run through the whole number.
    EXPECT_EQ((big * big).ToString(), "9999999999999999999999800000000000000000000001");
    EXPECT_EQ((BigNumber(7) / BigNumber(2)).ToString(), "3");
    // -3.5 becomes -3; rounding down would give -4.
    EXPECT_EQ((BigNumber(-7) / BigNumber(2)).ToString(), "-3");
    EXPECT_EQ((BigNumber(INT32_MIN) - BigNumber(1)).ToString(), "-2147483649");
    EXPECT_THROW(BigNumber(1) / BigNumber(0), std::domain_error);
}

TEST(BigNumber, ComparesByValueNotByText) {
    // As texts, "999" would sort after "1000".
    EXPECT_LT(BigNumber::Parse("999"), BigNumber::Parse("1000"));
    EXPECT_GT(BigNumber::Parse("-1"), BigNumber::Parse("-2"));
    EXPECT_GE(BigNumber::Parse("0050"), BigNumber::Parse("50"));
    EXPECT_EQ(BigNumber::Parse("0050"), BigNumber(50));
    EXPECT_LT(BigNumber::Parse("-100000000000000000000"), BigNumber(0));
}
