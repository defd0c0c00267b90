/*
 * Lets the autopilot drive whole races to show that the tracks can be driven: ten levels in a row,
 * then one minute of an endless run. The tests set the autopilot, load a race, start driving and
 * step the simulation while watching the game state. The level test also depends on the stored
 * player level, which rises from one race to the next.
 */
#include <gtest/gtest.h>

#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "race/GameController.h"
#include "race/GameOverSuc.h"
#include "race/Player.h"
#include "race/RaceAutopilot.h"
#include "race/TrackSpawner.h"
#include "tests/race/RaceTestFixture.h"

class AutopilotRaceTest : public RaceTest {
protected:
    // Runs until the race is won or lost (or the time runs out); true when won.
    bool RunToTheEnd(float maxSeconds) {
        // Counts 120 steps to a simulated second, so a limit of 150 seconds allows 18000 steps.
        for (int t = 0; t < static_cast<int>(maxSeconds * 120); ++t) {
            Step(1);
            const GameState state = ctrl()->GetGameState();
            if (state == GameState::Suc) return true;
            // Shock is the state in which a revive is offered, so it counts as lost as well.
            if (state == GameState::End || state == GameState::Shock) return false;
        }
        return false;
    }
};

TEST_F(AutopilotRaceTest, LevelsOneToTenAreWonInARow) {
    SetLevel(1);
    Player::SetAutopilot(true);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(DBPlayer::GetInstance().GetLevel(), level);
        LoadRace(GameType::Level);
        StartDriving();
        const glm::vec3 start = car()->position();
        ASSERT_TRUE(RunToTheEnd(150.0f))
            << "stopped at " << car()->position().x << ", " << car()->position().z << " after "
            << car()->GetComponent<RaceAutopilot>()->taps() << " taps";
        EXPECT_GT(glm::distance(car()->position(), start), 100.0f);
        // This has to raise the stored level, or the check at the top of the next round fails. The
        // scenes are unloaded afterwards so that the next race starts from none.
        ctrl()->popList.gameOverSuc->GetComponent<GameOverSuc>()->NextLevel();
        StepSeconds(1.0f);
        engine::SceneManager::UnloadAll();
    }
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 11);
}

TEST_F(AutopilotRaceTest, AnEndlessRunLastsSixtySecondsWithSevenLivePieces) {
    Player::SetAutopilot(true);
    LoadRace(GameType::Unlimited);
    StartDriving();
    for (int second = 0; second < 60; ++second) {
        StepSeconds(1.0f);
        ASSERT_EQ(ctrl()->GetGameState(), GameState::Playing)
            << "crashed after " << second << " s at " << car()->position().x << ", "
            << car()->position().z;
        // The number of live pieces must hold steady while the count checked at the end climbs
        // past 15.
        ASSERT_EQ(spawner()->_nTrackNodes.size(), 7u);
    }
    EXPECT_GT(spawner()->GetForestCount(), 7 + 8);
}
