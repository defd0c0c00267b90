/*
 * Checks how the controller ends a race: when a crash offers a revive, when it goes straight to
 * the failure screen or the results, and how rescued people walk out first. Crashes are reported
 * by calling ShowFailMenu, and progress is faked by writing the track's piece count, so no driving
 * is needed. The fake video state in _side decides whether a revive can be offered. The outcome is
 * read from the game state, the active popups and the time scale, which has to be set back to 1
 * before another race follows a failure.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "race/EvnSpawnerUnlimited.h"
#include "race/GameController.h"
#include "race/LevelInfo.h"
#include "race/Player.h"
#include "race/ReviveAd.h"
#include "race/SavingPeopleGetOut.h"
#include "race/TrackSpawner.h"
#include "tests/race/RaceTestFixture.h"

class ControllerRulesTest : public RaceTest {
protected:
    void Crash() { ctrl()->ShowFailMenu(); }
    // The car has passed the third piece: the builder has fired three times more.
    void PassThirdPiece() { spawner()->_forestCount = LevelInfo::GetInstance().GetForestNum() + 3; }
    void AcceptRevive() {
        ctrl()->popList.reviveAd->GetComponent<ReviveAd>()->AdRetry();
        // Just over the three seconds of the countdown, so the race is running again when this
        // returns.
        StepSeconds(3.1f);  // the revive countdown
    }
};

TEST_F(ControllerRulesTest, NoReviveBeforeTheThirdPiece) {
    SetLevel(4);
    // With a video ready, the short distance driven is the reason left for refusing the revive.
    _side->videoLoaded = true;
    LoadRace(GameType::Level);
    StartDriving();
    Crash();
    EXPECT_EQ(ctrl()->GetGameState(), GameState::End);
    EXPECT_TRUE(ctrl()->popList.gameOverFail->activeSelf());
    EXPECT_FALSE(ctrl()->popList.reviveAd->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ControllerRulesTest, ALevelRaceOffersAtMostTwoRevives) {
    SetLevel(4);
    _side->videoLoaded = true;
    LoadRace(GameType::Level);
    StartDriving();
    PassThirdPiece();
    for (int offer = 1; offer <= 2; ++offer) {
        Crash();
        ASSERT_EQ(ctrl()->GetGameState(), GameState::Shock) << offer;
        EXPECT_TRUE(ctrl()->popList.reviveAd->activeSelf());
        // Two revives to begin with: the first offer leaves 1 and the second 0. The count goes
        // down when the offer appears and not when it is accepted.
        EXPECT_EQ(ctrl()->GetRecoverTimes(), 2 - offer);
        // Time has to keep running here, unlike on the failure screen, because the offer counts
        // down.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // A second crash report while the offer shows uses nothing up.
        Crash();
        EXPECT_EQ(ctrl()->GetRecoverTimes(), 2 - offer);
        AcceptRevive();
        EXPECT_EQ(ctrl()->GetGameState(), GameState::Playing);
        EXPECT_TRUE(player()->enabled())
            << offer << " ready pop active " << ctrl()->popList.reviveReadyCount->activeSelf();
        EXPECT_FALSE(player()->_direction);  // the next tap turns towards -x
    }
    // The video is still loaded, so this third crash ends the race because the revives are used
    // up.
    Crash();
    EXPECT_EQ(ctrl()->GetGameState(), GameState::End);
    EXPECT_TRUE(ctrl()->popList.gameOverFail->activeSelf());
    EXPECT_EQ(_side->videosShown, 2);
}

TEST_F(ControllerRulesTest, TheReviveOfferEndsTheRaceAfterThreeSeconds) {
    SetLevel(4);
    _side->videoLoaded = true;
    LoadRace(GameType::Level);
    StartDriving();
    PassThirdPiece();
    Crash();
    // The two waits add up to 3.1 s and so bracket the limit of three seconds: still offered at
    // 2.9, gone at 3.1.
    StepSeconds(2.9f);
    EXPECT_TRUE(ctrl()->popList.reviveAd->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(ctrl()->popList.reviveAd->activeSelf());
    EXPECT_TRUE(ctrl()->popList.gameOverFail->activeSelf());
}

// A crash report while the offer shows, after the video has gone: the run ends as a crash
// without a revive would, and the offer goes away.
TEST_F(ControllerRulesTest, ACrashReportOnTheOfferAfterTheVideoWentEndsTheRun) {
    struct Case {
        GameType mode;
        bool resultsShown;  // the Endless run ends on its paid results
        float timeScale;
    };
    for (const Case& c :
         {Case{GameType::Level, false, 0.0f}, Case{GameType::Unlimited, true, 1.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SetLevel(4);
        _side->videoLoaded = true;
        LoadRace(c.mode);
        StartDriving();
        // The Level case sets the count relative to the level's own number of pieces, while the
        // Endless case uses a fixed count that is high enough for an offer.
        spawner()->_forestCount =
            c.mode == GameType::Level ? LevelInfo::GetInstance().GetForestNum() + 3 : 20;
        Crash();
        ASSERT_EQ(ctrl()->GetGameState(), GameState::Shock);
        // While a video is ready, a repeated crash report changes nothing. Taking it away makes
        // the second report end the run.
        _side->videoLoaded = false;
        Crash();
        EXPECT_EQ(ctrl()->GetGameState(), GameState::End);
        EXPECT_FALSE(ctrl()->popList.reviveAd->activeSelf());
        EXPECT_EQ(ctrl()->popList.gameOverSuc->activeSelf(), c.resultsShown);
        // Exactly one of the two end screens may show, so this is the opposite of the check above.
        EXPECT_EQ(ctrl()->popList.gameOverFail->activeSelf(), !c.resultsShown);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
        // The offer's countdown no longer runs: nothing else shows later.
        StepSeconds(3.5f);
        EXPECT_EQ(ctrl()->popList.gameOverFail->activeSelf(), !c.resultsShown);
        // The Level case ends with time stopped, which would carry over into the next case.
        engine::Time::SetTimeScale(1.0f);
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(ControllerRulesTest, AnEndlessCrashWithoutAVideoEndsOnThePaidResults) {
    LoadRace(GameType::Unlimited);
    StartDriving();
    spawner()->_forestCount = 20;
    Crash();
    EXPECT_EQ(ctrl()->GetGameState(), GameState::End);
    EXPECT_TRUE(ctrl()->popList.gameOverSuc->activeSelf());
    // The paid results leave time running, whereas the failure screen stops it.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ControllerRulesTest, AnEndlessReviveClosedEarlyEndsOnTheFailureScreen) {
    _side->videoLoaded = true;
    // With this status AdRetry ends the run at once. No time is stepped between the call and the
    // checks, so the revive countdown never starts.
    _side->videoStatus = "1";
    LoadRace(GameType::Unlimited);
    StartDriving();
    spawner()->_forestCount = 20;
    Crash();
    ASSERT_EQ(ctrl()->GetGameState(), GameState::Shock);
    ctrl()->popList.reviveAd->GetComponent<ReviveAd>()->AdRetry();
    EXPECT_EQ(ctrl()->GetGameState(), GameState::End);
    EXPECT_TRUE(ctrl()->popList.gameOverFail->activeSelf());
    // A crash without a video is paid out on the results screen, but after a revive that was not
    // completed the failure screen must show instead.
    EXPECT_FALSE(ctrl()->popList.gameOverSuc->activeSelf());
}

TEST_F(ControllerRulesTest, AnArenaCrashNeverOffersARevive) {
    SetLevel(4);
    _side->videoLoaded = true;
    LoadRace(GameType::Level);
    StartDriving();
    PassThirdPiece();
    // Switched after the other conditions for a revive are met: a video is loaded and the third
    // piece is passed. The mode alone has to refuse it.
    ctrl()->gameType = GameType::Arena;
    Crash();
    EXPECT_EQ(ctrl()->GetGameState(), GameState::End);
    EXPECT_TRUE(ctrl()->popList.gameOverFail->activeSelf());
}

TEST_F(ControllerRulesTest, TwelveRescuedPeopleMakeTwelveOfWhichTenWalkOut) {
    SetLevel(4);
    LoadRace(GameType::Level);
    StartDriving();
    // Twelve people over ten types: types 0 and 1 get two each and the others one.
    for (int i = 0; i < 12; ++i) ctrl()->UpdateSavedPeopleType(i % 10);
    ctrl()->ShowSucEndMenu();
    EXPECT_EQ(ctrl()->_savedPeople.size(), 12u);
    StepSeconds(1.5f);
    int walking = 0;
    std::vector<glm::vec3> targets;
    for (auto& person : ctrl()->_savedPeople) {
        ASSERT_TRUE(person);
        // People beyond the ten places exist but stay inactive, so the two extra ones are skipped
        // here.
        if (!person->activeSelf()) continue;
        ++walking;
        EXPECT_EQ(person->parent(), car());
        targets.push_back(person->GetComponent<SavingPeopleGetOut>()->_finishing);
    }
    EXPECT_EQ(walking, 10);
    // Each place must be taken exactly once, so no two people walk to the same spot. The
    // comparison is exact, so the targets have to equal the stored places to the last bit.
    for (const glm::vec3& point : ctrl()->_savedPeoplePos)
        EXPECT_EQ(std::count(targets.begin(), targets.end(), point), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The rescued people walk out around the car in full view; the results come once they stand.
TEST_F(ControllerRulesTest, TheResultsWaitForTheWalkOut) {
    struct Case {
        int people;
    } cases[] = {{0}, {3}, {10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.people);
        SetLevel(4);
        LoadRace(GameType::Level);
        StartDriving();
        for (int i = 0; i < c.people; ++i) ctrl()->UpdateSavedPeopleType(i % 10);
        ctrl()->ShowSucEndMenu();
        const float delay = GameController::ResultsDelay(c.people);
        // The lower bound grows with the number of people: 10 give 0.2 + 0.9 + 0.5 = 1.6 s and 3
        // give 0.9 s. With nobody to wait for, at least 0.3 s must pass.
        EXPECT_GE(delay, c.people > 0 ? 0.2f + 0.1f * (c.people - 1) + 0.5f : 0.3f);
        // Stops 0.05 s before the delay ends, and the next step goes 0.05 s past it, so a panel
        // that comes early or late fails the test.
        StepSeconds(delay - 0.05f);
        EXPECT_FALSE(ctrl()->popList.gameOverSuc->activeSelf()) << "the panel covers the walk-out";
        StepSeconds(0.1f);
        EXPECT_TRUE(ctrl()->popList.gameOverSuc->activeSelf());
        for (auto& person : ctrl()->_savedPeople) {
            // Unlike in the test with twelve people, there are enough places here for each person
            // to be active.
            ASSERT_TRUE(person && person->activeSelf());
            const glm::vec3 target = person->GetComponent<SavingPeopleGetOut>()->_finishing;
            // Position and target are compared in the car's space, since the people are its
            // children.
            EXPECT_LT(glm::length(person->localPosition() - target), 0.5f) << "still walking";
        }
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(ControllerRulesTest, LevelOneShowsHowToPlayBeforeTheCountdown) {
    SetLevel(1);
    LoadRace(GameType::Level);
    EXPECT_TRUE(ctrl()->popList.teaching->activeSelf());
    EXPECT_FALSE(ctrl()->popList.readyCount->activeSelf());
    // Has to get past the how-to-play screen as well as the countdown before the car can drive.
    StartDriving();
    EXPECT_TRUE(player()->enabled());
}

TEST_F(ControllerRulesTest, TheCarModelComesFromTheCarInUse) {
    // The path is not simply the number of the car with a prefix: 30 leads to car311, while 0
    // leads to car0.
    EXPECT_EQ(GameController::CarModelPath(30), "CarFbx/car311");
    EXPECT_EQ(GameController::CarModelPath(0), "CarFbx/car0");
}
