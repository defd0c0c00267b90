#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/AppHost.h"
#include "core/PlatformSide.h"
#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "platform/PlatformChoice.h"
#include "race/Player.h"
#include "scenes/GameScenes.h"
#include "scenes/arena/ArenaScenes.h"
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
    // The coin count is kept as text and later checked only for being different, so the size of
    // the payout isn't pinned down.
    const std::string coinsBefore = DBPlayer::GetInstance().GetPlayerCoinNum();
    const size_t boxesBefore = Boxes();
    EXPECT_EQ(Run("MainMenu", script), 0);
    EXPECT_EQ(Boxes(), boxesBefore + 1);
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 3);
    EXPECT_NE(DBPlayer::GetInstance().GetPlayerCoinNum(), coinsBefore);
}

// The autopilot drives for 32 seconds, then 8 seconds without it must end in the revive offer. The
// script taps nothing on that panel, so the results have to follow by themselves within 4 more
// seconds.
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
    // Two stats commands on one path must give a single header and two rows, so a fourth read has
    // to fail.
    EXPECT_FALSE(std::getline(in, extra)) << "one line per stats command";
    // rfind with position 0 can match only at the start, which makes this a prefix test; columns
    // after the listed ones may change.
    EXPECT_EQ(header.rfind("game_seconds,label,scene,rss_kb,heap_kb,objects,components,", 0), 0u)
        << header;
    EXPECT_NE(header.find(",listeners"), std::string::npos) << "the game adds its bus listeners";
    EXPECT_NE(first.find(",menu,MainMenu,"), std::string::npos) << first;
    // The choice row still names MainMenu, because BtnStartRace appears without a scene change.
    EXPECT_NE(second.find(",choice,MainMenu,"), std::string::npos) << second;

    // The object never appears, so the wait runs out after 0.5 seconds and the script ends with 1
    // before reaching quit.
    EXPECT_EQ(Run("MainMenu", "waitfor NoSuchObject 0.5\nquit\n"), 1);
}

namespace {

// How often the race scene was built and each race screen opened in a run.
struct ScreenCounts {
    int builds = 0, reviveOffers = 0, reviveCountdowns = 0, failures = 0, results = 0;
};
ScreenCounts counts;

class OpenCounter : public engine::Component {
    SKID_COMPONENT(OpenCounter)
public:
    int* count = nullptr;
    void OnEnable() override { ++*count; }
};

void countOpenings(engine::Scene& scene, const char* name, int* count) {
    for (engine::GameObject* root : scene.roots())
        if (engine::GameObject* o = root->name() == "Canvas" ? root->Find(name) : nullptr) {
            o->AddComponent<OpenCounter>()->count = count;
            return;
        }
    ADD_FAILURE() << "no Canvas/" << name;
}

// The race scenes as the game builds them, with the screens counted.
void registerCountedRaces() {
    const auto counted = [](auto build) {
        return [build](engine::Scene& scene) {
            ++counts.builds;
            build(scene);
            countOpenings(scene, "RecoverAd", &counts.reviveOffers);
            countOpenings(scene, "RecoverReady", &counts.reviveCountdowns);
            countOpenings(scene, "GameOver", &counts.failures);
            countOpenings(scene, "GameSuc", &counts.results);
        };
    };
    engine::SceneManager::Register(
        "Race1", 1, counted([](engine::Scene& s) { BuildRaceScene(s, GameType::Level); }));
    engine::SceneManager::Register(
        "Race2", 2, counted([](engine::Scene& s) { BuildRaceScene(s, GameType::Unlimited); }));
    engine::SceneManager::Register("Race3", 3, counted(BuildArenaScene));
}

// A new player's steering: a tap every 0.45 s for `seconds`, whatever shows, wherever the thumb
// lands over the lower part of the screen (the tap hint's place and the middle included).
std::string driftTaps(double seconds) {
    static const char* const points[] = {"@540,1190", "@540,1570", "@540,1030", "@300,1380",
                                         "@780,1380", "@540,1750", "@760,960",  "@320,960",
                                         "@540,1300", "@180,1650", "@900,1650"};
    std::string taps;
    const int count = static_cast<int>(seconds / 0.45);
    for (int i = 0; i < count; ++i)
        // A tap takes two ticks (down, up): the rest of the 0.45 s is waited.
        taps += std::string("tap ") + points[i % std::size(points)] + "\nwait 0.4333\n";
    return taps;
}

}  // namespace

