#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Formula.h"
#include "core/I18N.h"
#include "data/DBPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "race/GameController.h"
#include "race/GameOverSuc.h"
#include "race/LevelInfo.h"
#include "race/PopList.h"
#include "race/TrackSpawner.h"
#include "race/TrackUtils.h"
#include "scenes/race/RaceSceneParts.h"
#include "tests/race/RaceTestFixture.h"
#include "tests/support/DrawnLayout.h"

class ResultsTest : public RaceTest {
protected:
    // A won Level race at `level` with these pickups, on the results screen.
    GameOverSuc* Win(int level, int coins, int diamonds, int people) {
        SetLevel(level);
        LoadRace(GameType::Level);
        StartDriving();
        GameController* c = ctrl();
        // Written after the countdown, so these values replace whatever the car has picked up by
        // then.
        c->_coinNum = coins;
        c->_diamondNum = diamonds;
        c->_rescuedPeople = people;
        c->ShowSucEndMenu();
        StepSeconds(GameController::ResultsDelay(0) + 0.05f);  // nobody walks out
        return c->popList.gameOverSuc->GetComponent<GameOverSuc>();
    }
    static std::string Coins() { return DBPlayer::GetInstance().GetPlayerCoinNum(); }
    static std::string Diamonds() { return DBPlayer::GetInstance().GetPlayerDiamondNum(); }
    // Balances are decimal strings, so the sum is made by Formula and compared as text, without
    // turning it into a number.
    static std::string Plus(const std::string& a, const std::string& b) {
        return Formula::GetInstance().NumberAddOrSubCalculation(a, b, true);
    }
};

