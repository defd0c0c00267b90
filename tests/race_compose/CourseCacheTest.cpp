/*
 * Checks the JSON form of a course and the cache that lets a Level race be retried on the same
 * course. Composed courses are written as text through the player data, and a later start parses
 * that text and replays it instead of composing again. Parsing refuses text of the wrong shape or
 * type, and reading the cache also refuses well-formed records that no race could use. Unusable
 * text is logged and replaced by a new course, whereas blank text simply means that nothing is
 * stored. The player's level and car are shared state, so each test sets the ones it depends on
 * before asking for a course.
 */
#include <gtest/gtest.h>

#include "data/DBPlayer.h"
#include "race/LevelInfo.h"
#include "tests/race_compose/RaceComposeTest.h"

namespace {

// Returns the raw cached text, so tests can compare exactly what was stored before any parsing.
std::string mapSort() { return DBPlayer::GetInstance().GetCacheGameData(); }

}  // namespace

using CourseJsonTest = RaceComposeTest;
using LevelCacheTest = RaceComposeTest;

TEST_F(CourseJsonTest, RecordIsWrittenWithItsFieldNamesAsKeys) {
    const EntityDataForGame data(
        {EntityTrack(4, EntityTrack::SIMPLE), EntityTrack(9, EntityTrack::FOR_END)}, 22.5f,
        TrackUtils::CarRotateSpeed(21), false);
    EntityDataForGame alternating = data;
    // Only the second piece is turned by hand; the first is left alone and is written with
    // orientation 0.
    alternating._tracks[1].SetOrientation(EntityTrack::ORI_VER);
    // The turning rate must appear as 0.081. Widening the float to double and printing every digit
    // would give a longer number, because 0.081 has no exact binary form.
    EXPECT_EQ(TrackUtils::EntityToJson(alternating),
              R"({"_tracks":[{"_index":4,"_orientation":0,"_level":0},)"
              R"({"_index":9,"_orientation":1,"_level":4}],)"
              R"("_speed":22.5,"_carRotateSpeed":0.081,"_weatherShow":false})");
}

// A replayed course must equal the one first driven, so its floats may not drift on the way
// through text. Values such as 23.3 cannot be held exactly in binary and would reveal a writer
// that prints too few digits. The parity of the car number switches the weather flag, so both of
// its values make the trip.
TEST_F(CourseJsonTest, EveryFloatReadsBackBitForBit) {
    for (int car = 0; car < 40; ++car) {
        for (float speed : {18.0f, 23.3f, 23.6f, 24.3f, 25.6f}) {
            const EntityDataForGame data(utils().ComposeLevelTracks(7), speed,
                                         TrackUtils::CarRotateSpeed(car), car % 2 == 0);
            const auto back = TrackUtils::JsonToEntity(TrackUtils::EntityToJson(data));
            ASSERT_TRUE(back.has_value());
            ASSERT_EQ(*back, data) << "car " << car << " speed " << speed;
        }
    }
}

// Each text breaks one expectation about syntax, shape or type, such as a missing field, a quoted
// index, a fractional index or a number where the weather flag needs a boolean. The two huge
// indices test narrowing: 99999999999 does not fit a 32-bit int, and 18446744073709551615 is the
// largest unsigned 64-bit value, which would turn into -1 if it were simply cast.
TEST_F(CourseJsonTest, TextsThatAreNoCourseRecordAreRefused) {
    const char* cases[] = {
        "",
        "not json",
        "{\"_tracks\":[",
        "[]",
        "{}",
        R"({"_tracks":{},"_speed":18,"_carRotateSpeed":0.06,"_weatherShow":false})",
        R"({"_tracks":[{"_index":1,"_orientation":0}],"_speed":18,"_carRotateSpeed":0.06,"_weatherShow":false})",
        R"({"_tracks":[{"_index":"1","_orientation":0,"_level":0}],"_speed":18,"_carRotateSpeed":0.06,"_weatherShow":false})",
        R"({"_tracks":[{"_index":1.5,"_orientation":0,"_level":0}],"_speed":18,"_carRotateSpeed":0.06,"_weatherShow":false})",
        R"({"_tracks":[{"_index":99999999999,"_orientation":0,"_level":0}],"_speed":18,"_carRotateSpeed":0.06,"_weatherShow":false})",
        R"({"_tracks":[{"_index":18446744073709551615,"_orientation":0,"_level":0}],"_speed":18,"_carRotateSpeed":0.06,"_weatherShow":false})",
        R"({"_tracks":[],"_speed":"fast","_carRotateSpeed":0.06,"_weatherShow":false})",
        R"({"_tracks":[],"_speed":18,"_weatherShow":false})",
        R"({"_tracks":[],"_speed":18,"_carRotateSpeed":0.06,"_weatherShow":0})",
        R"({"_tracks":[],"_speed":18,"_carRotateSpeed":0.06})",
        R"({"_tracks":[7],"_speed":18,"_carRotateSpeed":0.06,"_weatherShow":false})",
    };
    for (const char* text : cases) EXPECT_FALSE(TrackUtils::JsonToEntity(text).has_value()) << text;
}

