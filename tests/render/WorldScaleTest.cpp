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

namespace {
// Feeds a second of paced frames (the browser's: gaps between display refreshes) whose gaps in
// milliseconds repeat `pattern`, after one gap of `stallMs` (a first use's upload, if any);
// returns the clock after them.
double pacedSecond(WorldScale& scale, std::initializer_list<double> pattern, double now,
                   double stallMs = 0.0) {
    if (stallMs > 0.0) scale.Sample(stallMs / 1000.0, now += stallMs / 1000.0);
    const double end = now + 1.05;
    while (now < end) {
        for (double ms : pattern) scale.Sample(ms / 1000.0, now += ms / 1000.0);
    }
    return now;
}
}  // namespace

// In the browser the frames come at the display's rate: a gap of one refresh (give or take its
// jitter, and a stall for an upload) is a frame on budget, however the gaps fall about the
// budget; frames that miss refreshes shrink the world by the frame rate they keep.
TEST(WorldScale, PacedFramesOnTimeKeepTheScaleAndMissedOnesShrinkIt) {
    struct Case {
        const char* name;
        std::initializer_list<double> gapsMs;
        double stallMs;
        float scale;
        bool settled;
    };
    const Case cases[] = {
        {"on time, jittering above the budget", {16.9, 17.0, 16.5}, 0.0, 1.0f, true},
        {"on time after a 300 ms upload", {16.7}, 300.0, 1.0f, true},
        // A third of the frames a refresh late: 45 frames a second, the world at
        // sqrt(0.85 * 16.7 / 22.2) = 0.80.
        {"one frame in three late", {16.7, 16.7, 33.3}, 0.0, 0.75f, false},
        {"every frame late", {33.3}, 0.0, 0.625f, false},  // sqrt(0.85 / 2) = 0.65
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldScale scale(kBudget);
        scale.SetPaced(true);
        pacedSecond(scale, c.gapsMs, 0.0, c.stallMs);
        EXPECT_EQ(scale.Scale(), c.scale);
        EXPECT_EQ(scale.Settled(), c.settled);
    }
}

// Paced frames never show room to spare, so a scale that held tries a step sharper: kept when
// that holds too, else the race goes back to the one that held; the next race tries again.
TEST(WorldScale, APacedScaleThatHeldTriesAStepSharper) {
    WorldScale scale(kBudget);
    scale.SetPaced(true);
    double now = pacedSecond(scale, {50.0}, 0.0);  // sqrt(0.85 / 3) = 0.53
    EXPECT_EQ(scale.Scale(), 0.5f);
    now = pacedSecond(scale, {16.7}, now);
    EXPECT_EQ(scale.Scale(), 0.625f) << "on time at 0.5: a step up, on trial";
    EXPECT_FALSE(scale.Settled());
    now = pacedSecond(scale, {20.0}, now);
    EXPECT_EQ(scale.Scale(), 0.5f) << "the step up missed: back to the scale that held";
    EXPECT_TRUE(scale.Settled());
    now = pacedSecond(scale, {16.7}, now);
    EXPECT_EQ(scale.Scale(), 0.5f) << "settled for the race";

    scale.Restart();
    now = pacedSecond(scale, {16.7}, now);
    EXPECT_EQ(scale.Scale(), 0.625f);
    now = pacedSecond(scale, {16.7}, now);
    EXPECT_EQ(scale.Scale(), 0.75f) << "the step held: another one";
    now = pacedSecond(scale, {16.7}, now);
    EXPECT_EQ(scale.Scale(), 0.75f) << "no second left to judge a third step";
    EXPECT_TRUE(scale.Settled());

    // A race that ends while a step is on trial leaves the next race the scale that held.
    scale.Restart();
    pacedSecond(scale, {16.7}, now);
    ASSERT_EQ(scale.Scale(), 0.875f);
    scale.Restart();
    EXPECT_EQ(scale.Scale(), 0.75f);
}