// A new player taps on through the end of the race as they tapped to steer. Every screen the
// race shows stays up for them to see and choose from: no tap lands on its buttons (none
// revives, claims, goes home, tries again or goes on), and a deliberate tap on it still works.
TEST_F(RaceScriptsTest, RaceScreensWaitForTheFingerOfAPlayerStillTapping) {
    struct Case {
        const char* what;
        const char* scene;
        std::string script;
        const char* screen;  // the one up at the end
        int failures, results;
        bool revive;  // the revive offer opened (and ran out)
    };
    const Case cases[] = {
        {"a crash in a Level race, no video", "Race1", "video unavailable\n" + driftTaps(14.0),
         "Canvas/GameOver", 1, 0, false},
        {"a crash in an Endless run with the revive offer, then the results", "Race2",
         "video available\nautopilot on\nwait 32\nautopilot off\n" + driftTaps(16.0),
         "Canvas/GameSuc", 0, 1, true},
        {"a won Level race", "Race1", "autopilot on\n" + driftTaps(75.0), "Canvas/GameSuc", 0, 1,
         false},
        {"a won Arena race", "Race3", "autopilot on\n" + driftTaps(45.0), "Canvas/GameSuc", 0, 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DBUtils::GetInstance();
        DBPlayer::GetInstance().UpdateLevel(2);
        const std::string coins = DBPlayer::GetInstance().GetPlayerCoinNum();
        const std::string diamonds = DBPlayer::GetInstance().GetPlayerDiamondNum();
        registerCountedRaces();
        counts = {};
        const std::string name = std::string(c.scene) + "_" + (c.screen + 7);
        const std::string script = "seed 5\n" + c.script + "expect active " + c.screen +
                                   "\nscreenshot " + Shot("tapping_" + name + ".png") + "\nquit\n";
        EXPECT_EQ(Run(c.scene, script), 0);
        EXPECT_EQ(counts.builds, 1) << "no tap tried again or went on";
        EXPECT_EQ(counts.failures, c.failures);
        EXPECT_EQ(counts.results, c.results);
        EXPECT_EQ(counts.reviveOffers > 0, c.revive);
        EXPECT_EQ(counts.reviveCountdowns, 0) << "no tap revived the car";
        EXPECT_EQ(DBPlayer::GetInstance().GetPlayerCoinNum(), coins) << "nothing claimed";
        EXPECT_EQ(DBPlayer::GetInstance().GetPlayerDiamondNum(), diamonds);
        EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 2);
        // The next run starts afresh (the failure screen leaves the game frozen).
        engine::SceneManager::UnloadAll();
        engine::Time::Reset();
        Player::SetAutopilot(false);
    }

    // A tap on Home the moment the failure screen opens is swallowed; once the player has
    // looked (half a second), Home works.
    registerCountedRaces();
    EXPECT_EQ(Run("Race1",
                  "seed 5\nvideo unavailable\n"
                  "waitfor Canvas/GameOver 60\n"
                  "tap Canvas/GameOver/Panel/BtnHome\n"
                  "expect active Canvas/GameOver\n"
                  "wait 0.5\n"
                  "tap Canvas/GameOver/Panel/BtnHome\n"
                  "waitfor MainRootCanvas 10\nquit\n"),
              0);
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

// The first Level race opens on the how-to-play pop. A new player who taps on over the lower
// screen as they will to steer never presses its Start: it sits above the steering taps, and like
// the race's other screens it takes no tap for half a second after it opens. A deliberate tap
// starts the countdown.
TEST_F(RaceScriptsTest, TheHowToPlayPopWaitsForTheFingerOfAPlayerStillTapping) {
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"taps all over the steering area", driftTaps(8.0) + "expect active Canvas/Teaching\n"
                                                             "expect inactive Canvas/Ready\n"},
        // The scene's fade-in (0.4 s) covers the pop first; a tap just after it lifts.
        {"a tap on Start as the fade lifts",
         "waitfor Canvas/Teaching 10\n"
         "wait 0.42\n"
         "tap Canvas/Teaching/BtnStart\n"
         "expect active Canvas/Teaching\n"
         "expect inactive Canvas/Ready\n"
         "wait 0.5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DBUtils::GetInstance();
        ASSERT_EQ(DBPlayer::GetInstance().GetLevel(), 1) << "a new player's first race";
        registerCountedRaces();
        const std::string script = "seed 5\nvideo unavailable\n" + c.script + "screenshot " +
                                   Shot("how_to_play_tapping.png") +
                                   "\n"
                                   "tap Canvas/Teaching/BtnStart\n"
                                   "expect inactive Canvas/Teaching\n"
                                   "expect active Canvas/Ready\n"
                                   "quit\n";
        EXPECT_EQ(Run("Race1", script), 0);
        engine::SceneManager::UnloadAll();
        engine::Time::Reset();
    }
}
