/*
 * Checks the main menu's buttons by tapping them in the loaded scene and reading back pages,
 * stored values, toasts and the active scene. Tests that depend on progress write the player's
 * level before the menu is loaded, then reload the menu for the next case within the same
 * database. Settings and statics therefore carry over from case to case, and the loops reset those
 * that would blur a result. Checks that follow an animation first step the engine long enough for
 * it to settle.
 */
#include <cmath>

#include "core/I18N.h"
#include "core/MusicControl.h"
#include "core/RaceChoice.h"
#include "core/VKUtils.h"
#include "core/menu/PageActions.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lot/UpdateMainMenu.h"
#include "tests/lot/LotSceneFixture.h"

// The setting is written after the base SetUp has switched to a new data folder, and before a test
// opens the menu.
class MenuButtonsTest : public LotSceneTest {
protected:
    void SetUp() override {
        LotSceneTest::SetUp();
        engine::SettingsStore::Instance().SetInt("first", 1);
    }
};

TEST_F(MenuButtonsTest, PageButtonsOpenTheirPages) {
    OpenMenu();
    struct Case {
        const char* button;
        const char* page;
    } cases[] = {{"btnDiamond", "InAppPurchaseRootCanvasGN"},
                 {"btnStore", "GoldStoreCanvas"},
                 {"btnTurntable", "TurntableRootCanvas"},
                 {"btnCheckIn", "Task"},
                 {"btnTask", "TaskCanvas"},
                 {"garage", "GarageRootCanvas"},
                 {"btnStart", "SelectBG"},
                 {"btnLeaderBoard", "PopLeaderboard"},
                 {"DiamondCounter", "GetDiamondPanel"}};
    for (const Case& c : cases) {
        Tap(c.button);
        EXPECT_TRUE(Active(c.page)) << c.button;
        // The page is closed so that it cannot cover the next button. For btnTask the object
        // switched off is "Task", the same one as in the btnCheckIn case, although the check looks
        // at "TaskCanvas".
        Obj(std::string("MainRootCanvas/") +
            (std::string(c.page) == "TaskCanvas" ? "Task" : c.page))
            ->SetActive(false);
    }
}

TEST_F(MenuButtonsTest, SoundSwitchIsStoredAndShownAndSilencesTheMenu) {
    OpenMenu();
    // Looks the button up at each call, because reloading the scene below replaces the object.
    auto sprite = [] { return Obj("btnSound")->GetComponent<engine::Image>()->sprite()->path; };
    EXPECT_EQ(sprite(), "UI/UI_btn_sound_open");
    Tap("btnSound");
    EXPECT_EQ(DBPlayer::GetInstance().GetPlaySound(), 0);
    EXPECT_FALSE(UpdateMainMenu::PlaySound);
    EXPECT_FALSE(MusicControl::MenuSoundOn);
    EXPECT_EQ(sprite(), "UI/UI_btn_sound_off");
    // The process stays the same, so the static PlaySound lives through this reload too; the
    // stored value is checked separately through DBPlayer.
    engine::SceneManager::LoadScene("MainMenu");
    Ticks(2);
    EXPECT_EQ(sprite(), "UI/UI_btn_sound_off");
    Tap("btnSound");
    EXPECT_TRUE(UpdateMainMenu::PlaySound);
    EXPECT_EQ(DBPlayer::GetInstance().GetPlaySound(), 1);
}

TEST_F(MenuButtonsTest, EndlessStartsFromLevelTwentyNine) {
    // Either value can open the mode: player level 29, or a stored speed level of 30. The first
    // case, 28 with 29, falls one short on both.
    struct Case {
        int level;
        int64_t speedLevel;
        bool starts;
    } cases[] = {{28, 29, false}, {29, 1, true}, {1, 30, true}};
    for (const Case& c : cases) {
        DBPlayer::GetInstance().UpdateLevel(c.level);
        engine::SettingsStore::Instance().SetInt("speed_mode_level", c.speedLevel);
        OpenMenu();
        Tap("btnEndless");
        // A single step is enough to reach "Loading"; many more would let the loading scene move
        // on to the race.
        Ticks(1);
        EXPECT_EQ(ActiveSceneName() == "Loading", c.starts) << c.level;
        EXPECT_EQ(VKUtils::sceneType, c.starts ? "1" : "0") << c.level;
        // Without this reset the third case could pass on the "1" left by the second.
        VKUtils::sceneType = "0";
    }
}

