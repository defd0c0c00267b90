/*
 * Lets the autopilot drive whole races and checks how they end: ten levels in a row, a minute of
 * endless driving, and runs of a modelled player with chosen errors. The autopilot is switched on
 * before LoadRace and StartDriving sets the car off; the tests then step the simulation and read
 * the controller's state. The level and the autopilot settings outlast a scene, so they carry over
 * from one load to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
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
        // At 120 steps a second, 150 s allows 18000 steps. The limit ends a run whose car is
        // stuck, and running out of time counts as not won.
        for (int t = 0; t < static_cast<int>(maxSeconds * 120); ++t) {
            Step(1);
            const GameState state = ctrl()->GetGameState();
            if (state == GameState::Suc) return true;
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
        // From the second round on, this level was stored by NextLevel in the round before, so a
        // win that didn't advance the player stops here.
        ASSERT_EQ(DBPlayer::GetInstance().GetLevel(), level);
        LoadRace(GameType::Level);
        StartDriving();
        const glm::vec3 start = car()->position();
        ASSERT_TRUE(RunToTheEnd(150.0f))
            << "stopped at " << car()->position().x << ", " << car()->position().z << " after "
            << car()->GetComponent<RaceAutopilot>()->taps() << " taps";
        EXPECT_GT(glm::distance(car()->position(), start), 100.0f);
        ctrl()->popList.gameOverSuc->GetComponent<GameOverSuc>()->NextLevel();
        // Gives what NextLevel began a second to run before the scenes are unloaded.
        StepSeconds(1.0f);
        engine::SceneManager::UnloadAll();
    }
    // The tenth win advances the level too, hence 11.
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 11);
}

TEST_F(AutopilotRaceTest, AnEndlessRunLastsSixtySecondsWithSevenLivePieces) {
    Player::SetAutopilot(true);
    LoadRace(GameType::Unlimited);
    StartDriving();
    // Checking after each second puts a crash within one second in the failure message.
    for (int second = 0; second < 60; ++second) {
        StepSeconds(1.0f);
        ASSERT_EQ(ctrl()->GetGameState(), GameState::Playing)
            << "crashed after " << second << " s at " << car()->position().x << ", "
            << car()->position().z;
        ASSERT_EQ(spawner()->_nTrackNodes.size(), 7u);
    }
    // More than 15, so the seven live pieces alone can't satisfy it.
    EXPECT_GT(spawner()->GetForestCount(), 7 + 8);
}

// The modelled player of `autopilot human`: without an error it is the autopilot, tick for tick;
// with one its line differs, the same for the same seed; a player who misses every corner never
// taps.
TEST_F(AutopilotRaceTest, AModelledPlayerIsTheAutopilotWithItsTimingErrorAndMissedCorners) {
    struct Run {
        std::vector<glm::vec3> path;
        GameState state = GameState::Playing;
        int taps = 0;
    };
    SetLevel(4);
    auto drive = [this](std::function<void()> choose) {
        // Seeded before the scene loads, so each run draws the same random numbers and two paths
        // can differ only through the settings made by choose.
        engine::Random::Seed(7);
        Player::SetAutopilot(true);
        choose();
        LoadRace(GameType::Level);
        StartDriving();
        Run run;
        // At most 4800 steps, or 40 s; a run that is still Playing then is returned as such.
        for (int t = 0; t < 120 * 40 && ctrl()->GetGameState() == GameState::Playing; ++t) {
            Step(1);
            run.path.push_back(car()->position());
        }
        run.state = ctrl()->GetGameState();
        // Read before the unload, which destroys the car and its autopilot.
        run.taps = car()->GetComponent<RaceAutopilot>()->taps();
        engine::SceneManager::UnloadAll();
        // The time scale and the modelled player are global, so both are put back or they would
        // affect the next run.
        engine::Time::SetTimeScale(1.0f);
        RaceAutopilot::ClearHuman();
        return run;
    };
    const Run plain = drive([] {});
    ASSERT_EQ(plain.state, GameState::Suc);
    // The arguments are the timing error in milliseconds, the percentage of corners missed and the
    // seed of the errors.
    const Run noError = drive([] { RaceAutopilot::SetHuman(0.0, 0, 99); });
    EXPECT_EQ(noError.state, plain.state);
    EXPECT_EQ(noError.taps, plain.taps);
    // Compares every position exactly, and the number of steps too, so the slightest drift fails.
    EXPECT_TRUE(noError.path == plain.path) << "a player without an error drives another line";

    const Run erring = drive([] { RaceAutopilot::SetHuman(60.0, 0, 99); });
    const Run again = drive([] { RaceAutopilot::SetHuman(60.0, 0, 99); });
    EXPECT_FALSE(erring.path == plain.path) << "a 60 ms timing error left the line as it was";
    EXPECT_TRUE(again.path == erring.path) << "the same seed gave another line";

    // With 100 percent of the corners missed the car isn't steered at all, so it can't win.
    const Run missing = drive([] { RaceAutopilot::SetHuman(0.0, 100, 1); });
    EXPECT_EQ(missing.taps, 0);
    EXPECT_NE(missing.state, GameState::Suc);
}
