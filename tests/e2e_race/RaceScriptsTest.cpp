#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppHost.h"
#include "core/PlatformSide.h"
#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "engine/core/AppPaths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "platform/PlatformChoice.h"
#include "race/Player.h"
#include "scenes/GameScenes.h"
#include "scenes/race/RaceScenes.h"

namespace fs = std::filesystem;

// Runs a script through the app's loop: the race scenes first, then the game's scene list (which
// keeps race scenes already registered).
class RaceScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/skidlot-e2e-race-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _root = pattern;
        _shots = fs::path(SKIDLOT_E2E_OUT) / "screens";
        fs::create_directories(_shots);
        engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
        engine::AppPaths::SetDataDir(_root / "data");
        DBUtils::ResetForTesting();
        engine::Time::Reset();
        RegisterRaceScenes();
        RegisterGameScenes();
        InstallPlatformSide(ShowMenuNotice);
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        Player::SetAutopilot(false);
        DBUtils::ResetForTesting();
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    int Run(const std::string& start, const std::string& script) {
        CommandLine cl;
        cl.headless = true;
        cl.dataDir = (_root / "data").string();
        AppHost host;
        std::string error;
        if (!host.Init(cl, error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        return host.Run(start, script, "race-e2e");
    }
    static size_t Boxes() {
        auto result = DBUtils::GetInstance().getSqlite().Query(
            "SELECT * FROM PARKING WHERE PARKING_TYPE IN (1, 2)");
        return result ? result->rows.size() : 0;
    }
    std::string Shot(const std::string& name) const { return (_shots / name).string(); }

    fs::path _root;
    fs::path _shots;
};

TEST_F(RaceScriptsTest, MenuToLevelRaceToResultsAndBackWithThePayout) {
    // Level 2: no how-to screen. The race pays coins and the menu drops the reward box.
    const std::string script =
        "seed 5\n"
        "wait 4\n"
        "tap MainRootCanvas/MainMenu/btnStart\n"
        "wait 1\n"
        "tap BtnStartRace\n"
        "wait 1\n"
        "autopilot on\n"
        "wait 1.4\n"
        "screenshot " +
        Shot("level_countdown.png") +
        "\n"
        "wait 6\n"
        "screenshot " +
        Shot("level_midrace.png") +
        "\n"
        "wait 60\n"
        "expect active Canvas/GameSuc\n"
        "screenshot " +
        Shot("level_results.png") +
        "\n"
        "tap Canvas/GameSuc/Panel/BtnHome\n"
        "wait 3\n"
        "expect exists MainRootCanvas\n"
        "quit\n";
    DBUtils::GetInstance();
    DBPlayer::GetInstance().UpdateLevel(2);
    engine::SettingsStore::Instance().SetInt("first",
                                             1);  // the lot's first-purchase tutorial is done
    const std::string coinsBefore = DBPlayer::GetInstance().GetPlayerCoinNum();
    const size_t boxesBefore = Boxes();
    EXPECT_EQ(Run("MainMenu", script), 0);
    EXPECT_EQ(Boxes(), boxesBefore + 1);
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 3);
    EXPECT_NE(DBPlayer::GetInstance().GetPlayerCoinNum(), coinsBefore);
}

TEST_F(RaceScriptsTest, EndlessRunWithReviveOffer) {
    const std::string script =
        "seed 9\n"
        "video available\n"
        "autopilot on\n"
        "wait 12\n"
        "screenshot " +
        Shot("endless_midrace.png") +
        "\n"
        "wait 20\n"
        "autopilot off\n"
        "wait 8\n"
        "expect active Canvas/RecoverAd\n"
        "screenshot " +
        Shot("endless_revive.png") +
        "\n"
        "wait 4\n"
        "expect active Canvas/GameSuc\n"
        "screenshot " +
        Shot("endless_results.png") +
        "\n"
        "quit\n";
    EXPECT_EQ(Run("Race2", script), 0);
}

TEST_F(RaceScriptsTest, WaitforGoesOnWhenTheObjectShowsAndFailsWhenItNeverDoes) {
    const fs::path stats = _root / "stats.csv";
    const std::string shows =
        "wait 1\n"
        "waitfor MainRootCanvas/MainMenu/btnStart 10\n"
        "stats " +
        stats.string() +
        " menu\n"
        "tap MainRootCanvas/MainMenu/btnStart\n"
        "waitfor BtnStartRace 5\n"
        "stats " +
        stats.string() +
        " choice\n"
        "quit\n";
    engine::SettingsStore::Instance().SetInt("first", 1);
    EXPECT_EQ(Run("MainMenu", shows), 0);
    std::ifstream in(stats);
    std::string header, first, second, extra;
    std::getline(in, header);
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, extra)) << "one line per stats command";
    EXPECT_EQ(header.rfind("game_seconds,label,scene,rss_kb,heap_kb,objects,components,", 0), 0u)
        << header;
    EXPECT_NE(header.find(",listeners"), std::string::npos) << "the game adds its bus listeners";
    EXPECT_NE(first.find(",menu,MainMenu,"), std::string::npos) << first;
    EXPECT_NE(second.find(",choice,MainMenu,"), std::string::npos) << second;

    EXPECT_EQ(Run("MainMenu", "waitfor NoSuchObject 0.5\nquit\n"), 1);
}
