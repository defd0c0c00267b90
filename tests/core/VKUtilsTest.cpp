#include <gtest/gtest.h>

#include <cmath>

#include "core/VKUtils.h"
#include "engine/core/WallClock.h"

TEST(VKUtils, StartsWithTheLevelModeAndNoFlagsSet) {
    VKUtils& utils = VKUtils::GetInstance();
    EXPECT_EQ(&utils, &VKUtils::GetInstance());
    EXPECT_EQ(VKUtils::sceneType, "0");
    EXPECT_FALSE(utils.IsInit);
    EXPECT_FALSE(utils.IsStartMainMenu);
}

TEST(VKUtils, TheClockFollowsTheWallClockOffset) {
    const int64_t before = VKUtils::GetUnixTimeSeconds();
    engine::WallClock::Advance(3600);
    const int64_t after = VKUtils::GetUnixTimeSeconds();
    engine::WallClock::ResetOffset();
    EXPECT_GE(after - before, 3600);
    EXPECT_LE(after - before, 3602);
    EXPECT_GT(before, 1700000000);  // a plausible present, in seconds not milliseconds
}

TEST(VKUtils, AdvertHeightDropsTheFraction) {
    EXPECT_EQ(VKUtils::AdpixelHeight(100.7f, 2.0f), 201);
    EXPECT_EQ(VKUtils::AdpixelHeight(250.0f, 0.5f), 125);
    EXPECT_EQ(VKUtils::AdpixelHeight(std::nanf(""), 2.0f), 0);
    EXPECT_EQ(VKUtils::AdpixelHeight(1e30f, 1e30f), 0);
}
