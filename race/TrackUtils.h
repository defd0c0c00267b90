#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/RaceChoice.h"
#include "race/EntityDataForGame.h"
#include "race/EntityTrack.h"

// Composes race courses from the template pools and sets the race speeds. A course is a chain of
// pieces whose orientation alternates with their position, so the track zig-zags.
//
// Level courses are cached in the player record (PLAYER.MAP_SORT) and Arena courses in the
// settings store ("speed_mode_map_cache"), both as JSON, so that a retried race replays the same
// course. A cached course that does not parse, has the wrong shape or names a template outside its
// pool is logged and composed afresh, and the fresh course replaces it in the cache.
//
// Every draw goes through engine::Random, so a fixed seed repeats a composition.
class TrackUtils {
public:
    static TrackUtils& GetInstance();

    // The template pools, built on first use and then kept.
    const std::vector<int>& GetSimpleMap();
    const std::vector<int>& GetMiddleMap();
    const std::vector<int>& GetHardMap();
    const std::vector<int>& GetSpecialMap();
    const std::vector<int>& GetForEndMap();
    const std::vector<int>& GetForSpeedMap();
    const std::vector<int>& GetForSpeedSpecial();
    const std::vector<int>& GetForSpeedEnd();

    // A new piece with a uniformly drawn index of the pool, orientation horizontal.
    EntityTrack GetRandomSimpleMap();
    EntityTrack GetRandomMiddleMap();
    EntityTrack GetRandomHardMap();
    EntityTrack GetRandomSpecialMap();
    EntityTrack GetRandomForEndMap();
    EntityTrack GetRandomForSpeedMap();         // level SIMPLE
    EntityTrack GetRandomForSpeedSpecialMap();  // level SPECIAL
    EntityTrack GetRandomForSpeedEndMap();      // level FOR_END

    // Forward speed of the player's car by Level-mode level, speed-mode level and Endless batch.
    static float GameSpeed(int levelNum);
    static float SpeedGameSpeed(int levelNum);
    static float GameSpeedEndless(int index);

    // The turning rate grows with the car: id x CAR_ROTATE_STEP + 0.06, in single precision.
    static constexpr float CAR_ROTATE_STEP = 0.0010000002f;
    static constexpr float CAR_ROTATE_BASE = 0.06f;
    static float CarRotateSpeed(int carId);
    // The turning rate of the car the player is using.
    float GetCarRotateSpeed();

    // Fresh compositions (they draw, read nothing stored and write nothing).
    std::vector<EntityTrack> ComposeLevelTracks(int level);
    std::vector<EntityTrack> ComposeArenaTracks();
    std::vector<EntityTrack> ComposeEndlessTracks();

    // The Level course for the player's current level: the cached one as stored (speed and
    // turning rate included), else a new one.
    EntityDataForGame GetGameData();
    // Endless batch number `index` (from 0); nothing is cached.
    EntityDataForGame GetGameDataEndless(int index);
    // The Arena course for the current speed-mode level: the cached one, else a new one.
    EntityDataForGame GetGameDataForSpeedMode();

    // Null when the text is no JSON object of the record's shape.
    static std::optional<EntityDataForGame> JsonToEntity(const std::string& json);
    static std::string EntityToJson(const EntityDataForGame& entity);

    // The Arena course cache; null when nothing usable is stored.
    std::optional<EntityDataForGame> GetCacheSpeedModeMap();
    void SaveSpeedModeMap(const EntityDataForGame& entity);
    void ClearSpeedModeMap();

    // The Arena's own level counter, 1 until the first Arena race is won.
    int GetSpeedModeLevel();
    // Stores level + 1: called with the level just won.
    void UpdateSpeedModeLevel(int level);

    // The background set of Level races, chosen on the menu and by the Level results screen: the
    // one value the menu shares with the race (core/RaceChoice).
    int& bgLevelID = RaceChoice::BgLevelID();

    TrackUtils(const TrackUtils&) = delete;
    TrackUtils& operator=(const TrackUtils&) = delete;

private:
    TrackUtils() = default;

    enum class CourseKind { Level, Arena };
    // The cached course if it is usable; sets `corrupt` when text was stored but is unusable.
    std::optional<EntityDataForGame> _ReadCache(const std::string& text, CourseKind kind,
                                                bool& corrupt);
    // Empty when every piece names a template of its pool in the right orientation.
    std::string _CourseFault(const EntityDataForGame& course, CourseKind kind);
    const std::vector<int>& _PoolFor(int level, CourseKind kind);
    std::optional<EntityDataForGame> _SpeedModeCache(bool& corrupt);
    void _SetOrientations();

    static const std::vector<int>& _Pool(std::vector<int>& pool, int size);
    static EntityTrack _Pick(const std::vector<int>& pool, int level);

    std::vector<int> _simpleMap;
    std::vector<int> _middleMap;
    std::vector<int> _hardMap;
    std::vector<int> _specialMap;
    std::vector<int> _forEndMap;
    std::vector<int> _speedMap;
    std::vector<int> _speedSpecialMap;
    std::vector<int> _speedEndMap;
    // The working list a composition is built in.
    std::vector<EntityTrack> _mapList;
};
