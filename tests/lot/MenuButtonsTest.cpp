#include "core/MusicControl.h"
#include "core/VKUtils.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "lot/RaceLink.h"
#include "lot/UpdateMainMenu.h"
#include "tests/lot/LotSceneFixture.h"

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
    } cases[] = {{"btnDiamond", "InAppPurchaseRootCanvasGN"}, {"btnStore", "GoldStoreCanvas"},
                 {"btnTurntable", "TurntableRootCanvas"},     {"btnCheckIn", "Task"},
                 {"btnTask", "TaskCanvas"},                   {"garage", "GarageRootCanvas"},
                 {"btnStart", "SelectBG"},                    {"btnLeaderBoard", "PopLeaderboard"}};
    for (const Case& c : cases) {
        Tap(c.button);
        EXPECT_TRUE(Active(c.page)) << c.button;
        Obj(std::string("MainRootCanvas/") + (std::string(c.page) == "TaskCanvas" ? "Task" : c.page))->SetActive(false);
    }
}

TEST_F(MenuButtonsTest, SoundSwitchIsStoredAndShownAndSilencesTheMenu) {
    OpenMenu();
    auto sprite = [] { return Obj("btnSound")->GetComponent<engine::Image>()->sprite()->path; };
    EXPECT_EQ(sprite(), "UI/UI_btn_sound_open");
    Tap("btnSound");
    EXPECT_EQ(DBPlayer::GetInstance().GetPlaySound(), 0);
    EXPECT_FALSE(UpdateMainMenu::PlaySound);
    EXPECT_FALSE(MusicControl::MenuSoundOn);
    EXPECT_EQ(sprite(), "UI/UI_btn_sound_off");
    engine::SceneManager::LoadScene("MainMenu");
    Ticks(2);
    EXPECT_EQ(sprite(), "UI/UI_btn_sound_off");
    Tap("btnSound");
    EXPECT_TRUE(UpdateMainMenu::PlaySound);
    EXPECT_EQ(DBPlayer::GetInstance().GetPlaySound(), 1);
}

TEST_F(MenuButtonsTest, EndlessStartsFromLevelTwentyNine) {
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
        Ticks(1);
        EXPECT_EQ(ActiveSceneName() == "Loading", c.starts) << c.level;
        EXPECT_EQ(VKUtils::sceneType, c.starts ? "1" : "0") << c.level;
        VKUtils::sceneType = "0";
    }
}

TEST_F(MenuButtonsTest, BackgroundPageLocksPreselectsAndStartsALevelRace) {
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
        EXPECT_EQ(RaceLink::GetBgLevelID(), c.preselected) << c.level;
        int unlocked = 0;
        for (int id = 0; id < 6; ++id) unlocked += Active("SelectBG" + std::to_string(id) + "/lockImg") ? 0 : 1;
        EXPECT_EQ(unlocked, c.unlocked) << c.level;
    }
    Tap("SelectBG1");
    EXPECT_EQ(RaceLink::GetBgLevelID(), 1);
    Tap("BtnStartRace");
    Ticks(1);
    EXPECT_EQ(ActiveSceneName(), "Loading");
    EXPECT_EQ(VKUtils::sceneType, "0");
    Seconds(0.2f);
    EXPECT_EQ(ActiveSceneName(), "Race1");
}

TEST_F(MenuButtonsTest, ThePlayGamesHintShowsOnTheFirstThreeLeaderboardTaps) {
    OpenMenu();
    for (int tap = 1; tap <= 4; ++tap) {
        Seconds(2.0f);  // the last toast is gone
        Tap("btnLeaderBoard");
        EXPECT_EQ(!Toast().empty(), tap <= 3) << tap;
        Obj("MainRootCanvas/PopLeaderboard")->SetActive(false);
    }
}
