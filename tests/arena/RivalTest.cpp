#include <gtest/gtest.h>

#include <algorithm>

#include "core/EventCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "race/ArenaRoad.h"
#include "race/GameController.h"
#include "race/OtherPlayer.h"
#include "race/Player.h"
#include "race/PlayerCollision.h"
#include "race/TrackSpawner.h"
#include "race/content/CarModels.h"
#include "tests/arena/ArenaTestFixture.h"

namespace {

// A bare scene with one road template and one rival on it, no controller: the rival's turning
// rules alone.
class RivalLabTest : public ArenaTest {
protected:
    void Open(const std::string& roadTemplate, const glm::vec3& roadAt, const glm::vec3& rivalAt) {
        engine::SceneManager::Register("RivalLab", 90, [=, this](engine::Scene&) {
            engine::GameObject* road = engine::Templates::Instantiate(roadTemplate);
            ASSERT_NE(road, nullptr);
            road->SetPosition(roadAt);
            exit = road->Find("OutPos");
            engine::GameObject* car = engine::GameObject::Create("OtherPlayer1");
            car->SetPosition(rivalAt);
            CarModels::BuildCarAnima(car, true);
            car->AddComponent<ArenaRoad>();
            rival = car->AddComponent<OtherPlayer>();
        });
        ASSERT_TRUE(engine::SceneManager::LoadScene("RivalLab"));
        Step(1);
        ASSERT_FALSE(rival->enabled()) << "a rival waits for the start";
        EventCenter::Broadcast(EventTypeGame::BeginPlaying);
        rival->_runSpeed = 18.0f;
        rival->turningSpeed = rival->turning;
        rival->_carturningSpeed = 2.0f;
    }
    // Steps one tick at a time and counts the heading switches.
    int StepCountingSwitches(float seconds) {
        int switches = 0;
        bool was = rival->_direction;
        for (int i = 0; i < static_cast<int>(seconds * 120); ++i) {
            Step(1);
            if (rival->_direction != was) ++switches;
            was = rival->_direction;
        }
        return switches;
    }
    OtherPlayer* rival = nullptr;
    engine::GameObject* exit = nullptr;
};

}  // namespace

TEST_F(RivalLabTest, OnTheStartMarkerTheRivalTurnsOnlyWithinTenOfTheExit) {
    // The start road's exit is at z 0; the rival starts 12 short of it.
    Open("Run/Track/AIStartRoad", {0, 0, -40}, {0, 0, -12});
    ASSERT_NE(exit, nullptr);
    float zAtSwitch = 0.0f;
    for (int i = 0; i < 240 && !rival->_direction; ++i) {
        Step(1);
        zAtSwitch = rival->gameObject()->position().z;
    }
    ASSERT_TRUE(rival->_direction);
    const float toGo = exit->position().z - zAtSwitch;
    EXPECT_LT(toGo, 10.0f);
    EXPECT_GT(toGo, 10.0f - 18.0f / 120.0f - 1e-3f)
        << "it turns in the first tick inside the window";
    EXPECT_EQ(rival->_switchhit, "ai起点");
    // Its place is not taken from the start marker.
    EXPECT_EQ(rival->GetComponent<ArenaRoad>()->rankRoad, 0);
}

TEST_F(RivalLabTest, ARivalNeverSwitchesTwiceOnOneGroundCollider) {
    // Off the centre line of a vertical piece: after the switch at 10 before the exit, the
    // distance along the new heading (own x - exit x = 5) is inside the window too.
    Open("Run/Track/V_ArenaLevel_00", {0, 0, 0}, {5, 0, 0});
    ASSERT_NE(exit, nullptr);
    rival->gameObject()->SetPosition({5.0f, 0.0f, exit->position().z - 12.0f});
    EXPECT_EQ(StepCountingSwitches(1.5f), 1);
    EXPECT_TRUE(rival->_direction);
    EXPECT_EQ(rival->_switchhit, "Road_V_ArenaLevel_00");
}

