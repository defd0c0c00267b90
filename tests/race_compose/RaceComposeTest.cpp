/*
 * Gives the race composing tests a repeatable start and a way to read back what was logged. SetUp
 * runs the base fixture, seeds engine::Random, empties _log and then points the log sink at it;
 * TearDown detaches the sink before the base fixture cleans up. The static helpers turn a list of
 * composed pieces into levels or check each piece against the pool of its level.
 */
#include "tests/race_compose/RaceComposeTest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void RaceComposeTest::SetUp() {
    DataTest::SetUp();
    engine::Random::Seed(SEED);
    _log.clear();
    engine::SetLogSink([this](const std::string& line) { _log.push_back(line); });
}

void RaceComposeTest::TearDown() {
    // The sink holds this fixture's address, so it has to go before the fixture is destroyed, or a
    // later log line would write into a dead _log.
    engine::SetLogSink(nullptr);
    DataTest::TearDown();
}

const std::vector<int>& RaceComposeTest::LevelPool(int level) {
    switch (level) {
        case EntityTrack::SIMPLE:
            return utils().GetSimpleMap();
        case EntityTrack::MIDDLE:
            return utils().GetMiddleMap();
        case EntityTrack::HARD:
            return utils().GetHardMap();
        case EntityTrack::SPECIAL:
            return utils().GetSpecialMap();
        default:
            return utils().GetForEndMap();
    }
}

std::vector<int> RaceComposeTest::Levels(const std::vector<EntityTrack>& tracks) {
    std::vector<int> out;
    for (const EntityTrack& t : tracks) out.push_back(t.level());
    return out;
}

void RaceComposeTest::ExpectLevelPoolsAndAlternation(const std::vector<EntityTrack>& tracks) {
    for (size_t i = 0; i < tracks.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        EXPECT_EQ(tracks[i].orientation(), static_cast<int>(i % 2));
        // LevelPool sends an unknown level to the for-end pool, so the range is asserted first;
        // otherwise a bad level could pass with a plausible index.
        ASSERT_GE(tracks[i].level(), EntityTrack::SIMPLE);
        ASSERT_LE(tracks[i].level(), EntityTrack::FOR_END);
        const std::vector<int>& pool = LevelPool(tracks[i].level());
        EXPECT_NE(std::find(pool.begin(), pool.end(), tracks[i].index()), pool.end())
            << "index " << tracks[i].index();
    }
}

bool RaceComposeTest::LoggedContaining(const std::string& part) const {
    return std::any_of(_log.begin(), _log.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}
