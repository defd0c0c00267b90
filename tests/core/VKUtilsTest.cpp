/*
 * Covers the VKUtils singleton: its starting state, its clock, the advert height calculation and
 * the calls it passes on to the phone side. The phone side is replaced by a recorder, and the
 * advert request travels from VKUtils through an AdManager component to that recorder. The clock
 * offset and the installed side are shared by the whole process, so the tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/AdManager.h"
#include "core/PlatformSide.h"
#include "core/VKUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"

TEST(VKUtils, StartsWithTheLevelModeAndNoFlagsSet) {
    VKUtils& utils = VKUtils::GetInstance();
    EXPECT_EQ(&utils, &VKUtils::GetInstance());
    // These are shared values, so the test holds as long as nothing earlier in the same process
    // has changed them.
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
    // The two spare seconds allow for real time passing between the readings.
    EXPECT_LE(after - before, 3602);
    EXPECT_GT(before, 1700000000);  // a plausible present, in seconds not milliseconds
}

TEST(VKUtils, AdvertHeightDropsTheFraction) {
    EXPECT_EQ(VKUtils::AdpixelHeight(100.7f, 2.0f), 201);
    EXPECT_EQ(VKUtils::AdpixelHeight(250.0f, 0.5f), 125);
    // NaN, and a product that overflows float to infinity, have no int value, and converting them
    // directly would be undefined; the expected result is 0.
    EXPECT_EQ(VKUtils::AdpixelHeight(std::nanf(""), 2.0f), 0);
    EXPECT_EQ(VKUtils::AdpixelHeight(1e30f, 1e30f), 0);
}

namespace {
// Records what the game asks of the phone side.
class RecordingSide : public PlatformSide {
public:
    bool isRewardedVideoLoaded() override { return false; }
    void showRewardedVideo(engine::GameObject*) override {}
    bool isInterstitialLoaded() override { return false; }
    void showInterstitial(engine::GameObject*) override {}
    void showNative(int heightPixels) override { nativeHeights.push_back(heightPixels); }
    void destroyNative() override {}
    void share(const std::string&) override {}
    // The answer alternates, false on the first read and true on the second, so a cached value
    // would show.
    bool lowPhone() override { return ++lowPhoneReads % 2 == 0; }
    void openStorePage() override {}
    void showLeaderboards() override {}
    void showAchievements() override {}
    std::vector<int> nativeHeights;
    int lowPhoneReads = 0;
};
}  // namespace

TEST(VKUtils, AdpixelAsksTheBridgeForTheTruncatedHeightAndTheDeviceFlagIsReadEachTime) {
    auto side = std::make_shared<RecordingSide>();
    PlatformSide::Install(side);
    engine::GameObject* holder = engine::GameObject::Create("AdHolder");
    auto* ads = holder->AddComponent<AdManager>();
    VKUtils::GetInstance().Adpixel(100.7f, 2.0f, ads);
    VKUtils::GetInstance().Adpixel(100.7f, 2.0f, nullptr);  // no bridge: nothing shown
    // A single entry covers both calls: 100.7 x 2 is cut to 201, and the call without a bridge
    // adds nothing.
    EXPECT_EQ(side->nativeHeights, std::vector<int>{201});
    EXPECT_FALSE(VKUtils::GetInstance().isLowPhone());
    EXPECT_TRUE(VKUtils::GetInstance().isLowPhone());  // not cached
    PlatformSide::Install(nullptr);
    engine::GameObject::Destroy(holder);
}