// A covered mode takes no race start from a tap: the cover answers with a shake of the button
// and a toast of the level that opens the mode. Without its cover the mode starts.
TEST_F(MenuButtonsTest, ALockedModeShakesAndSaysWhenItOpensInsteadOfStarting) {
    struct Case {
        int level;
        const char* button;
        const char* sceneType;  // "": stays on the menu
        const char* opensAt;
    } cases[] = {{1, "btnArena", "", "2"},
                 {1, "btnEndless", "", "29"},
                 {28, "btnEndless", "", "29"},
                 {2, "btnArena", "2", nullptr}};  // last: the race it starts loads on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
        DBPlayer::GetInstance().UpdateLevel(c.level);
        // A high speed level would open Endless whatever the player's level, so it is held at 1
        // here.
        engine::SettingsStore::Instance().SetInt("speed_mode_level", 1);
        VKUtils::sceneType = "0";
        OpenMenu();
        Tap(c.button);
        // A null opensAt marks the case that starts a race; sceneType is compared only there.
        if (c.opensAt) {
            EXPECT_EQ(ActiveSceneName(), "MainMenu");
            EXPECT_EQ(VKUtils::sceneType, "0");
            EXPECT_EQ(Toast(), I18N::Format(I18N::Text("BG_UNLOCK"), {c.opensAt}));
            // Three steps put the button well into its shake. The angle is compared by size
            // because it may lean either way.
            Ticks(3);
            EXPECT_GT(std::abs(Obj(c.button)->localEulerAngles().z), 0.5f) << "the button shakes";
            Seconds(1.0f);
            EXPECT_NEAR(Obj(c.button)->localEulerAngles().z, 0.0f, 0.01f) << "and comes to rest";
            EXPECT_EQ(ActiveSceneName(), "MainMenu");
        } else {
            Ticks(1);
            EXPECT_EQ(ActiveSceneName(), "Loading");
            EXPECT_EQ(VKUtils::sceneType, c.sceneType);
        }
    }
    VKUtils::sceneType = "0";
}

// The preselected scenery is enlarged like a chosen one, also when the toggle group switched it on
// before the entry listened (the first entry of the group, scenery 5, from level 50).
TEST_F(MenuButtonsTest, ThePreselectedSceneryStandsOutAtEveryLevel) {
    for (int level : {5, 57}) {
        SCOPED_TRACE(level);
        DBPlayer::GetInstance().UpdateLevel(level);
        OpenMenu();
        Tap("btnStart");
        // Sixty steps, enough for the enlarging to reach its final size before it is measured.
        Seconds(0.5f);
        // Ten levels to a scenery, capped at the last: level 5 gives 0, and 57 gives 5 through the
        // cap. Level 50 already gives 5 by the division.
        const int preselected = level >= 51 ? 5 : level / 10;
        for (int id = 0; id < 6; ++id)
            EXPECT_NEAR(Obj("SelectBG" + std::to_string(id))->localScale().x,
                        id == preselected ? 1.3f : 1.0f, 0.01f)
                << id;
    }
}

// The track chooser lists the sceneries from the first (open from the start) down, and scrolls
// so that the preselected one is wholly in view; the chosen one, enlarged, overlaps no other.
TEST_F(MenuButtonsTest, TheTrackChooserShowsTheOpenTrackFirstAndWhole) {
    // Corners 0 and 2 are taken as a diagonal, so their minimum and maximum give the rectangle as
    // a (low, high) pair. World corners let entries and the scroll view be compared directly,
    // though they have different parents.
    auto rectOf = [](const std::string& name) {
        glm::vec3 c[4];
        engine::RectTransform::Of(Obj(name))->GetWorldCorners(c);
        return std::pair<glm::vec2, glm::vec2>{glm::min(glm::vec2(c[0]), glm::vec2(c[2])),
                                               glm::max(glm::vec2(c[0]), glm::vec2(c[2]))};
    };
    // These levels preselect sceneries 0, 2 and 5: the top of the list, its middle and its end,
    // which needs the most scrolling.
    for (int level : {5, 23, 57}) {
        SCOPED_TRACE(level);
        DBPlayer::GetInstance().UpdateLevel(level);
        OpenMenu();
        Tap("btnStart");
        Seconds(0.5f);
        const int preselected = level >= 51 ? 5 : level / 10;
        const auto view = rectOf("SelectBG/Panel/Scroll");
        const auto chosen = rectOf("SelectBG" + std::to_string(preselected));
        // World y grows upwards, so the low corner is tested against the view's bottom and the
        // high corner against its top.
        EXPECT_GE(chosen.first.y, view.first.y) << "the chosen entry is cut at the bottom";
        EXPECT_LE(chosen.second.y, view.second.y) << "the chosen entry is cut at the top";
        for (int id = 0; id < 6; ++id) {
            const auto entry = rectOf("SelectBG" + std::to_string(id));
            if (id > 0) {
                // The top of an entry must lie strictly under the bottom of the one before it;
                // entry 0 has none before it.
                EXPECT_LT(entry.second.y, rectOf("SelectBG" + std::to_string(id - 1)).first.y)
                    << id << " stands below " << id - 1 << " without overlapping it";
            }
        }
    }
}

