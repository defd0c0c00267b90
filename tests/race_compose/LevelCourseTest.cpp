/*
 * Checks how a Level course is composed from the level number: the order of difficulties, the
 * number of pieces, the templates picked and the speed. Low levels follow fixed sequences by band,
 * while from level 51 the length grows with the level and part of the sequence is drawn at random.
 * Because indices are random too, most checks repeat the composition many times, and the fixed
 * parts are checked by changing or repeating the seed.
 */
#include <gtest/gtest.h>

#include "data/DBPlayer.h"
#include "engine/core/Random.h"
#include "tests/race_compose/RaceComposeTest.h"

namespace {

constexpr int S = EntityTrack::SIMPLE;
constexpr int M = EntityTrack::MIDDLE;
constexpr int H = EntityTrack::HARD;
constexpr int P = EntityTrack::SPECIAL;
constexpr int E = EntityTrack::FOR_END;

}  // namespace

using LevelCourseTest = RaceComposeTest;

TEST_F(LevelCourseTest, FirstLevelIsAlwaysTheFixedEasyCourse) {
    // Different seeds must give the same result, which shows that level 1 does not depend on the
    // random generator.
    for (unsigned seed : {1u, 2u, 3u}) {
        engine::Random::Seed(seed);
        const std::vector<EntityTrack> tracks = utils().ComposeLevelTracks(1);
        ASSERT_EQ(tracks.size(), 4u);
        // Each row is index, orientation and level of one piece.
        const int expected[4][3] = {{4, 0, S}, {4, 1, S}, {4, 0, S}, {9, 1, E}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(tracks[i].index(), expected[i][0]) << i;
            EXPECT_EQ(tracks[i].orientation(), expected[i][1]) << i;
            EXPECT_EQ(tracks[i].level(), expected[i][2]) << i;
        }
    }
}

TEST_F(LevelCourseTest, EachLevelBandGetsItsSequenceOfDifficulties) {
    struct Case {
        int level;
        std::vector<int> levels;
    };
    // Levels below 1 are accepted and get the easiest sequence. From 6 to 15 the listed levels
    // share S, M, S, P, M, E, but 6, 8 and 12 have an extra H, M pair before the closing piece, so
    // level 6 is longer than level 7.
    const Case cases[] = {
        {-3, {S, S, S, E}},
        {0, {S, S, S, E}},
        {2, {S, S, S, E}},
        {3, {S, S, M, E}},
        {5, {S, S, M, E}},
        {6, {S, M, S, P, M, H, M, E}},
        {7, {S, M, S, P, M, E}},
        {8, {S, M, S, P, M, H, M, E}},
        {12, {S, M, S, P, M, H, M, E}},
        {15, {S, M, S, P, M, E}},
        {16, {S, M, P, M, M, E}},
        {30, {S, M, P, M, M, E}},
        {31, {S, H, M, P, M, H, M, E}},
        {50, {S, H, M, P, M, H, M, E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        for (int run = 0; run < 20; ++run) {
            const std::vector<EntityTrack> tracks = utils().ComposeLevelTracks(c.level);
            ASSERT_EQ(Levels(tracks), c.levels);
            ExpectLevelPoolsAndAlternation(tracks);
        }
    }
}

TEST_F(LevelCourseTest, TheExtraHardPieceOfLevelsSixEightAndTwelveIsAlwaysTemplateNine) {
    for (int level : {6, 8, 12}) {
        for (int run = 0; run < 10; ++run) {
            const std::vector<EntityTrack> tracks = utils().ComposeLevelTracks(level);
            ASSERT_EQ(tracks.size(), 8u);
            // Position 5 is where the extra pair begins; its index is fixed, unlike the randomly
            // drawn ones.
            EXPECT_EQ(tracks[5].level(), H);
            EXPECT_EQ(tracks[5].index(), 9) << "level " << level;
        }
    }
}

TEST_F(LevelCourseTest, FromLevelFiftyOneEveryTenLevelsAddAPair) {
    struct Case {
        int level;
        size_t length;
    };
    // The length is two pieces for each full ten levels, plus the opening and closing piece. Level
    // 59 gives 2 * 5 + 2 = 12, level 60 gives 2 * 6 + 2 = 14 and level 1000 gives 202.
    const Case cases[] = {{51, 12}, {59, 12}, {60, 14}, {99, 20}, {120, 26}, {1000, 202}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        int hard = 0;
        int special = 0;
        for (int run = 0; run < 20; ++run) {
            const std::vector<EntityTrack> tracks = utils().ComposeLevelTracks(c.level);
            ASSERT_EQ(tracks.size(), c.length);
            EXPECT_EQ(tracks.front().level(), S);
            EXPECT_EQ(tracks.back().level(), E);
            // Walks the pairs between the first and last piece. The bound i + 1 < size keeps the
            // closing piece out: with 12 pieces, i stops at 9 and the last pair is 9 and 10.
            for (size_t i = 1; i + 1 < tracks.size(); i += 2) {
                EXPECT_EQ(tracks[i].level(), M) << i;
                const int second = tracks[i + 1].level();
                ASSERT_TRUE(second == H || second == P) << i;
                (second == H ? hard : special) += 1;
            }
            ExpectLevelPoolsAndAlternation(tracks);
        }
        // One draw in three is hard: both kinds appear, special more often.
        EXPECT_GT(hard, 0);
        // Even the shortest course gives 20 * 5 = 100 draws, with about 33 hard and 67 special
        // expected, so the order is very unlikely to flip by chance.
        EXPECT_GT(special, hard);
    }
}

TEST_F(LevelCourseTest, AFixedSeedRepeatsTheCourse) {
    engine::Random::Seed(77);
    const std::vector<EntityTrack> first = utils().ComposeLevelTracks(64);
    // The first composition used up random numbers, so the seed has to be set again to return to
    // the same starting point.
    engine::Random::Seed(77);
    EXPECT_EQ(utils().ComposeLevelTracks(64), first);
}

TEST_F(LevelCourseTest, NewCourseRunsAtTheLevelSpeedWithTheCarTurningRate) {
    struct Case {
        int level;
        int car;
        size_t length;
    };
    const Case cases[] = {{1, 0, 4}, {5, 3, 4}, {16, 20, 6}, {31, 33, 8}, {120, 38, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        DBPlayer::GetInstance().UpdateLevel(c.level);
        DBPlayer::GetInstance().UpdateUsingCar(c.car);
        // Each case needs an empty cache, since a stored course would be replayed with the level
        // and car of an earlier case.
        const EntityDataForGame data = utils().GetGameData();
        EXPECT_EQ(data.tracks().size(), c.length);
        EXPECT_EQ(data.speed(), TrackUtils::GameSpeed(c.level));
        EXPECT_EQ(data.carRotateSpeed(), TrackUtils::CarRotateSpeed(c.car));
        EXPECT_FALSE(data.weatherShow());
        ExpectLevelPoolsAndAlternation(data.tracks());
        // Composing alone stores nothing; the race start does.
        EXPECT_EQ(DBPlayer::GetInstance().GetCacheGameData(), "");
    }
}