TEST_F(ResultsTest, PayoutsNormalTripledAndClosedEarly) {
    // An empty status means that the Next button is pressed, any other that the video button is.
    // The "*" therefore just has to be non-empty. The last field is the expected multiple: a
    // failed or missing video still pays three times, one closed early pays once.
    struct Case {
        const char* name;
        bool video;
        const char* status;
        int times;
    } cases[] = {{"normal", false, "", 1},
                 {"watched", true, "0", 3},
                 {"failed", true, "2", 3},
                 {"no video loaded", false, "*", 3},
                 {"closed early", true, "1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _side->videoLoaded = c.video;
        _side->videoStatus = c.status;
        GameOverSuc* results = Win(6, 7, 2, 3);
        // Read after Win and before the claim, so rewards left over from earlier cases do not
        // matter.
        const std::string coinsBefore = Coins(), diamondsBefore = Diamonds();
        const std::string reward = results->CoinReward(c.times);
        if (std::string(c.status).empty())
            results->NextLevel();
        else
            results->WatchAd();
        EXPECT_EQ(Coins(), Plus(coinsBefore, reward));
        // Win was given two diamonds, so a triple payout adds 6 and a single one adds 2.
        EXPECT_EQ(Diamonds(), Plus(diamondsBefore, std::to_string(2 * c.times)));
        // Win stores level 6 again for each case, and either button must move it on by exactly
        // one.
        EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 7);
        // The claim is made once: neither button pays again.
        results->WatchAd();
        results->BackToHome();
        EXPECT_EQ(Coins(), Plus(coinsBefore, reward));
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(ResultsTest, HomeAndNextWaitForBothClaimAnimations) {
    GameOverSuc* results = Win(3, 4, 1, 0);
    // The reference turns false once the screen is destroyed, which shows that the scene was
    // replaced. The plain pointer could not be tested after that.
    engine::Ref<GameOverSuc> ref(results);
    results->NextLevel();
    Step(10);
    ASSERT_TRUE(ref);
    // Ten ticks are about 0.08 seconds, too early for either animation to have reported.
    EXPECT_EQ(results->_animaCompleted, 0);
    StepSeconds(0.9f);  // both animations have reported: the next race replaced this one
    EXPECT_FALSE(ref);
}

TEST_F(ResultsTest, AWinWithNothingPickedUpGoesOnAtOnce) {
    GameOverSuc* results = Win(3, 0, 0, 0);
    engine::Ref<GameOverSuc> ref(results);
    results->NextLevel();
    // With no coins or diamonds to animate, a single tick is enough for the change of scene,
    // against almost a second in the test above.
    Step(1);
    EXPECT_FALSE(ref);  // the next race scene replaced this one
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 4);
}

TEST_F(ResultsTest, AnInterstitialEveryFifthLevelUnlessAVideoWasPaid) {
    _side->interstitialLoaded = true;
    // The level is the one just won. Winning 4 or 9 leads to 5 or 10 and shows an interstitial,
    // winning 5 leads to 6 and shows none. In the last case level 4 would be due, but the paid
    // video takes its place.
    struct Case {
        int level;
        bool video;
        int interstitials;
    } cases[] = {{4, false, 1}, {5, false, 0}, {9, false, 1}, {4, true, 0}};
    for (const Case& c : cases) {
        // The phone side lives through all the cases, so its counter starts again for each.
        _side->interstitialsShown = 0;
        _side->videoLoaded = c.video;
        GameOverSuc* results = Win(c.level, 0, 0, 0);
        // The video button claims the reward, and Next then moves on without a second payout.
        if (c.video) results->WatchAd();
        results->NextLevel();
        Step(1);
        EXPECT_EQ(_side->interstitialsShown, c.interstitials) << c.level;
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(ResultsTest, PassingEveryTenthLevelBelowSixtyChangesTheBackground) {
    // The cases build on each other and their order matters. Passing 9 raises the background from
    // 0 to 1 and passing 19 raises it to 2. Passing 59 reaches level 60, which is no longer below
    // the limit, and 12 does not lead to a tenth level, so both leave it at 2.
    struct Case {
        int level;
        int bg;
    } cases[] = {{9, 1}, {19, 2}, {59, 2}, {12, 2}};
    // This id sits in a singleton that unloading a scene does not reset, so the test sets its own
    // start and puts 0 back at the end.
    TrackUtils::GetInstance().bgLevelID = 0;
    for (const Case& c : cases) {
        GameOverSuc* results = Win(c.level, 0, 0, 0);
        results->NextLevel();
        Step(1);
        EXPECT_EQ(TrackUtils::GetInstance().bgLevelID, c.bg) << c.level;
        engine::SceneManager::UnloadAll();
    }
    TrackUtils::GetInstance().bgLevelID = 0;
}

TEST_F(ResultsTest, AnEndlessDistanceBeyondTheRecordIsStoredEqualIsNot) {
    LoadRace(GameType::Unlimited);
    StartDriving();
    GameController* c = ctrl();
    auto* results = c->popList.gameOverSuc->GetComponent<GameOverSuc>();
    ASSERT_TRUE(results->txtDistance);
    // No tick runs between this and ShowFailMenu, so the running race cannot write its own
    // distance over the text.
    results->txtDistance->SetText("120m");
    c->ShowFailMenu();  // no video: the results screen
    EXPECT_TRUE(results->QueenTxt->activeSelf());
    // The unit is cut off before storing: "120m" is kept as "120".
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("DistanceRecord"), "120");
    // The notice is hidden by hand, then the screen is closed and opened again with the same 120
    // metres. If an equal distance counted as a record, the second opening would show the notice
    // again.
    results->QueenTxt->SetActive(false);
    c->popList.gameOverSuc->SetActive(false);
    c->popList.gameOverSuc->SetActive(true);
    EXPECT_FALSE(results->QueenTxt->activeSelf());
}

// The Endless results show the run's distance (whole metres and "m") on a line of their own,
// clear of the new-record line.
TEST_F(ResultsTest, TheEndlessResultsShowTheRunsDistanceApartFromTheRecordLine) {
    LoadRace(GameType::Unlimited);
    StartDriving();
    GameController* c = ctrl();
    auto* results = c->popList.gameOverSuc->GetComponent<GameOverSuc>();
    results->txtDistance->SetText("347m");
    c->ShowFailMenu();  // no video: the results screen
    ASSERT_TRUE(results->runDistanceString);
    EXPECT_EQ(results->runDistanceString->text(), "347m");
    EXPECT_TRUE(results->runDistanceString->gameObject()->activeInHierarchy());
    ASSERT_TRUE(results->QueenTxt->activeSelf());
    auto* distance = engine::RectTransform::Of(results->runDistanceString->gameObject());
    auto* record = engine::RectTransform::Of(results->QueenTxt.get());
    // Two lines are clear of each other when their centres lie at least half their summed heights
    // apart: heights of 40 and 60 need a gap of 50. This holds while both share the same vertical
    // anchors and a centred pivot.
    const float gap = std::fabs(distance->anchoredPosition().y - record->anchoredPosition().y);
    EXPECT_GE(gap, (distance->sizeDelta().y + record->sizeDelta().y) / 2.0f)
        << "the two lines overlap";
}

// The Endless caption shows the best distance, the record the "New best!" notice is about;
// before there is one it stays hidden.
TEST_F(ResultsTest, TheEndlessCaptionShowsTheBestDistance) {
    // A record that is not a number is treated like none at all. The text is compared just for the
    // case that shows the caption.
    struct Case {
        const char* record;
        bool shown;
        const char* text;
    } cases[] = {{"0", false, ""}, {"250", true, "Best: 250m"}, {"garbled", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The record must be stored before the race loads, since the caption is checked straight
        // after loading.
        engine::SettingsStore::Instance().SetString("DistanceRecord", c.record);
        LoadRace(GameType::Unlimited);
        engine::GameObject* top = engine::GameObject::FindObject("Canvas/TopBar");
        ASSERT_NE(top, nullptr);
        engine::GameObject* best = top->Find("TxtBest");
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(best->GetComponent<engine::Text>()->text(), c.text);
        }
        engine::SceneManager::UnloadAll();
    }
}

// Practice (the guided race) leaves a won race paid and its level passed, once; after a paid
// video it pays nothing more.
TEST_F(ResultsTest, PracticeAfterAWinPaysTheRaceFirst) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video);
        GameOverSuc* results = Win(3, 5, 1, 0);
        const std::string coinsBefore = Coins(), diamondsBefore = Diamonds();
        if (video) results->WatchAd();  // no video loaded: the triple reward at once
        // After a video this already holds the triple reward, and Practice must leave it
        // unchanged. Without one it is the untouched balance and is not used.
        const std::string paid = Coins();
        // The second press checks that the claim is not repeated: the level must go from 3 to 4,
        // not to 5, and the diamonds rise by one, or by three after the video.
        results->TryAgain();
        results->TryAgain();
        EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 4);
        EXPECT_EQ(Coins(), video ? paid : Plus(coinsBefore, results->CoinReward(1)));
        EXPECT_EQ(Diamonds(), Plus(diamondsBefore, video ? "3" : "1"));
        engine::SceneManager::UnloadAll();
    }
}