// The rating popup is never offered on the first menu of a process, and may be on a menu built on
// a return from a race (one chance in ten, past level 4, never rated).
TEST_F(MenuButtonsTest, TheRatingPopupIsOfferedOnReturnsFromARaceOnly) {
    DBPlayer::GetInstance().UpdateLevel(6);
    for (bool returning : {false, true}) {
        int offered = 0;
        for (uint32_t seed = 0; seed < 40; ++seed) {
            // Seed and flag are set anew before each load, so a round does not depend on draws or
            // a flag left by the previous one.
            engine::Random::Seed(seed);
            VKUtils::GetInstance().IsStartMainMenu = returning;
            engine::SceneManager::LoadScene("MainMenu");
            Ticks(2);
            offered += Active("RatingRoot") ? 1 : 0;
        }
        if (returning) {
            EXPECT_GT(offered, 0);
            // At one chance in ten, 40 loads should give about 4 offers. The wide limits, 1 to 19,
            // tell a rare offer from none at all or a constant one.
            EXPECT_LT(offered, 20);
        } else {
            EXPECT_EQ(offered, 0);
        }
    }
}

TEST_F(MenuButtonsTest, BackgroundPageLocksPreselectsAndStartsALevelRace) {
    // Open sceneries number one more than the preselected index, as ids start at 0. Level 23 must
    // stay last, because the taps after the loop work on the menu it leaves open.
    struct Case {
        int level;
        int preselected;
        int unlocked;
    } cases[] = {{5, 0, 1}, {57, 5, 6}, {23, 2, 3}};
    for (const Case& c : cases) {
        DBPlayer::GetInstance().UpdateLevel(c.level);
        OpenMenu();
        Tap("btnStart");
        Ticks(2);
        EXPECT_EQ(RaceChoice::BgLevelID(), c.preselected) << c.level;
        int unlocked = 0;
        // An entry counts as open when its lock image is inactive or absent.
        for (int id = 0; id < 6; ++id)
            unlocked += Active("SelectBG" + std::to_string(id) + "/lockImg") ? 0 : 1;
        EXPECT_EQ(unlocked, c.unlocked) << c.level;
    }
    // At level 23 sceneries 0 to 2 are open and 2 is preselected, so tapping 1 is allowed and
    // visibly changes the choice.
    Tap("SelectBG1");
    EXPECT_EQ(RaceChoice::BgLevelID(), 1);
    Tap("BtnStartRace");
    Ticks(1);
    EXPECT_EQ(ActiveSceneName(), "Loading");
    EXPECT_EQ(VKUtils::sceneType, "0");
    // These 24 steps carry the loading scene through to the race.
    Seconds(0.2f);
    EXPECT_EQ(ActiveSceneName(), "Race1");
}

TEST_F(MenuButtonsTest, ThePlayGamesHintShowsOnTheFirstThreeLeaderboardTaps) {
    OpenMenu();
    for (int tap = 1; tap <= 4; ++tap) {
        Seconds(2.0f);  // the last toast is gone
        Tap("btnLeaderBoard");
        // Taps 1 to 3 must bring a toast and tap 4 none, which is why an old toast has to be gone
        // before each tap.
        EXPECT_EQ(!Toast().empty(), tap <= 3) << tap;
        // Left open, the page could take the next tap in place of the button.
        Obj("MainRootCanvas/PopLeaderboard")->SetActive(false);
    }
}
