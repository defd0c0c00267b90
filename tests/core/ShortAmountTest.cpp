#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/Formula.h"

namespace {
std::string digits(const std::string& lead, size_t length) {
    return lead + std::string(length - lead.size(), '0');
}
}  // namespace

TEST(Conversion, ShortFormByTextLength) {
    const struct {
        std::string amount;
        const char* shown;
    } cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1K"},
        {"1050", "1.0K"},
        {"1999", "1.9K"},
        {"1234", "1.2K"},
        {"12345", "12.3K"},
        {"123456", "123.4K"},
        {"999999", "999.9K"},
        {"1000000", "1M"},
        {"15000000000", "15B"},
        {"2500000000000", "2.5T"},
        {digits("4", 16), "4AA"},
        {"35700000000000000000", "35.7AB"},
        {digits("12", 21), "0.1AC"},  // from AC on, a unit starts one digit early
        {digits("12", 22), "1.2AC"},
        {digits("5", 24), "0.5AD"},
        {digits("77", 29), "77AE"},
        {digits("12", 38), "12AH"},
        {"-1234", "-1.2K"},
        {"0001234", "1.2K"},  // padding does not change the unit
        {" 5000 ", "5K"},
        {"abc", "abc"},  // under four characters the text is shown as it is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Formula::GetInstance().Conversion(c.amount), c.shown) << c.amount;
    }
}

TEST(Conversion, AmountsRoundingUpToTheNextThousandKeepTheirDigits) {
    // The float path rounds q to 1000 here; the label must not lose a digit and read 100B.
    EXPECT_EQ(Formula::GetInstance().Conversion("999999999999"), "1000B");
    EXPECT_EQ(Formula::GetInstance().Conversion("999999999999999"), "1000T");
}

TEST(Conversion, AmountsBeyondFloatRangeAreCutFromTheirDigits) {
    const struct {
        std::string amount;
        const char* shown;
    } cases[] = {
        {digits("1", 39), "0.1AI"},
        {digits("34", 39), "0.3AI"},
        {digits("9", 39), "0.9AI"},
        {std::string(39, '9'), "1AI"},  // seven significant digits round up
        {digits("123", 41), "12.3AI"},
        {digits("5", 42), "0.5AJ"},
        {digits("25", 46), "2.5AK"},
        {digits("1234", 48), "123.4AK+"},
        {digits("1", 60), "100000000000000AK+"},
        {"-" + digits("1", 40), "-1AI"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Formula::GetInstance().Conversion(c.amount), c.shown) << c.amount;
    }
}

TEST(Conversion, RefusesTextsThatAreNotNumbers) {
    for (const char* text : {"abcd", "12.5K", "1e10", "1 000"}) {
        EXPECT_THROW(Formula::GetInstance().Conversion(text), std::invalid_argument) << text;
    }
}