// The race's screens in each of the seven languages: the HUD, the how-to-play pop, the
// countdown, the revive offer, the failure and the results of a Level and an Endless race keep
// each of their texts inside its rectangle, its button and the canvas.
TEST_F(ResultsTest, TheRaceScreensFitInEachLanguage) {
    // Without fonts the texts have no real widths to measure.
    if (!engine::FontLibrary::Get().Available()) GTEST_SKIP() << "no system fonts";
    // The race tests run without the engine's systems; this one lays out and draws the UI.
    engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
    std::vector<std::string> problems;
    // Adds to the shared list instead of failing, so one run names each text that does not fit,
    // with its language, mode and screen. The two ticks let the UI system lay the screen out
    // before it is measured.
    auto check = [&](const std::string& what, engine::GameObject* screen) {
        ASSERT_NE(screen, nullptr) << what;
        Step(2);
        for (const std::string& p :
             DrawnLayoutProblems(screen, engine::Screen::width(), engine::Screen::height()))
            problems.push_back(what + ": " + p);
    };
    SetLevel(3);
    for (std::string_view language : I18N::LANGUAGES) {
        // Chosen before the race loads, so that the scene builds its texts in this language.
        I18N::ChooseLanguage(language);
        for (GameType mode : {GameType::Level, GameType::Unlimited}) {
            const std::string what =
                std::string(language) + (mode == GameType::Level ? ", Level" : ", Endless");
            LoadRace(mode);
            GameController* c = ctrl();
            PopList& pops = c->popList;
            for (auto [name, pop] : {std::pair{"how to play", pops.teaching.get()},
                                     std::pair{"revive", pops.reviveAd.get()},
                                     std::pair{"failure", pops.gameOverFail.get()}}) {
                // A pop that the mode does not have is skipped. The others are opened one at a
                // time and closed again, so that they do not lie over the next screen checked.
                if (!pop) continue;
                pop->SetActive(true);
                check(what + " " + name, pop);
                pop->SetActive(false);
            }
            StartDriving();
            check(what + " HUD", engine::GameObject::FindObject("Canvas"));
            // A seven-digit coin count makes the results line wide, so a layout that fits just
            // small numbers is found out.
            c->_coinNum = 1234567;
            c->_diamondNum = 12;
            c->_rescuedPeople = 3;
            if (mode == GameType::Level) {
                c->ShowSucEndMenu();
                StepSeconds(GameController::ResultsDelay(0) + 0.05f);
            } else {
                c->popList.gameOverSuc->GetComponent<GameOverSuc>()->txtDistance->SetText("12345m");
                c->ShowFailMenu();  // no video: the results
            }
            check(what + " results", pops.gameOverSuc.get());
            engine::SceneManager::UnloadAll();
        }
    }
    // The language and the UI system are global and RaceTest::TearDown resets neither, so they are
    // put back here for the tests that follow.
    I18N::ChooseLanguage("");
    engine::Engine::RemoveAllSystems();
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " texts do not fit:" << all;
}

