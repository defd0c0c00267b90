#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/WorldScale.h"

using engine::WorldScale;

namespace {
constexpr double kBudget = 1.0 / 60.0;

// Feeds a second of frames (60 of them) that each cost `share` of the budget at `now` onwards;
// returns the clock after them.
double second(WorldScale& scale, double share, double now) {
    for (int i = 0; i < 61; ++i) scale.Sample(share * kBudget, now + i / 60.0);
    return now + 61 / 60.0;
}
}  // namespace

// The first second of frames sets the scale that brings their cost under the budget, in eighths,
// never below the least scale; frames that fit leave it alone.
TEST(WorldScale, TheFirstSecondChoosesTheScaleThatHoldsTheBudget) {
    struct Case {
        const char* name;
        double share;  // of the budget a frame costs at full scale
        float scale;
    };
    const Case cases[] = {
        {"fits", 0.9, 1.0f},
        {"cheap", 0.2, 1.0f},
        {"twice the budget", 2.0, 0.625f},  // sqrt(0.85 / 2) = 0.65
        {"four times", 4.0, 0.5f},          // sqrt(0.85 / 4) = 0.46, held at the least
        {"far too dear", 30.0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldScale scale(kBudget);
        for (int i = 0; i < 30; ++i) scale.Sample(c.share * kBudget, i / 60.0);
        EXPECT_EQ(scale.Scale(), 1.0f) << "nothing decided before a second has passed";
        second(scale, c.share, 0.5);
        EXPECT_EQ(scale.Scale(), c.scale);
    }
}

// A few steps, each on a second of frames at the scale before it, then the scale holds for the
// race; the next race measures again from there, and frames with room to spare draw sharper.
TEST(WorldScale, ItStepsAFewTimesThenHoldsUntilTheNextRace) {
    WorldScale scale(kBudget);
    double now = second(scale, 1.5, 0.0);  // sqrt(0.85 / 1.5) = 0.75
    EXPECT_EQ(scale.Scale(), 0.75f);
    now = second(scale, 1.3, now);  // still dear at 0.75: 0.75 * sqrt(0.85 / 1.3) = 0.61
    EXPECT_EQ(scale.Scale(), 0.5f);
    now = second(scale, 0.7, now);
    EXPECT_EQ(scale.Scale(), 0.5f) << "a frame that fits keeps its scale";
    EXPECT_TRUE(scale.Settled());
    now = second(scale, 5.0, now);
    EXPECT_EQ(scale.Scale(), 0.5f) << "settled: the race keeps its scale";

    scale.Restart();
    EXPECT_FALSE(scale.Settled());
    second(scale, 0.2, now);  // 0.5 * sqrt(0.85 / 0.2) = 1.03
    EXPECT_EQ(scale.Scale(), 1.0f);
}

// Measurements that mean nothing are left out; a fixed scale never moves.
TEST(WorldScale, NonsenseIsIgnoredAndAFixedScaleHolds) {
    WorldScale scale(kBudget);
    for (int i = 0; i < 200; ++i) {
        scale.Sample(std::numeric_limits<double>::quiet_NaN(), i / 60.0);
        scale.Sample(-1.0, i / 60.0);
    }
    EXPECT_EQ(scale.Scale(), 1.0f);
    WorldScale fixed(kBudget);
    fixed.Fix(0.3f);
    EXPECT_EQ(fixed.Scale(), 0.5f) << "within the bounds";
    second(fixed, 0.1, 0.0);
    EXPECT_EQ(fixed.Scale(), 0.5f);
}
