/*
 * Checks the course the Arena's spawner builds, its replay on a retry, the race speed per level
 * and the place a car takes from the piece below it. The tests load the scene through the fixture
 * and read its live objects; those about speed and place also start the driving first. The level
 * and the cached course outlive a scene unload, so a test can reload the Arena and compare.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/storage/SettingsStore.h"
#include "race/ArenaRoad.h"
#include "race/EvnSpawnerArena.h"
#include "race/GameController.h"
#include "race/OtherPlayer.h"
#include "race/Player.h"
#include "race/RaceAutopilot.h"
#include "race/TrackSpawner.h"
#include "race/TrackUtils.h"
#include "tests/arena/ArenaTestFixture.h"

TEST_F(ArenaTest, TheCourseIsLaidOutFromTheStartAndNumberedAlongIt) {
    LoadArena();
    auto* builder = dynamic_cast<EvnSpawnerArena*>(spawner());
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(ctrl()->gameType, GameType::Arena);
    ASSERT_EQ(builder->entityTracks.tracks().size(), 6u);
    // Six course pieces and the finish plaza, each attached at the previous one's exit.
    ASSERT_EQ(builder->_nTrackNodes.size(), 7u);
    EXPECT_EQ(builder->_nTrackNodes[0]->position(), builder->start->position());
    for (size_t i = 0; i < builder->_nTrackNodes.size(); ++i) {
        engine::GameObject* piece = builder->_nTrackNodes[i].get();
        SCOPED_TRACE(piece->name());
        auto* road = piece->GetComponent<ArenaRoad>();
        ASSERT_NE(road, nullptr);
        // Places count from 1, so a car whose rankRoad is still 0 has taken none.
        EXPECT_EQ(road->rankRoad, static_cast<int>(i) + 1);
        EXPECT_EQ(piece->GetChild(0)->layer(), engine::Layers::Road);
        if (i + 1 < builder->_nTrackNodes.size()) {
            engine::GameObject* exit = piece->Find("OutputNode");
            ASSERT_NE(exit, nullptr);
            // A tolerance is used here because the exit's position is computed from its piece, so
            // rounding may creep in.
            EXPECT_NEAR(glm::distance(exit->position(), builder->_nTrackNodes[i + 1]->position()),
                        0.0f, 1e-3f);
        }
    }
    // The special piece comes twice, first horizontal then vertical.
    const auto& tracks = builder->entityTracks.tracks();
    EXPECT_EQ(tracks[2]._index, tracks[3]._index);
    EXPECT_EQ(tracks[2]._level, 3);
    EXPECT_EQ(builder->_nTrackNodes[6]->name(), "ArenaEnd");
}

TEST_F(ArenaTest, TheCourseIsCachedUntilWonAndPassedPiecesTrimToTwo) {
    LoadArena();
    const std::string cached =
        engine::SettingsStore::Instance().GetString("speed_mode_map_cache", "");
    EXPECT_FALSE(cached.empty());
    auto* builder = dynamic_cast<EvnSpawnerArena*>(spawner());
    std::vector<int> first;
    for (const auto& t : builder->entityTracks.tracks()) first.push_back(t._index);
    // Trimming: each further "ShowForest" destroys the oldest piece while more than two live.
    for (int k = 0; k < 8; ++k) builder->ShowForest();
    // Seven pieces need five trims to come down to two; the last three of the eight calls show
    // that trimming stops there.
    Step(1);
    EXPECT_EQ(builder->_nTrackNodes.size(), 2u);
    // The count keeps growing with each call, to 15 here, although only two pieces are left.
    EXPECT_EQ(builder->GetForestCount(), 7 + 8);

    // A retry replays the same course.
    engine::SceneManager::UnloadAll();
    LoadArena();
    // The unload destroyed the old spawner, so it is looked up again. The indices in "first" are
    // copies and stay valid.
    builder = dynamic_cast<EvnSpawnerArena*>(spawner());
    std::vector<int> second;
    for (const auto& t : builder->entityTracks.tracks()) second.push_back(t._index);
    EXPECT_EQ(first, second);
}

TEST_F(ArenaTest, TheSpeedModeLevelSetsTheRaceSpeed) {
    // The speed rises by 3 over the first fifteen levels but only by 0.3 over the next fifteen.
    struct Case {
        int level;
        float speed;
    } cases[] = {{1, 20.0f}, {16, 23.0f}, {31, 23.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The argument is one below the wanted level: 15 for level 16.
        TrackUtils::GetInstance().UpdateSpeedModeLevel(c.level - 1);
        // Without this, the next load would replay the course cached for the previous case.
        TrackUtils::GetInstance().ClearSpeedModeMap();
        LoadArena();
        StartDriving();
        EXPECT_FLOAT_EQ(player()->_runSpeed, c.speed);
        for (OtherPlayer* rival : Rivals()) EXPECT_FLOAT_EQ(rival->_runSpeed, c.speed - 2.0f);
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(ArenaTest, TheCarTakesThePlaceOfThePieceUnderItButNotOfTheRivalsStart) {
    LoadArena();
    StartDriving();
    auto* own = car()->GetComponent<ArenaRoad>();
    ASSERT_NE(own, nullptr);
    // On the start road the marker "ai起点" lies under the car: no place is taken.
    StepSeconds(0.2f);
    EXPECT_EQ(own->rankRoad, 0);
    // Put the car onto the third piece: the probe copies its place and orientation.
    engine::GameObject* piece = spawner()->_nTrackNodes[2].get();
    // Index 2 is the third piece, hence the place 3 expected below.
    car()->SetPosition(piece->Find("RecoverPos")->position() + glm::vec3(0, 0.05f, 0));
    Step(2);
    EXPECT_EQ(own->rankRoad, 3);
    EXPECT_EQ(own->direction, piece->GetComponent<ArenaRoad>()->direction);
}