// Space and Enter steer the car and nothing else: on each race screen, before its half second
// is up and after, they revive nothing, claim nothing, and leave the screen up.
TEST_F(ResultsTest, SpaceAndEnterPressNothingOnTheRaceScreens) {
    // The race tests run without the engine's systems; this one reads keys through the UI's.
    engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
    const auto key = [](engine::PlatformEvent::Type type, engine::Key k) {
        engine::PlatformEvent e;
        e.type = type;
        e.key = k;
        engine::Input::Push(e);
    };
    struct Case {
        const char* what;
        GameType mode;
        bool video, win;
        const char* screen;
    } cases[] = {{"the failure screen", GameType::Level, false, false, "GameOver"},
                 {"the revive offer", GameType::Level, true, false, "RecoverAd"},
                 {"the results", GameType::Level, false, true, "GameSuc"}};
    SetLevel(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _side->videoLoaded = c.video;
        LoadRace(c.mode);
        StartDriving();
        GameController* controller = ctrl();
        controller->_coinNum = 5;
        controller->_diamondNum = 1;
        if (c.win) {
            controller->ShowSucEndMenu();
            StepSeconds(GameController::ResultsDelay(0) + 0.05f);
        } else {
            // Past the third piece, where a crash may be revived.
            spawner()->_forestCount = LevelInfo::GetInstance().GetForestNum() + 3;
            controller->ShowFailMenu();
            Step(1);
        }
        engine::GameObject* screen =
            engine::GameObject::FindObject(std::string("Canvas/") + c.screen);
        ASSERT_TRUE(screen && screen->activeInHierarchy());
        const std::string coins = Coins(), diamonds = Diamonds();
        engine::Ref<GameController> same(controller);
        // Every 0.2 s for a second, inside the revive offer's three: during the half second and
        // after it.
        for (int i = 0; i < 5; ++i) {
            const engine::Key k = i % 2 ? engine::Key::Enter : engine::Key::Space;
            key(engine::PlatformEvent::Type::KeyDown, k);
            Step(1);
            key(engine::PlatformEvent::Type::KeyUp, k);
            StepSeconds(0.2f);
        }
        ASSERT_TRUE(same) << "no key left the race";
        EXPECT_TRUE(screen->activeInHierarchy());
        EXPECT_FALSE(controller->popList.reviveReadyCount->activeSelf()) << "no key revived";
        EXPECT_EQ(_side->videosShown, 0);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Diamonds(), diamonds);
        EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 3);
        engine::SceneManager::UnloadAll();
    }
    engine::Engine::RemoveAllSystems();
}

// A player still tapping to steer when a race screen opens taps below kDriftTapsTop: every
// button of the how-to-play pop, the revive offer, the failure screen and the results lies above
// it.
TEST_F(ResultsTest, TheRaceScreensKeepTheirButtonsAboveTheSteeringTaps) {
    engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
    const float layoutPerPixel = 1920.0f / static_cast<float>(engine::Screen::height());
    for (GameType mode : {GameType::Level, GameType::Unlimited}) {
        LoadRace(mode);
        PopList& pops = ctrl()->popList;
        for (engine::GameObject* pop : {pops.teaching.get(), pops.reviveAd.get(),
                                        pops.gameOverFail.get(), pops.gameOverSuc.get()}) {
            pop->SetActive(true);
            Step(2);
            int buttons = 0;
            for (engine::Button* b : pop->GetComponentsInChildren<engine::Button>()) {
                const engine::RectTransform::Rect r =
                    engine::RectTransform::Of(b->gameObject())->rect();
                glm::vec2 lowest;
                ASSERT_TRUE(engine::RectTransformUtility::LocalPointToScreenPoint(b->gameObject(),
                                                                                  r.min, lowest));
                EXPECT_LT(lowest.y * layoutPerPixel, kDriftTapsTop)
                    << pop->name() << "/" << b->gameObject()->name();
                ++buttons;
            }
            EXPECT_GT(buttons, 0) << pop->name();
            pop->SetActive(false);
        }
        engine::SceneManager::UnloadAll();
    }
    engine::Engine::RemoveAllSystems();
}
