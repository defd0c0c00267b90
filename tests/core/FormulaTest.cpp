/*
 * Checks the game's money arithmetic, which takes amounts as decimal texts and returns them as
 * texts, so sums may outgrow the built-in integer types. The cases run from plain sums and
 * products to the rules built on them: race rewards, income per tick and offline pay.
 * RewardCarIdRange is the exception, mapping one integer to a pair of bounds.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/Formula.h"

namespace {
Formula& formula() { return Formula::GetInstance(); }
}  // namespace

TEST(Formula, IsOneInstance) { EXPECT_EQ(&Formula::GetInstance(), &Formula::GetInstance()); }

TEST(Formula, AddOrSubIsExact) {
    const struct {
        const char* before;
        const char* rear;
        bool add;
        const char* result;
    } cases[] = {
        {"10", "15", false, "-5"},
        {"10", "15", true, "25"},
        {"9999999999999999999999999", "1", true, "10000000000000000000000000"},
        {"1234567890123456789012345", "1234567890123456789012345", false, "0"},
        {"-5", "-5", false, "0"},
        {" 007", "+3", true, "10"},
    };
    for (const auto& c : cases) {
        // Padding, a plus sign and leading zeros are accepted in the operands but do not reach the
        // result: " 007" plus "+3" gives "10".
        EXPECT_EQ(formula().NumberAddOrSubCalculation(c.before, c.rear, c.add), c.result)
            << c.before << (c.add ? " + " : " - ") << c.rear;
    }
}

TEST(Formula, AddOrSubNamesBothTextsWhenOneIsNotANumber) {
    const struct {
        const char* before;
        const char* rear;
    } cases[] = {{"abc", "15"}, {"10", "1e5"}, {"", "1"}, {"1 2", "3"}};
    for (const auto& c : cases) {
        // A call that returns normally is recorded by ADD_FAILURE and the loop goes on; an
        // exception of another type is not caught here and fails the test.
        try {
            formula().NumberAddOrSubCalculation(c.before, c.rear, true);
            ADD_FAILURE() << "no failure for " << c.before << ", " << c.rear;
        } catch (const std::invalid_argument& e) {
            // The whole message is compared, so its wording and order are fixed. Both operands
            // appear as they were passed, whichever one was bad; an empty text leaves nothing
            // after its arrow.
            EXPECT_EQ(std::string(e.what()),
                      std::string("NumberAddOrSubCalculation BigInteger.Parse异常:参数1->") +
                          c.before + "参数2->" + c.rear);
        }
    }
}

TEST(Formula, MultiplyIsExactOnDigitTexts) {
    const struct {
        const char* a;
        const char* b;
        const char* product;
    } cases[] = {
        {"0", "123", "0"},
        {"99", "99", "9801"},
        {"150", "1000", "150000"},
        {"000", "000", "0"},
        {"007", "6", "42"},
        {"99999999999999999999", "99999999999999999999",
         "9999999999999999999800000000000000000001"},
        {"123456789", "987654321", "121932631112635269"},
    };
    for (const auto& c : cases) {
        // Each pair is multiplied in both orders, so unequal lengths and leading zeros are tried
        // on either side.
        EXPECT_EQ(formula().Multiply(c.a, c.b), c.product) << c.a << " x " << c.b;
        EXPECT_EQ(formula().Multiply(c.b, c.a), c.product) << c.b << " x " << c.a;
    }
}

TEST(Formula, MultiplyRefusesAnythingButDigitTexts) {
    // Multiply is stricter than NumberAddOrSubCalculation: signs and surrounding spaces, which the
    // latter accepts, are refused here in either operand.
    for (const char* bad : {"", "-5", "+5", " 5", "5 ", "1.5", "1e3", "x"}) {
        EXPECT_THROW(formula().Multiply(bad, "12"), std::invalid_argument) << '"' << bad << '"';
        EXPECT_THROW(formula().Multiply("12", bad), std::invalid_argument) << '"' << bad << '"';
    }
}

TEST(Formula, RewardCarRangeFollowsTheBestCar) {
    const struct {
        int m, lo, hi;
    } cases[] = {{0, 0, 0},  {1, 0, 1},  {4, 0, 1},  {5, 0, 1},   {7, 2, 3},  {9, 4, 5},
                 {10, 1, 4}, {14, 5, 8}, {15, 5, 8}, {19, 9, 12}, {20, 7, 9}, {38, 25, 27}};
    // The cases sit on both sides of the steps at 10, 15 and 20, where the offset from m changes.
    // The range can drop as m grows: 9 gives 4 to 5 but 10 gives 1 to 4, and 19 gives 9 to 12 but
    // 20 gives 7 to 9. 14 and 15 share 5 to 8.
    for (const auto& c : cases) {
        EXPECT_EQ(Formula::RewardCarIdRange(c.m), std::make_pair(c.lo, c.hi)) << "m = " << c.m;
    }
}

TEST(Formula, RaceRewardDropsTwoDigitsOfThePrice) {
    const struct {
        const char* price;
        int32_t count;
        const char* reward;
    } cases[] = {
        {"150000", 3, "4500"}, {"123456789012345678901234", 10, "12345678901234567890120"},
        {"199", 7, "7"},       {"99", 5, "0"},  // a price under 100 leaves nothing to multiply
        {"5", 5, "0"},         {"150000", 0, "0"},
    };
    for (const auto& c : cases) {
        // The digits are dropped before multiplying: "199" becomes 1, and 1 x 7 is 7, whereas
        // multiplying first would give 1393 and then 13.
        EXPECT_EQ(formula().RaceRewardCoin(c.price, c.count), c.reward)
            << c.price << " x " << c.count;
    }
}

TEST(Formula, OneTickOfIncomeIsPercentTimesIncomeOverHundred) {
    const struct {
        double percent;
        const char* income;
        const char* tick;
    } cases[] = {
        {100, "250", "250"},
        {150, "1000", "1500"},
        {140, "12345678901234567890", "17283950461728395046"},
        {100, "0", "0"},
        {1, "5", "5"},    // 5: fewer than three digits are kept as they are
        {1, "99", "99"},  // two digits are still kept whole
        {1, "100", "1"},  // from three digits on, the last two go
        {3, "333", "9"},
        {150.7, "100", "150"},  // a damaged fractional multiplier counts as its whole part
        {-20, "100", "0"},
    };
    for (const auto& c : cases) {
        // Here the product comes first and the cut second: 3 x 333 = 999, which loses two digits
        // and leaves 9. A negative percentage yields "0", not a negative income.
        EXPECT_EQ(formula().IncomeOfOneTick(c.percent, c.income), c.tick)
            << c.percent << "% of " << c.income;
    }
}

TEST(Formula, OfflineRewardPaysOneTickPerSixSeconds) {
    const struct {
        const char* tick;
        int64_t seconds;
        const char* reward;
    } cases[] = {
        {"250", 3599, "149750"},  // 599 ticks
        {"250", 5, "0"},         {"250", 6, "250"},
        {"250", -60, "0"},       {"98765432109876543210", 7200, "118518518531851851852000"},
    };
    for (const auto& c : cases) {
        // Only whole ticks are paid: 5 seconds give nothing and 6 give one tick. 7200 seconds are
        // 1200 ticks, multiplied exactly. A negative time pays "0", so it cannot take money away.
        EXPECT_EQ(formula().OfflineRewardForTicks(c.tick, c.seconds), c.reward)
            << c.tick << " over " << c.seconds;
    }
}
