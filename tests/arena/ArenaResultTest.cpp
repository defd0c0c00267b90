/*
 * Checks how an Arena race ends: the player's place, the results screen shown, the crowns, the
 * level and the stored course. Most tests start from a race already being driven, set up the
 * standings through broadcasts or `rankCar`, and touch the finish line by hand rather than driving
 * to it. Simulated time is then stepped on, because a win shows its screen only after a delay. One
 * test lets the autopilot drive a whole race, and the last draws the screens in each language to
 * measure their texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventCenter.h"
#include "core/I18N.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "race/ArenaRoad.h"
#include "race/GameController.h"
#include "race/GameOverSuc.h"
#include "race/OtherPlayer.h"
#include "race/Player.h"
#include "race/PlayerCollision.h"
#include "race/TrackSpawner.h"
#include "race/TrackUtils.h"
#include "tests/arena/ArenaTestFixture.h"
#include "tests/support/DrawnLayout.h"

class ArenaResultTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        LoadArena();
        // The race is loaded and driving before the listener is added, so `firsts` counts from a
        // running race.
        StartDriving();
        EventCenter::AddListener(EventTypeGame::First,
                                 EventCallback(this, &ArenaResultTest::OnFirst));
    }
    void TearDown() override {
        // The event centre is reached statically and its callback points at this fixture, so it
        // has to go before the fixture does. It is built from the same object and method as in
        // SetUp.
        EventCenter::RemoveListener(EventTypeGame::First,
                                    EventCallback(this, &ArenaResultTest::OnFirst));
        ArenaTest::TearDown();
    }
    // The player's car reaches the finish line of the course.
    void Finish() {
        // The finish line hangs under the last piece of the course, so the course must be laid out
        // before this is called.
        engine::GameObject* line = spawner()->_nTrackNodes.back()->FindDeep("FinishLine");
        ASSERT_NE(line, nullptr);
        auto* pickup = car()->GetComponentInChildren<PlayerCollision>(true);
        ASSERT_NE(pickup, nullptr);
        // The contact is handed straight to the car's collision handler, so the race ends at once,
        // wherever the car stands.
        pickup->HandleContact(line);
    }

public:
    void OnFirst() { ++firsts; }

protected:
    int firsts = 0;
};

TEST_F(ArenaResultTest, TwoRivalsAheadGivePlaceThreeAndTheFailureScreen) {
    // Each broadcast drops the player one place from the first: 1, then 2, then 3.
    EventCenter::Broadcast(EventTypeGame::RankingLower);
    EventCenter::Broadcast(EventTypeGame::RankingLower);
    Finish();
    EXPECT_EQ(ctrl()->_ranking, 3);
    EXPECT_EQ(firsts, 0);
    EXPECT_TRUE(ctrl()->popList.gameOverFail->activeSelf());
    EXPECT_FALSE(ctrl()->popList.gameOverSuc->activeSelf());
    // A lost race keeps the level and its course.
    EXPECT_EQ(TrackUtils::GetInstance().GetSpeedModeLevel(), 1);
    EXPECT_TRUE(TrackUtils::GetInstance().GetCacheSpeedModeMap().has_value());
}

TEST_F(ArenaResultTest, AFirstPlaceBroadcastsFirstHidesTheCrownsAndStopsTheRivals) {
    const auto rivals = Rivals();
    // `rankCar` counts from 0 for the leader. Giving it to every rival lights all their crowns at
    // once, so that their going out after the win can be seen.
    for (OtherPlayer* rival : rivals) rival->GetComponent<ArenaRoad>()->rankCar = 0;
    Step(1);
    for (OtherPlayer* rival : rivals)
        ASSERT_TRUE(rival->gameObject()->Find("huangguan")->activeSelf());
    Finish();
    EXPECT_EQ(ctrl()->_ranking, 1);
    EXPECT_EQ(firsts, 1);
    EXPECT_FALSE(ctrl()->popList.gameOverSuc->activeSelf()) << "the walk-out plays first";
    // The extra 0.05 s carries the clock just past the delay.
    StepSeconds(GameController::ResultsDelay(0) + 0.05f);
    EXPECT_TRUE(ctrl()->popList.gameOverSuc->activeSelf());
    EXPECT_TRUE(car()->Find("ArenaCanvas/huangguan")->activeSelf())
        << "the player's label wears the crown";
    std::vector<glm::vec3> stopped;
    for (OtherPlayer* rival : rivals) {
        EXPECT_FALSE(rival->gameObject()->Find("huangguan")->activeSelf());
        EXPECT_FALSE(rival->enabled());
        stopped.push_back(rival->gameObject()->position());
    }
    // The positions are compared exactly, so even a slight drift within this half second fails.
    StepSeconds(0.5f);
    for (size_t i = 0; i < rivals.size(); ++i)
        EXPECT_EQ(rivals[i]->gameObject()->position(), stopped[i]);
}

// An Arena win is a first place, and its results screen says so instead of "Level complete!".
TEST_F(ArenaResultTest, AWinsResultsScreenNamesTheFirstPlace) {
    Finish();
    StepSeconds(GameController::ResultsDelay(0) + 0.05f);
    engine::GameObject* results = ctrl()->popList.gameOverSuc.get();
    ASSERT_TRUE(results->activeSelf());
    // A key with no text is compared as "?", so it fails the check instead of matching an empty
    // title.
    EXPECT_EQ(results->Find("Panel/Header/Title")->GetComponent<engine::Text>()->text(),
              I18N::GetInst().GetValue("RUN_ARENA_WON").value_or("?"));
}

TEST_F(ArenaResultTest, AWinAdvancesTheSpeedModeLevelAndClearsTheCourse) {
    Finish();
    // Called directly, without waiting for the results screen to appear.
    ctrl()->popList.gameOverSuc->GetComponent<GameOverSuc>()->NextLevel();
    EXPECT_EQ(TrackUtils::GetInstance().GetSpeedModeLevel(), 2);
    EXPECT_FALSE(TrackUtils::GetInstance().GetCacheSpeedModeMap().has_value());
    // The next Arena race opens with a fresh course at the new level's speed.
    StepSeconds(1.0f);
    // The controller is looked up again after the wait, since the next race brings its own.
    ASSERT_NE(ctrl(), nullptr);
    EXPECT_TRUE(TrackUtils::GetInstance().GetCacheSpeedModeMap().has_value());
    StartDriving();
    EXPECT_FLOAT_EQ(player()->_runSpeed, 21.0f);
}

TEST_F(ArenaResultTest, AnArenaCrashEndsTheRaceWithoutARevive) {
    // With the video marked as loaded, the revive page staying hidden cannot be put down to a
    // missing video.
    _side->videoLoaded = true;
    ctrl()->ShowFailMenu();
    EXPECT_EQ(ctrl()->GetGameState(), GameState::End);
    EXPECT_TRUE(ctrl()->popList.gameOverFail->activeSelf());
    EXPECT_FALSE(ctrl()->popList.reviveAd->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// Built on ArenaTest, because the autopilot is switched on before the race loads and
// ArenaResultTest would already have loaded one.
TEST_F(ArenaTest, TheAutopilotWinsAnArenaRaceAtLevelOneAgainstTheRivals) {
    Player::SetAutopilot(true);
    LoadArena();
    StartDriving();
    // False covers both a lost race and one still running after 90 seconds; the car's position
    // tells where it got to.
    ASSERT_TRUE(RunToTheEnd(90.0f))
        << "stopped at " << car()->position().x << ", " << car()->position().z;
    EXPECT_EQ(ctrl()->_ranking, 1);
    StepSeconds(GameController::ResultsDelay(10) + 0.05f);
    EXPECT_TRUE(ctrl()->popList.gameOverSuc->activeSelf());
    // The rivals raced too: each got past the start road.
    for (OtherPlayer* rival : Rivals()) EXPECT_GT(rival->GetComponent<ArenaRoad>()->rankRoad, 1);
}

// The Arena's HUD, its win and its lost race in each of the seven languages keep each of their
// texts inside its rectangle, its button and the canvas.
TEST_F(ArenaResultTest, TheArenaScreensFitInEachLanguage) {
    if (!engine::FontLibrary::Get().Available()) GTEST_SKIP() << "no system fonts";
    // The race tests run without the engine's systems; this one lays out and draws the UI.
    engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
    std::vector<std::string> problems;
    // A failed assertion in here leaves only this lambda, so the other screens are still checked
    // and the clean-up below still runs. Misfits are gathered with their language and screen, and
    // reported together at the end.
    auto check = [&](const std::string& what, engine::GameObject* screen) {
        ASSERT_NE(screen, nullptr) << what;
        ASSERT_TRUE(screen->activeInHierarchy()) << what;
        Step(2);
        for (const std::string& p :
             DrawnLayoutProblems(screen, engine::Screen::width(), engine::Screen::height()))
            problems.push_back(what + ": " + p);
    };
    for (std::string_view language : I18N::LANGUAGES) {
        I18N::ChooseLanguage(language);
        // No rival ahead gives place 1 and the win screen, two give place 3 and the failure
        // screen.
        for (int rivalsAhead : {0, 2}) {
            const std::string what = std::string(language) + (rivalsAhead ? ", lost" : ", won");
            // Each pass loads a new race after the language is chosen, so no screen is left over
            // from the pass before.
            engine::SceneManager::UnloadAll();
            LoadArena();
            StartDriving();
            check(what + " HUD", engine::GameObject::FindObject("Canvas"));
            for (int i = 0; i < rivalsAhead; ++i)
                EventCenter::Broadcast(EventTypeGame::RankingLower);
            Finish();
            StepSeconds(GameController::ResultsDelay(0) + 0.05f);
            check(what + " results", rivalsAhead ? ctrl()->popList.gameOverFail.get()
                                                 : ctrl()->popList.gameOverSuc.get());
        }
    }
    I18N::ChooseLanguage("");
    // The system was added to the engine rather than to the fixture, so it is taken out again
    // here.
    engine::Engine::RemoveAllSystems();
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " texts do not fit:" << all;
}
