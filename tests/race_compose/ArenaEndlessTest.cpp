/*
 * Checks how Arena courses and Endless batches are composed, stored and handed out. An Arena
 * course is stored when the race is initialised and replayed on later starts until it is cleared,
 * so its speed stays that of the level it was composed at. Endless has no such replay here: a
 * singleton feed keeps a queue of pieces and a fetch counter, and each fetched batch tells the car
 * its speed and turning rate and tells the weather object what to show. The Endless tests load a
 * small scene with probes in those two places and compare the recorded calls with the batches.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "data/DBPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "race/EndlessMapInfo.h"
#include "race/LevelInfo.h"
#include "race/PopName.h"
#include "race/Tags.h"
#include "tests/race_compose/RaceComposeTest.h"

namespace {

constexpr int S = EntityTrack::SIMPLE;
constexpr int M = EntityTrack::MIDDLE;
constexpr int H = EntityTrack::HARD;
constexpr int P = EntityTrack::SPECIAL;
constexpr int E = EntityTrack::FOR_END;

engine::SettingsStore& settings() { return engine::SettingsStore::Instance(); }

// Stands in for the car and the weather: records what the Endless feed tells them.
class FeedProbe : public engine::Component {
    SKID_COMPONENT(FeedProbe)
public:
    // The feed reaches these handlers by method name, so the strings must match the ones it sends.
    // std::get throws if the argument holds another type: speed and turning rate have to arrive as
    // float, the weather value as int.
    void RegisterMethods(engine::Methods& m) override {
        m.AddWithArg("SetEndlessSpeed",
                     [this](const engine::MethodArg& a) { speeds.push_back(std::get<float>(a)); });
        m.AddWithArg("SetEndlessTurningSpeed",
                     [this](const engine::MethodArg& a) { rates.push_back(std::get<float>(a)); });
        m.AddWithArg("ShowEndlessWeather",
                     [this](const engine::MethodArg& a) { shows.push_back(std::get<int>(a)); });
        m.Add("HideEndlessWeather", [this] { ++hides; });
    }
    std::vector<float> speeds;
    std::vector<float> rates;
    std::vector<int> shows;
    int hides = 0;
};

}  // namespace

using ArenaCourseTest = RaceComposeTest;

// The update takes the level just won and stores that number plus one, whatever the counter held
// before: passing 15 while it stands at 2 gives 16.
TEST_F(ArenaCourseTest, SpeedModeLevelStartsAtOneAndAdvancesPastTheLevelWon) {
    EXPECT_EQ(utils().GetSpeedModeLevel(), 1);
    utils().UpdateSpeedModeLevel(1);
    EXPECT_EQ(utils().GetSpeedModeLevel(), 2);
    EXPECT_EQ(settings().GetInt(Constants::SPEED_MODE_LEVEL), 2);
    utils().UpdateSpeedModeLevel(15);
    EXPECT_EQ(utils().GetSpeedModeLevel(), 16);
}

// The two special pieces in the middle share one index and differ only in orientation, 0 and then
// 1. The other indices may vary from run to run, hence the 30 repetitions.
TEST_F(ArenaCourseTest, CourseDrivesItsSpecialPieceBothWays) {
    for (int run = 0; run < 30; ++run) {
        const std::vector<EntityTrack> tracks = utils().ComposeArenaTracks();
        ASSERT_EQ(Levels(tracks), (std::vector<int>{S, S, P, P, S, E}));
        for (size_t i = 0; i < tracks.size(); ++i) {
            EXPECT_EQ(tracks[i].orientation(), static_cast<int>(i % 2)) << i;
            // The closing pool has a single piece, so its index can only be 0; the other pools
            // hold indices 0 to 3.
            const int poolSize = tracks[i].level() == E ? 1 : 4;
            EXPECT_GE(tracks[i].index(), 0);
            EXPECT_LT(tracks[i].index(), poolSize) << i;
        }
        EXPECT_EQ(tracks[2].index(), tracks[3].index());
    }
}

TEST_F(ArenaCourseTest, CourseSpeedFollowsTheSpeedModeLevel) {
    EXPECT_EQ(utils().GetGameDataForSpeedMode().speed(), 20.0f);  // nothing stored yet
    const std::pair<int, float> cases[] = {{2, 21}, {6, 22}, {16, 23}, {31, 23.3f}, {111, 26}};
    DBPlayer::GetInstance().UpdateUsingCar(16);
    for (const auto& [level, speed] : cases) {
        // Passing level - 1 makes the counter equal to level. The loop depends on
        // GetGameDataForSpeedMode not storing what it composes when the cache is empty; otherwise
        // later cases would replay the first course at speed 20.
        utils().UpdateSpeedModeLevel(level - 1);
        const EntityDataForGame data = utils().GetGameDataForSpeedMode();
        EXPECT_EQ(data.speed(), speed) << "speed-mode level " << level;
        EXPECT_EQ(data.carRotateSpeed(), TrackUtils::CarRotateSpeed(16));
        EXPECT_FALSE(data.weatherShow());
    }
}

TEST_F(ArenaCourseTest, CourseIsKeptUntilAWinClearsIt) {
    EXPECT_FALSE(utils().GetCacheSpeedModeMap().has_value());
    LevelInfo& info = LevelInfo::GetInstance();
    // Init is the step that stores the course; before it the cache gives no value.
    info.Init(GameType::Arena);
    const EntityDataForGame first = info.gameParam;
    EXPECT_EQ(info.GetForestNum(), 6);
    EXPECT_EQ(utils().GetCacheSpeedModeMap(), first);
    // The Level cache is not touched by the Arena.
    EXPECT_EQ(DBPlayer::GetInstance().GetCacheGameData(), "");

    // A retry, even after the counter moved, replays the stored course at its stored speed.
    utils().UpdateSpeedModeLevel(9);
    info.Init(GameType::Arena);
    EXPECT_EQ(info.gameParam, first);
    EXPECT_EQ(info.GetPlayerSpeed(), 20.0f);

    // A win clears it: the next course runs at the new level's speed.
    utils().ClearSpeedModeMap();
    // The key stays in the store after clearing; had it been removed, the default "absent" would
    // come back.
    EXPECT_EQ(settings().GetString(Constants::SPEED_MODE_MAP_CACHE, "absent"), "");
    EXPECT_FALSE(utils().GetCacheSpeedModeMap().has_value());
    info.Init(GameType::Arena);
    EXPECT_EQ(info.GetPlayerSpeed(), 22.0f);
    EXPECT_EQ(utils().GetCacheSpeedModeMap(), info.gameParam);
    EXPECT_TRUE(_log.empty());
}

TEST_F(ArenaCourseTest, AnUnusableArenaCacheIsLoggedRecomposedAndReplaced) {
    // Completes a record with well-formed speed, turning rate and weather fields, so that the
    // cases using it are refused for their pieces: an index past the speed pool, a closing index
    // of 1 where only 0 exists, and a course that starts in orientation 1.
    const std::string tail = R"(],"_speed":20,"_carRotateSpeed":0.06,"_weatherShow":false})";
    const std::string cases[] = {
        "garbage",
        R"({"_tracks":[{"_index":4,"_orientation":0,"_level":0})" + tail,  // speed pool has 0-3
        R"({"_tracks":[{"_index":0,"_orientation":0,"_level":0},{"_index":1,"_orientation":1,"_level":4})" +
            tail,
        R"({"_tracks":[{"_index":0,"_orientation":1,"_level":3})" + tail,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        settings().SetString(Constants::SPEED_MODE_MAP_CACHE, text);
        _log.clear();
        EXPECT_FALSE(utils().GetCacheSpeedModeMap().has_value());
        const EntityDataForGame data = utils().GetGameDataForSpeedMode();
        EXPECT_EQ(Levels(data.tracks()), (std::vector<int>{S, S, P, P, S, E}));
        // With unusable text in the cache, the freshly composed course is written back at once,
        // without waiting for Init.
        EXPECT_EQ(utils().GetCacheSpeedModeMap(), data);
        EXPECT_TRUE(LoggedContaining("cached Arena course is unusable"));
    }

    // Only white space is no course at all: composed without a word.
    settings().SetString(Constants::SPEED_MODE_MAP_CACHE, "   ");
    _log.clear();
    EXPECT_EQ(utils().GetGameDataForSpeedMode().tracks().size(), 6u);
    EXPECT_TRUE(_log.empty());
}

using EndlessFeedTest = RaceComposeTest;

TEST_F(EndlessFeedTest, BatchesAreSixAlternatingPiecesAtTheBatchSpeed) {
    DBPlayer::GetInstance().UpdateUsingCar(21);
    for (int batch : {0, 2, 3, 9, 14, 18, 40}) {
        const EntityDataForGame data = utils().GetGameDataEndless(batch);
        EXPECT_EQ(Levels(data.tracks()), (std::vector<int>{S, M, H, P, H, M}));
        ExpectLevelPoolsAndAlternation(data.tracks());
        EXPECT_EQ(data.speed(), TrackUtils::GameSpeedEndless(batch));
        EXPECT_EQ(data.carRotateSpeed(), TrackUtils::CarRotateSpeed(21));
        EXPECT_FALSE(data.weatherShow());
    }
}

// Runs the singleton feed against a scene with one probe as the car and one as the weather. The
// probes belong to the scene; the two pointers are only borrowed and are filled in while the scene
// loads.
class EndlessRunTest : public RaceComposeTest {
protected:
    void SetUp() override {
        RaceComposeTest::SetUp();
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("EndlessFeed", 0, [this](engine::Scene&) {
            engine::GameObject* car = engine::GameObject::Create("Car");
            // The feed finds its car through this tag, which is why removing it is enough to
            // simulate a missing car.
            car->SetTag(Tags::PLAYER);
            car_ = car->AddComponent<FeedProbe>();
            engine::GameObject* popups = engine::GameObject::Create("Popups");
            engine::GameObject* weather = engine::GameObject::Create(PopName::WEATHER, popups);
            weather_ = weather->AddComponent<FeedProbe>();
            // The weather object starts inactive, yet the feed's calls are still expected to reach
            // its probe.
            weather->SetActive(false);
        });
        ASSERT_TRUE(engine::SceneManager::LoadScene("EndlessFeed"));
        // The feed outlives each test, so both its counter and its queue are emptied here and
        // again in TearDown. Otherwise a test would begin at the batch number left by the one
        // before.
        feed().ResetMapInfo();
        feed().mapsCache.clear();
    }
    void TearDown() override {
        feed().ResetMapInfo();
        feed().mapsCache.clear();
        engine::SceneManager::ClearRegistry();
        RaceComposeTest::TearDown();
    }
    static EndlessMapInfo& feed() { return EndlessMapInfo::GetInstance(); }

    FeedProbe* car_ = nullptr;
    FeedProbe* weather_ = nullptr;
};

TEST_F(EndlessRunTest, EachFetchedBatchSetsTheCarsSpeedAndTurningRate) {
    DBPlayer::GetInstance().UpdateUsingCar(33);
    std::vector<EntityTrack> handedOut;
    feed().GetMaps();
    EXPECT_EQ(feed().GetFetchCount(), 1);
    // 4 batches of six: the last piece of each batch fetches the next one at once.
    for (int i = 0; i < 24; ++i) handedOut.push_back(feed().GetOneMap());
    // One explicit fetch plus one for each of the four batches used up makes 5, and the fifth
    // batch is still whole with its 6 pieces. The fourth fetch is the first at speed 21. Six is an
    // even number, so each batch ends in orientation 1 and the next can begin with 0.
    EXPECT_EQ(feed().GetFetchCount(), 5);
    EXPECT_EQ(feed().mapsCache.size(), 6u);
    EXPECT_EQ(car_->speeds, (std::vector<float>{20, 20, 20, 21, 21}));
    EXPECT_EQ(car_->rates, std::vector<float>(5, TrackUtils::CarRotateSpeed(33)));
    EXPECT_EQ(weather_->shows, std::vector<int>(5, 0));
    // The alternation runs on across batches.
    for (size_t i = 0; i < handedOut.size(); ++i)
        EXPECT_EQ(handedOut[i].orientation(), static_cast<int>(i % 2)) << i;

    feed().HideWeather();
    EXPECT_EQ(weather_->hides, 1);
    EXPECT_TRUE(_log.empty());
}

TEST_F(EndlessRunTest, OnlyTheResultsScreenRestartsTheSpeedUp) {
    for (int i = 0; i < 4; ++i) feed().GetMaps();
    EXPECT_EQ(feed().gameMaps.speed(), 21.0f);
    // A run left some other way goes on from its batch number.
    feed().GetMaps();
    EXPECT_EQ(feed().GetFetchCount(), 5);
    EXPECT_EQ(feed().gameMaps.speed(), 21.0f);

    // The reset puts the counter back to 0, and this alone brings the next batch down from 21 to
    // 20.
    feed().ResetMapInfo();
    EXPECT_EQ(feed().GetFetchCount(), 0);
    feed().GetMaps();
    EXPECT_EQ(feed().gameMaps.speed(), 20.0f);
    EXPECT_EQ(car_->speeds.back(), 20.0f);
}

TEST_F(EndlessRunTest, APieceAskedBeforeAnyBatchFetchesOne) {
    const EntityTrack first = feed().GetOneMap();
    EXPECT_EQ(first.level(), S);
    EXPECT_EQ(feed().GetFetchCount(), 1);
    // The batch of six arrives first and one piece is taken from it, leaving five.
    EXPECT_EQ(feed().mapsCache.size(), 5u);
}

TEST_F(EndlessRunTest, AMissingCarIsLoggedNotFollowed) {
    engine::GameObject::FindWithTag(Tags::PLAYER)->SetTag("Untagged");
    feed().GetMaps();
    // The batch is still fetched and counted without a car; only the calls to the car are dropped.
    EXPECT_EQ(feed().GetFetchCount(), 1);
    EXPECT_TRUE(LoggedContaining("no player car"));
    EXPECT_TRUE(car_->speeds.empty());
}