TEST_F(RivalLabTest, ARivalRunsAlongItsOwnAxisAtItsSpeed) {
    Open("Run/Track/V_ArenaLevel_01", {0, 0, 0}, {0, 0, 5});
    const glm::vec3 before = rival->gameObject()->position();
    StepSeconds(1.0f);
    const glm::vec3 after = rival->gameObject()->position();
    EXPECT_NEAR(after.z - before.z, 18.0f, 0.05f);
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f) << "no gravity";
}

TEST_F(ArenaTest, RivalsGetAModelWithoutPickupsAndSpeedTwoBelowThePlayer) {
    LoadArena();
    const auto rivals = Rivals();
    ASSERT_EQ(rivals.size(), 3u);
    for (OtherPlayer* rival : rivals) {
        SCOPED_TRACE(rival->gameObject()->name());
        engine::GameObject* anima = rival->gameObject()->Find("carAnima");
        ASSERT_NE(anima, nullptr);
        EXPECT_EQ(anima->GetComponentInChildren<PlayerCollision>(true), nullptr);
        bool hasModel = false;
        for (int i = 0; i < anima->childCount(); ++i)
            if (engine::GameObject* obs = anima->GetChild(i)->Find("Obs Collider")) {
                hasModel = true;
                EXPECT_FALSE(obs->activeSelf());
            }
        EXPECT_TRUE(hasModel);
        EXPECT_FALSE(rival->enabled());
    }
    StartDriving();
    for (OtherPlayer* rival : rivals) {
        EXPECT_TRUE(rival->enabled());
        EXPECT_FLOAT_EQ(rival->_runSpeed, ctrl()->_playerSpeed - 2.0f);
    }
    EXPECT_FLOAT_EQ(ctrl()->_playerSpeed, 20.0f);
}

TEST_F(ArenaTest, RivalsCrossingTheFinishPushThePlayersPlaceDown) {
    LoadArena();
    StartDriving();
    engine::GameObject* finish = spawner()->_nTrackNodes.back()->FindDeep("FinishLine");
    ASSERT_NE(finish, nullptr);
    // Two rivals are carried over the finish line; the trigger contact counts each once.
    const auto rivals = Rivals();
    for (int i = 0; i < 2; ++i) {
        rivals[static_cast<size_t>(i)]->gameObject()->SetPosition(finish->position());
        Step(3);
    }
    EXPECT_EQ(ctrl()->_tempRanking, 3);
}

// Each rival drives in a lane of its own beside the rivals' common line, which runs near the middle
// of the road where the player drives: through a whole race the player's car never drives through
// a rival's, and the rivals' cars and name plates never come closer than a car's width.
TEST_F(ArenaTest, RivalsKeepTheirCarsAndPlatesApart) {
    Player::SetAutopilot(true);
    LoadArena();
    StartDriving();
    const auto rivals = Rivals();
    ASSERT_EQ(rivals.size(), 3u);
    float closestCars = 1e9f, closestPlates = 1e9f, closestToPlayer = 1e9f;
    const auto flat = [](glm::vec3 v) { return glm::vec2(v.x, v.z); };
    for (int t = 0; t < 40 * 120 && ctrl()->GetGameState() == GameState::Playing; ++t) {
        Step(1);
        for (OtherPlayer* rival : rivals)
            closestToPlayer =
                std::min(closestToPlayer,
                         glm::distance(flat(car()->position()),
                                       flat(rival->gameObject()->Find("carAnima")->position())));
        for (size_t a = 0; a < rivals.size(); ++a)
            for (size_t b = a + 1; b < rivals.size(); ++b) {
                closestCars = std::min(
                    closestCars,
                    glm::distance(flat(rivals[a]->gameObject()->Find("carAnima")->position()),
                                  flat(rivals[b]->gameObject()->Find("carAnima")->position())));
                closestPlates = std::min(
                    closestPlates,
                    glm::distance(rivals[a]->gameObject()->Find("NameCanvas")->position(),
                                  rivals[b]->gameObject()->Find("NameCanvas")->position()));
            }
    }
    EXPECT_GT(closestToPlayer, 2.5f) << "the player drove through a rival";
    EXPECT_GT(closestCars, 2.5f);
    EXPECT_GT(closestPlates, 2.5f);
    Player::SetAutopilot(false);
}
