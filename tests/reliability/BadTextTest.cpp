// Texts the game reads from files it does not control: localisation tables with malformed lines,
// repeated keys or carriage returns, and course caches in MAP_SORT and "speed_mode_map_cache"
// that are not usable courses. Each gives a logged skip or a freshly composed course, and the
// rest of the player's data reads as before.
#include <optional>

#include "core/I18N.h"
#include "core/StartupGuard.h"
#include "data/DBPlayer.h"
#include "engine/storage/SettingsStore.h"
#include "race/TrackUtils.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace {

struct TableCase {
    const char* name;
    const char* text;
    const char* key;
    std::optional<std::string> value;  // what the key reads, nothing when absent
    size_t problems;                   // skipped or repeated lines that are logged
};

// Two good entries around each damage, so that the damage is seen not to spread.
const TableCase TABLE_CASES[] = {
    {"line without =", "A=one\nbroken line\nB=two", "broken line", std::nullopt, 1},
    {"line without key", "A=one\n=orphan\nB=two", "", std::nullopt, 1},
    {"repeated key keeps the first", "A=one\nK=first\nK=second\nB=two", "K", "first", 1},
    {"carriage returns", "A=one\r\nK=text\r\nB=two\r\n", "K", "text", 0},
    {"second = drops the rest", "A=one\nK=b=c\nB=two", "K", "b", 0},
    {"blank lines and a final line feed", "A=one\n\n\nK=v\nB=two\n", "K", "v", 0},
    {"byte-order mark",
     "\xEF\xBB\xBF"
     "A=one\nK=v\nB=two",
     "K", "v", 0},
    {"binary bytes", "A=one\n\x01\x02\xff\nK=\xff\xfe\nB=two", "K", "\xff\xfe", 1},
};

}  // namespace

TEST(BadLocalisationTable, EachDamagedLineIsSkippedOrReadSensiblyAndTheOthersStay) {
    for (const TableCase& c : TABLE_CASES) {
        SCOPED_TRACE(c.name);
        const I18N::ParseResult parsed = I18N::Parse(c.text);
        EXPECT_EQ(parsed.problems.size(), c.problems);
        const I18N table("English", c.text);
        EXPECT_EQ(table.GetValue(c.key), c.value);
        EXPECT_EQ(table.GetValue("A"), "one");
        EXPECT_EQ(table.GetValue("B"), "two");
    }
}

namespace {

class CourseCacheTest : public ReliabilityTest {
protected:
    void SetUp() override {
        ReliabilityTest::SetUp();
        ASSERT_EQ(Start().status, StartupReport::Status::Ok);
        DBPlayer::GetInstance().UpdateLevel(1);
        DBPlayer::GetInstance().AddPlayerDiamondNum("77");
        engine::SettingsStore::Instance().SetString("Coin", "3100");
        engine::SettingsStore::Instance().SetInt("speed_mode_level", 3);
    }
    void ExpectOtherDataIntact() {
        EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 1);
        EXPECT_EQ(engine::SettingsStore::Instance().GetString("Coin"), "3100");
        EXPECT_EQ(engine::SettingsStore::Instance().GetInt("speed_mode_level"), 3);
        EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
    }
};

const char* const BAD_CACHES[] = {
    "{not json",
    "[1,2,3]",
    "{\"_tracks\":[],\"_speed\":18,\"_carRotateSpeed\":0.06,\"_weatherShow\":false}",
    "{\"_tracks\":[{\"_index\":999,\"_orientation\":0,\"_level\":0}],\"_speed\":18,"
    "\"_carRotateSpeed\":0.06,\"_weatherShow\":false}",
    "{\"_tracks\":[{\"_index\":4,\"_orientation\":0,\"_level\":0}],\"_speed\":1e40,"
    "\"_carRotateSpeed\":0.06,\"_weatherShow\":false}",
    "{\"_tracks\":[{\"_index\":4,\"_orientation\":0,\"_level\":0}],\"_speed\":18,"
    "\"_carRotateSpeed\":0.06}",
    "\xff\xfe\x00garbage",
};

}  // namespace

TEST_F(CourseCacheTest, AnUnusableLevelCacheIsComposedAfreshAndReplaced) {
    for (const char* bad : BAD_CACHES) {
        SCOPED_TRACE(bad);
        DBPlayer::GetInstance().UpdateMapSort(bad);
        const EntityDataForGame course = TrackUtils::GetInstance().GetGameData();
        // Level 1's course is fixed: three simple pieces and the closing one, at speed 18.
        EXPECT_EQ(course._tracks, TrackUtils::GetInstance().ComposeLevelTracks(1));
        EXPECT_FLOAT_EQ(course._speed, 18.0f);
        const auto stored = TrackUtils::JsonToEntity(DBPlayer::GetInstance().GetCacheGameData());
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, course);
        ExpectOtherDataIntact();
    }
}

TEST_F(CourseCacheTest, ACacheThatIsNoTextIsClearedAtTheNextStart) {
    EndProcess();
    RawSql(DbFile(), "UPDATE PLAYER SET MAP_SORT = x'00ff10' WHERE ID = 0");
    EXPECT_EQ(Start().status, StartupReport::Status::Ok);
    EXPECT_EQ(DBPlayer::GetInstance().GetCacheGameData(), "");
    const EntityDataForGame course = TrackUtils::GetInstance().GetGameData();
    EXPECT_EQ(course._tracks, TrackUtils::GetInstance().ComposeLevelTracks(1));
    ExpectOtherDataIntact();
}

TEST_F(CourseCacheTest, AnUnusableArenaCacheIsComposedAfreshAndReplaced) {
    for (const char* bad : BAD_CACHES) {
        SCOPED_TRACE(bad);
        engine::SettingsStore::Instance().SetString("speed_mode_map_cache", bad);
        const EntityDataForGame course = TrackUtils::GetInstance().GetGameDataForSpeedMode();
        EXPECT_EQ(course._tracks.size(), 6u);
        EXPECT_FLOAT_EQ(course._speed, TrackUtils::SpeedGameSpeed(3));
        const auto stored = TrackUtils::GetInstance().GetCacheSpeedModeMap();
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, course);
        ExpectOtherDataIntact();
    }
}