TEST_F(LevelCacheTest, TheRaceStartStoresTheCourseAndARetryReplaysIt) {
    DBPlayer::GetInstance().UpdateLevel(31);
    DBPlayer::GetInstance().UpdateUsingCar(5);
    LevelInfo& info = LevelInfo::GetInstance();
    info.Init(GameType::Level);
    const EntityDataForGame first = info.gameParam;
    // Init has written the course by now; the text is kept to show later that a retry leaves it
    // unchanged.
    const std::string stored = mapSort();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(TrackUtils::JsonToEntity(stored), first);

    // The served views of the course.
    EXPECT_EQ(info.GetMapInfo(), first.tracks());
    EXPECT_EQ(info.GetForestNum(), static_cast<int>(first.tracks().size()));
    // Stops the test on a size mismatch, since the loop below indexes both lists.
    ASSERT_EQ(info.GetMapsIdList().size(), first.tracks().size());
    for (size_t i = 0; i < first.tracks().size(); ++i)
        EXPECT_EQ(info.GetMapsIdList()[i], first.tracks()[i].index());
    EXPECT_EQ(info.GetPlayerSpeed(), 22.0f);
    EXPECT_EQ(info.GetCarRotateSpeed(), TrackUtils::CarRotateSpeed(5));
    EXPECT_FALSE(info.GetIsShowWeather());

    // Level and car changed since: the stored course keeps its own speed and turning rate.
    DBPlayer::GetInstance().UpdateLevel(111);
    DBPlayer::GetInstance().UpdateUsingCar(30);
    EXPECT_EQ(utils().GetGameData(), first);
    info.Init(GameType::Level);
    EXPECT_EQ(info.gameParam, first);
    EXPECT_EQ(mapSort(), stored);
    EXPECT_TRUE(_log.empty());
}

// The stored course has to be emptied between two levels. Without EmptyMapCache the second Init
// would replay the four pieces of level 3 instead of composing the eight of level 6.
TEST_F(LevelCacheTest, PassingTheLevelComposesTheNextOne) {
    DBPlayer::GetInstance().UpdateLevel(3);
    LevelInfo::GetInstance().Init(GameType::Level);
    ASSERT_EQ(LevelInfo::GetInstance().GetForestNum(), 4);

    LevelInfo::GetInstance().EmptyMapCache();
    EXPECT_EQ(mapSort(), "");
    DBPlayer::GetInstance().UpdateLevel(6);
    LevelInfo::GetInstance().Init(GameType::Level);
    EXPECT_EQ(LevelInfo::GetInstance().GetForestNum(), 8);
    EXPECT_EQ(LevelInfo::GetInstance().GetPlayerSpeed(), 20.0f);
}

TEST_F(LevelCacheTest, BlankCacheCountsAsNoCourse) {
    DBPlayer::GetInstance().UpdateLevel(16);
    // Spaces, tabs and line breaks count as blank, so the course is composed for level 16 and
    // nothing is logged.
    DBPlayer::GetInstance().UpdateMapSort(" \t\n ");
    const EntityDataForGame data = utils().GetGameData();
    EXPECT_EQ(data.tracks().size(), 6u);
    EXPECT_EQ(data.speed(), 21.0f);
    EXPECT_TRUE(_log.empty());
}

TEST_F(LevelCacheTest, AnUnusableCacheIsLoggedRecomposedAndReplaced) {
    // Closes the list and adds usable speed, turning rate and weather fields, leaving the pieces
    // as the only reason for refusal.
    const std::string tail = R"(],"_speed":18,"_carRotateSpeed":0.06,"_weatherShow":false})";
    // Two pieces with indices inside their pools and alternating orientations. The cases built on
    // them fail for what surrounds them: a cut-off end, missing fields or a speed of 0.
    const std::string pieces =
        R"({"_index":1,"_orientation":0,"_level":0},{"_index":1,"_orientation":1,"_level":4})";
    // Where two pieces are listed, the first is valid and the second is at fault, by index 23 or
    // by repeating orientation 0. A check of the first piece alone would let these through.
    const std::string cases[] = {
        "{\"_tracks\":[" + pieces,                                          // cut short
        "\"just a string\"",                                                // wrong shape
        R"({"_tracks":[)" + pieces + R"(],"_speed":18})",                   // fields missing
        R"({"_tracks":[)" + tail,                                           // no pieces
        R"({"_tracks":[{"_index":11,"_orientation":0,"_level":0})" + tail,  // simple has 0-10
        R"({"_tracks":[{"_index":-1,"_orientation":0,"_level":0})" + tail,
        R"({"_tracks":[{"_index":1,"_orientation":0,"_level":1},{"_index":23,"_orientation":1,"_level":1})" +
            tail,
        R"({"_tracks":[{"_index":12,"_orientation":0,"_level":4})" + tail,  // for-end has 0-11
        R"({"_tracks":[{"_index":1,"_orientation":0,"_level":5})" + tail,   // no such difficulty
        R"({"_tracks":[{"_index":1,"_orientation":0,"_level":0},{"_index":1,"_orientation":0,"_level":4})" +
            tail,
        R"({"_tracks":[)" + pieces + R"(],"_speed":0,"_carRotateSpeed":0.06,"_weatherShow":false})",
    };
    DBPlayer::GetInstance().UpdateLevel(16);
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        DBPlayer::GetInstance().UpdateMapSort(text);
        // Emptied for each case, so that a message from the previous text cannot satisfy the check
        // below.
        _log.clear();
        const EntityDataForGame data = utils().GetGameData();
        EXPECT_EQ(Levels(data.tracks()), (std::vector<int>{0, 1, 3, 1, 1, 4}));
        ExpectLevelPoolsAndAlternation(data.tracks());
        EXPECT_EQ(data.speed(), 21.0f);
        EXPECT_TRUE(LoggedContaining("cached Level course is unusable"));
        // The fresh course replaced the bad text, so the next start replays it.
        EXPECT_EQ(TrackUtils::JsonToEntity(mapSort()), data);
        // Emptied again so that the second call, which must find the replacement usable, is judged
        // on its own messages.
        _log.clear();
        EXPECT_EQ(utils().GetGameData(), data);
        EXPECT_TRUE(_log.empty());
    }
}
