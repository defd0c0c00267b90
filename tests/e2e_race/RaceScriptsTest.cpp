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

TEST_F(RaceScriptsTest, AModelledPlayerWinsLevelTwelveAndTakesTheReviveOffers) {
    // A practised player (a 30 ms timing error) wins level 12, hard piece and all, on its own
    // line.
    std::string wins =
        "seed 11\n"
        "video available\n"
        "video result 0\n"
        "autopilot human 30\n"
        "wait 12\n";
    for (int i = 0; i < 4; ++i)
        wins += "wait 3\nscreenshot " + Shot("human_level12_" + std::to_string(i) + ".png") + "\n";
    wins +=
        "waitfor Canvas/GameSuc 150\n"
        "screenshot " +
        Shot("human_level12_results.png") +
        "\n"
        "quit\n";
    DBUtils::GetInstance();
    DBPlayer::GetInstance().UpdateLevel(12);
    EXPECT_EQ(Run("Race1", wins), 0);

    // One who misses a corner in four crashes again and again; each time it watches the video
    // the revive offer proposes, and the run goes on instead of ending on its results.
    const std::string revives =
        "seed 3\n"
        "video available\n"
        "video result 0\n"
        "autopilot human 0 25\n"
        "waitfor Canvas/RecoverAd 60\n"
        "screenshot " +
        Shot("human_revive_offer.png") +
        "\n"
        "wait 3.5\n"
        "expect inactive Canvas/GameSuc\n"
        "expect inactive Canvas/RecoverAd\n"
        "waitfor Canvas/RecoverAd 60\n"
        "wait 3.5\n"
        "expect inactive Canvas/GameSuc\n"
        "quit\n";
    EXPECT_EQ(Run("Race2", revives), 0);
}
