/*
 * Pins down the template pools, the random picks from them and the speed tables of TrackUtils. The
 * pool test walks one table of cases, comparing each list with the expected indices and then
 * drawing from it many times. The band tests call static functions with plain numbers and need no
 * fixture, while the last test goes through DBPlayer and so runs on the data fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "data/DBPlayer.h"
#include "tests/race_compose/RaceComposeTest.h"

namespace {

// One pool with the picker that draws from it. The level is what the picked piece must carry,
// which for the speed pools is SIMPLE, SPECIAL or FOR_END, as they have no level of their own.
struct PoolCase {
    const char* name;
    // Returns a reference, and the lambdas spell out that return type, because the test compares
    // addresses; a lambda with a deduced type would return a copy.
    std::function<const std::vector<int>&()> pool;
    std::function<EntityTrack()> pick;
    int size;
    int level;
};

std::vector<PoolCase> poolCases() {
    // The lambdas capture u by reference, which binds them to the TrackUtils instance and not to a
    // local, so they still work after this function returns.
    TrackUtils& u = TrackUtils::GetInstance();
    return {
        {"simple", [&u]() -> const std::vector<int>& { return u.GetSimpleMap(); },
         [&u] { return u.GetRandomSimpleMap(); }, 11, EntityTrack::SIMPLE},
        {"middle", [&u]() -> const std::vector<int>& { return u.GetMiddleMap(); },
         [&u] { return u.GetRandomMiddleMap(); }, 23, EntityTrack::MIDDLE},
        {"hard", [&u]() -> const std::vector<int>& { return u.GetHardMap(); },
         [&u] { return u.GetRandomHardMap(); }, 12, EntityTrack::HARD},
        {"special", [&u]() -> const std::vector<int>& { return u.GetSpecialMap(); },
         [&u] { return u.GetRandomSpecialMap(); }, 16, EntityTrack::SPECIAL},
        {"for end", [&u]() -> const std::vector<int>& { return u.GetForEndMap(); },
         [&u] { return u.GetRandomForEndMap(); }, 12, EntityTrack::FOR_END},
        {"speed", [&u]() -> const std::vector<int>& { return u.GetForSpeedMap(); },
         [&u] { return u.GetRandomForSpeedMap(); }, 4, EntityTrack::SIMPLE},
        {"speed special", [&u]() -> const std::vector<int>& { return u.GetForSpeedSpecial(); },
         [&u] { return u.GetRandomForSpeedSpecialMap(); }, 4, EntityTrack::SPECIAL},
        {"speed end", [&u]() -> const std::vector<int>& { return u.GetForSpeedEnd(); },
         [&u] { return u.GetRandomForSpeedEndMap(); }, 1, EntityTrack::FOR_END},
    };
}

}  // namespace

using TrackPoolTest = RaceComposeTest;

TEST_F(TrackPoolTest, PoolsHoldEveryTemplateIndexOnceAndPicksCoverThem) {
    for (const PoolCase& c : poolCases()) {
        SCOPED_TRACE(c.name);
        std::vector<int> expected;
        for (int i = 0; i < c.size; ++i) expected.push_back(i);
        // Compares order as well as content: a pool of size 4 must be exactly 0, 1, 2, 3.
        EXPECT_EQ(c.pool(), expected);
        // The same list object every time: built once, then kept.
        EXPECT_EQ(&c.pool(), &c.pool());

        std::set<int> drawn;
        // Forty draws per template make a miss very unlikely if the picks are even: with 23
        // templates there are 920 draws, and the chance that a given one never comes up is about e
        // to the power of -41.
        for (int draw = 0; draw < 40 * c.size; ++draw) {
            const EntityTrack t = c.pick();
            ASSERT_EQ(t.level(), c.level);
            ASSERT_EQ(t.orientation(), EntityTrack::ORI_HOR);
            ASSERT_GE(t.index(), 0);
            ASSERT_LT(t.index(), c.size);
            drawn.insert(t.index());
        }
        // Every index in the set was already asserted to lie in 0 to size - 1, so a full count
        // means that each template was drawn.
        EXPECT_EQ(static_cast<int>(drawn.size()), c.size) << "some template is never drawn";
    }
}

TEST(RaceSpeedTest, LevelAndArenaSpeedsFollowTheLevelBands) {
    struct Case {
        int level;
        float level_speed;
        float arena_speed;
    };
    // Lists both ends of each band so that a boundary moved by one level shows up: level 5 still
    // gives 19 and level 6 gives 20. Levels below 1 share the first band, and the last one, from
    // 111, has no upper end.
    const Case cases[] = {
        {-7, 18, 20},        {0, 18, 20},        {1, 18, 20},         {2, 19, 21},
        {5, 19, 21},         {6, 20, 22},        {15, 20, 22},        {16, 21, 23},
        {30, 21, 23},        {31, 22, 23.3f},    {40, 22, 23.3f},     {41, 22.5f, 23.6f},
        {50, 22.5f, 23.6f},  {51, 23, 24},       {60, 23, 24},        {61, 23.3f, 24.3f},
        {70, 23.3f, 24.3f},  {71, 23.6f, 24.6f}, {80, 23.6f, 24.6f},  {81, 24, 25},
        {90, 24, 25},        {91, 24.3f, 25.3f}, {100, 24.3f, 25.3f}, {101, 24.6f, 25.6f},
        {110, 24.6f, 25.6f}, {111, 25, 26},      {5000, 25, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(TrackUtils::GameSpeed(c.level), c.level_speed);
        EXPECT_EQ(TrackUtils::SpeedGameSpeed(c.level), c.arena_speed);
    }
}

TEST(RaceSpeedTest, EndlessSpeedRisesWithTheBatchNumber) {
    // The first steps are three batches wide, but the 24 band holds only batches 12 and 13; 24.5
    // covers 14 to 17, and from 18 on the speed stays at 25.
    const std::pair<int, float> cases[] = {
        {0, 20},  {2, 20},  {3, 21},  {5, 21},     {6, 22},     {8, 22},  {9, 23},
        {11, 23}, {12, 24}, {13, 24}, {14, 24.5f}, {17, 24.5f}, {18, 25}, {400, 25},
    };
    for (const auto& [batch, speed] : cases)
        EXPECT_EQ(TrackUtils::GameSpeedEndless(batch), speed) << "batch " << batch;
}

TEST(RaceSpeedTest, TurningRateRoundsLikeTheCarsAlwaysTurned) {
    // One single-precision step above the float nearest 0.001.
    EXPECT_EQ(TrackUtils::CAR_ROTATE_STEP, std::nextafter(0.001f, 1.0f));
    // Expected values rounded to float after the product and again after the sum; car 1 differs
    // from a double computation, 16 from a multiplier of 0.001f, 33 from both.
    const std::pair<int, float> cases[] = {
        {0, 0x1.eb851ep-5f},  {1, 0x1.f3b644p-5f},  {16, 0x1.374bc8p-4f},
        {21, 0x1.4bc6a8p-4f}, {33, 0x1.7ced94p-4f}, {39, 0x1.958108p-4f},
    };
    for (const auto& [car, rate] : cases)
        EXPECT_EQ(TrackUtils::CarRotateSpeed(car), rate) << "car " << car;
}

TEST_F(TrackPoolTest, TurningRateFollowsTheCarInUse) {
    DBPlayer::GetInstance().UpdateUsingCar(33);
    EXPECT_EQ(utils().GetCarRotateSpeed(), 0x1.7ced94p-4f);
    // Changing the car a second time shows that the rate follows the current car and is not kept
    // from the first call.
    DBPlayer::GetInstance().UpdateUsingCar(1);
    EXPECT_EQ(utils().GetCarRotateSpeed(), 0x1.f3b644p-5f);
}
