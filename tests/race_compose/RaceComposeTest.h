#pragma once
#include <string>
#include <vector>

#include "race/EntityDataForGame.h"
#include "race/EntityTrack.h"
#include "race/TrackUtils.h"
#include "tests/data/DataTestFixture.h"

// A fresh data folder from the shipped database, a fixed seed and the debug log captured.
class RaceComposeTest : public DataTest {
protected:
    static constexpr unsigned SEED = 20240611;

    void SetUp() override;
    void TearDown() override;

    static TrackUtils& utils() { return TrackUtils::GetInstance(); }
    // The pool a Level-mode piece of this difficulty draws from.
    static const std::vector<int>& LevelPool(int level);
    static std::vector<int> Levels(const std::vector<EntityTrack>& tracks);
    // Every piece names a template of its pool and the orientation alternates from horizontal.
    static void ExpectLevelPoolsAndAlternation(const std::vector<EntityTrack>& tracks);
    bool LoggedContaining(const std::string& part) const;

    std::vector<std::string> _log;
};
