/*
 * Composes courses of track pieces for the Level, Arena and Endless races, adds their driving and
 * turning speeds, and turns them into JSON records and back. Level and Arena requests try a stored
 * record first; it is parsed, checked against the piece pools and returned as it stands, and a new
 * course is composed when it is blank or unusable. The composing methods share _mapList as working
 * space: each clears it, fills it and returns a copy. The pools are filled on first use and serve
 * both the random draws and the check of stored records.
 */
#include "race/TrackUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "data/DBPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/SettingsStore.h"

namespace {

using Json = nlohmann::ordered_json;

// Upper level of each speed band (the first band also takes every level below it).
constexpr std::array<int, 14> LEVEL_BAND_TOP = {0,  1,  5,  15, 30,  40,  50,
                                                60, 70, 80, 90, 100, 110, INT_MAX};
// Parallel to LEVEL_BAND_TOP, entry for entry: level 12 is above 5 but not above 15, so it takes
// index 3, 20.0. Adding a band means extending all three arrays.
constexpr std::array<float, 14> LEVEL_SPEEDS = {18.0f, 18.0f, 19.0f, 20.0f, 21.0f, 22.0f, 22.5f,
                                                23.0f, 23.3f, 23.6f, 24.0f, 24.3f, 24.6f, 25.0f};
// Uses the same level bands as LEVEL_SPEEDS, so level 12 gives 22.0 here.
constexpr std::array<float, 14> ARENA_SPEEDS = {20.0f, 20.0f, 21.0f, 22.0f, 23.0f, 23.3f, 23.6f,
                                                24.0f, 24.3f, 24.6f, 25.0f, 25.3f, 25.6f, 26.0f};
// Last batch number of each Endless speed band.
constexpr std::array<int, 7> ENDLESS_BAND_TOP = {2, 5, 8, 11, 13, 17, INT_MAX};
constexpr std::array<float, 7> ENDLESS_SPEEDS = {20.0f, 21.0f, 22.0f, 23.0f, 24.0f, 24.5f, 25.0f};

// Takes the first band whose top is not below the value, so the tops must rise. For Endless batch
// 6 the tops 2 and 5 are passed and 8 matches, giving 22.0.
template <size_t N>
float bandSpeed(const std::array<int, N>& tops, const std::array<float, N>& speeds, int value) {
    for (size_t i = 0; i < N; ++i)
        if (value <= tops[i]) return speeds[i];
    // With INT_MAX as the last top the loop has already returned; this covers a table that ends
    // lower.
    return speeds[N - 1];
}

// The course that level 1 always gets: an easy first race.
constexpr int FIRST_LEVEL_SIMPLE_INDEX = 4;
constexpr int FIRST_LEVEL_END_INDEX = 9;
// Levels 6, 8 and 12 get one more hard piece, always this template.
constexpr int EXTRA_HARD_INDEX = 9;

// Empty text counts as blank too, since all_of holds for an empty range. The unsigned char
// parameter matters because isspace is undefined for negative char values.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// Floats are written in their shortest form that reads back to the same float ("22.5", "0.081"),
// not as the long decimal of the widened double.
double shortestDouble(float value) {
    // JSON has no infinity or NaN, so these become 0, which _CourseFault rejects as a speed when
    // the record is read back.
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = 0.0;
    std::from_chars(buffer, written.ptr, out);
    return out;
}

// Accepts whole numbers only, so 4.0 fails, and leaves `out` untouched on failure.
bool readInt(const Json& node, const char* key, int& out) {
    const auto it = node.find(key);
    if (it == node.end() || !it->is_number_integer()) return false;
    // Unsigned values are tested in their own type first: read as int64_t, a huge one such as 2^64
    // - 1 would wrap to -1 and pass the range test below.
    if (it->is_number_unsigned()) {
        const uint64_t value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(value);
        return true;
    }
    const int64_t value = it->get<int64_t>();
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// Unlike readInt, this takes whole numbers as well, so a speed written as 18 reads the same as
// 18.0.
bool readFloat(const Json& node, const char* key, float& out) {
    const auto it = node.find(key);
    if (it == node.end() || !it->is_number()) return false;
    // Beyond a float's range the value would turn infinite (and the conversion is undefined).
    const double value = it->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace

TrackUtils& TrackUtils::GetInstance() {
    static TrackUtils instance;
    return instance;
}

// ---- pools ----

const std::vector<int>& TrackUtils::_Pool(std::vector<int>& pool, int size) {
    // Fills the pool with 0 to size - 1 once; on later calls `size` has no effect.
    if (pool.empty())
        for (int i = 0; i < size; ++i) pool.push_back(i);
    return pool;
}

// Each size sets both what can be drawn and what a stored record may name. Lowering one makes
// records that use the dropped indices unusable.
const std::vector<int>& TrackUtils::GetSimpleMap() { return _Pool(_simpleMap, 11); }
const std::vector<int>& TrackUtils::GetMiddleMap() { return _Pool(_middleMap, 23); }
const std::vector<int>& TrackUtils::GetHardMap() { return _Pool(_hardMap, 12); }
const std::vector<int>& TrackUtils::GetSpecialMap() { return _Pool(_specialMap, 16); }
const std::vector<int>& TrackUtils::GetForEndMap() { return _Pool(_forEndMap, 12); }
const std::vector<int>& TrackUtils::GetForSpeedMap() { return _Pool(_speedMap, 4); }
const std::vector<int>& TrackUtils::GetForSpeedSpecial() { return _Pool(_speedSpecialMap, 4); }
const std::vector<int>& TrackUtils::GetForSpeedEnd() { return _Pool(_speedEndMap, 1); }

EntityTrack TrackUtils::_Pick(const std::vector<int>& pool, int level) {
    // The upper bound must be exclusive, as `at` indexes the pool directly, and the pool must not
    // be empty.
    const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
    return EntityTrack(pool[static_cast<size_t>(at)], level);
}

EntityTrack TrackUtils::GetRandomSimpleMap() { return _Pick(GetSimpleMap(), EntityTrack::SIMPLE); }
EntityTrack TrackUtils::GetRandomMiddleMap() { return _Pick(GetMiddleMap(), EntityTrack::MIDDLE); }
EntityTrack TrackUtils::GetRandomHardMap() { return _Pick(GetHardMap(), EntityTrack::HARD); }
EntityTrack TrackUtils::GetRandomSpecialMap() {
    return _Pick(GetSpecialMap(), EntityTrack::SPECIAL);
}
EntityTrack TrackUtils::GetRandomForEndMap() { return _Pick(GetForEndMap(), EntityTrack::FOR_END); }
// Pieces from the speed lists carry the ordinary difficulty tags, so an index and its tag alone
// don't tell which list they came from. That is why _PoolFor also needs the course kind.
EntityTrack TrackUtils::GetRandomForSpeedMap() {
    return _Pick(GetForSpeedMap(), EntityTrack::SIMPLE);
}
EntityTrack TrackUtils::GetRandomForSpeedSpecialMap() {
    return _Pick(GetForSpeedSpecial(), EntityTrack::SPECIAL);
}
EntityTrack TrackUtils::GetRandomForSpeedEndMap() {
    return _Pick(GetForSpeedEnd(), EntityTrack::FOR_END);
}

// ---- speeds ----

float TrackUtils::GameSpeed(int levelNum) {
    return bandSpeed(LEVEL_BAND_TOP, LEVEL_SPEEDS, levelNum);
}

float TrackUtils::SpeedGameSpeed(int levelNum) {
    return bandSpeed(LEVEL_BAND_TOP, ARENA_SPEEDS, levelNum);
}

float TrackUtils::GameSpeedEndless(int index) {
    return bandSpeed(ENDLESS_BAND_TOP, ENDLESS_SPEEDS, index);
}

float TrackUtils::CarRotateSpeed(int carId) {
    // Two single-precision roundings, product first, as the cars have always turned.
    const float step = static_cast<float>(carId) * CAR_ROTATE_STEP;
    return step + CAR_ROTATE_BASE;
}

// Read when a course is composed and stored with it; a course taken from the cache keeps the rate
// in its record, whichever car is in use now.
float TrackUtils::GetCarRotateSpeed() {
    return CarRotateSpeed(DBPlayer::GetInstance().GetUsingCar());
}

// ---- composition ----

void TrackUtils::_SetOrientations() {
    // Gives 0, 1, 0, 1 and so on by position, so it has to run once the pieces are in their final
    // order; _CourseFault tests the same pattern.
    for (size_t i = 0; i < _mapList.size(); ++i)
        _mapList[i].SetOrientation(static_cast<int>(i % 2));
}

std::vector<EntityTrack> TrackUtils::ComposeLevelTracks(int level) {
    _mapList.clear();
    // Level 1 draws nothing at random: three copies of one simple piece, then a fixed end piece.
    if (level == 1) {
        for (int i = 0; i < 3; ++i)
            _mapList.emplace_back(FIRST_LEVEL_SIMPLE_INDEX, EntityTrack::SIMPLE);
        _mapList.emplace_back(FIRST_LEVEL_END_INDEX, EntityTrack::FOR_END);
        _SetOrientations();
        return _mapList;
    }

    _mapList.push_back(GetRandomSimpleMap());
    // Also takes level 0 and below, which therefore get three simple pieces and an end piece.
    if (level <= 2) {
        _mapList.push_back(GetRandomSimpleMap());
        _mapList.push_back(GetRandomSimpleMap());
    } else if (level <= 5) {
        _mapList.push_back(GetRandomSimpleMap());
        _mapList.push_back(GetRandomMiddleMap());
    } else if (level <= 15) {
        _mapList.push_back(GetRandomMiddleMap());
        _mapList.push_back(GetRandomSimpleMap());
        _mapList.push_back(GetRandomSpecialMap());
        _mapList.push_back(GetRandomMiddleMap());
    } else if (level <= 30) {
        _mapList.push_back(GetRandomMiddleMap());
        _mapList.push_back(GetRandomSpecialMap());
        _mapList.push_back(GetRandomMiddleMap());
        _mapList.push_back(GetRandomMiddleMap());
    } else if (level <= 50) {
        _mapList.push_back(GetRandomHardMap());
        _mapList.push_back(GetRandomMiddleMap());
        _mapList.push_back(GetRandomSpecialMap());
        _mapList.push_back(GetRandomMiddleMap());
        _mapList.push_back(GetRandomHardMap());
        _mapList.push_back(GetRandomMiddleMap());
    } else {
        // Longer with every ten levels; one draw in three makes the pair's second piece hard.
        for (int i = 0; i < level / 10; ++i) {
            // Level 57 gives five pairs, so 12 pieces with the opening and end ones; level 60
            // gives six pairs and 14 pieces.
            _mapList.push_back(GetRandomMiddleMap());
            if (engine::Random::Range(0, 3) == 1)
                _mapList.push_back(GetRandomHardMap());
            else
                _mapList.push_back(GetRandomSpecialMap());
        }
    }
    // These levels fall in the 6 to 15 band, so their course grows from six pieces to eight. The
    // extras go in before the end piece, which must stay last.
    if (level == 6 || level == 8 || level == 12) {
        _mapList.emplace_back(EXTRA_HARD_INDEX, EntityTrack::HARD);
        _mapList.push_back(GetRandomMiddleMap());
    }
    _mapList.push_back(GetRandomForEndMap());
    _SetOrientations();
    return _mapList;
}

std::vector<EntityTrack> TrackUtils::ComposeArenaTracks() {
    _mapList.clear();
    for (int i = 0; i < 3; ++i) _mapList.push_back(GetRandomForSpeedMap());
    _mapList.push_back(GetRandomForSpeedEndMap());
    _SetOrientations();
    // The special piece is driven twice, across one corner: once each way.
    const EntityTrack special = GetRandomForSpeedSpecialMap();
    EntityTrack across = special.Clone();
    across.SetOrientation(EntityTrack::ORI_HOR);
    EntityTrack along = special.Clone();
    along.SetOrientation(EntityTrack::ORI_VER);
    // Inserting two pieces at an even position keeps the alternation of those behind them: the
    // result is ordinary, ordinary, across, along, ordinary, end. For a stored copy to pass
    // _CourseFault, ORI_HOR must be 0 and ORI_VER 1.
    _mapList.insert(_mapList.begin() + 2, {across, along});
    return _mapList;
}

std::vector<EntityTrack> TrackUtils::ComposeEndlessTracks() {
    // No end piece is added, because another batch may follow this one.
    _mapList.clear();
    _mapList.push_back(GetRandomSimpleMap());
    _mapList.push_back(GetRandomMiddleMap());
    _mapList.push_back(GetRandomHardMap());
    _mapList.push_back(GetRandomSpecialMap());
    _mapList.push_back(GetRandomHardMap());
    _mapList.push_back(GetRandomMiddleMap());
    // An even batch length keeps the alternation going from one batch into the next.
    _SetOrientations();
    return _mapList;
}

EntityDataForGame TrackUtils::GetGameData() {
    bool corrupt = false;
    if (auto cached =
            _ReadCache(DBPlayer::GetInstance().GetCacheGameData(), CourseKind::Level, corrupt))
        return *cached;
    const int level = DBPlayer::GetInstance().GetLevel();
    EntityDataForGame data(ComposeLevelTracks(level), GameSpeed(level), GetCarRotateSpeed(), false);
    // Only a rejected record is replaced. When the cache was blank `corrupt` stays false and
    // nothing is stored here.
    if (corrupt) DBPlayer::GetInstance().UpdateMapSort(EntityToJson(data));
    return data;
}

// The batch number affects only the speed; the mix of pieces is the same for each batch, and no
// cache is consulted.
EntityDataForGame TrackUtils::GetGameDataEndless(int index) {
    return EntityDataForGame(ComposeEndlessTracks(), GameSpeedEndless(index), GetCarRotateSpeed(),
                             false);
}

EntityDataForGame TrackUtils::GetGameDataForSpeedMode() {
    bool corrupt = false;
    if (auto cached = _SpeedModeCache(corrupt)) return *cached;
    // The Arena level sets the speed alone; ComposeArenaTracks does not depend on it.
    EntityDataForGame data(ComposeArenaTracks(), SpeedGameSpeed(GetSpeedModeLevel()),
                           GetCarRotateSpeed(), false);
    if (corrupt) SaveSpeedModeMap(data);
    return data;
}

// ---- JSON ----

std::string TrackUtils::EntityToJson(const EntityDataForGame& entity) {
    // Each inner pair of a string and a value makes nlohmann::json build an object rather than an
    // array. The keys must match those JsonToEntity looks up, or stored records stop loading.
    Json tracks = Json::array();
    for (const EntityTrack& track : entity._tracks)
        tracks.push_back(Json{{"_index", track._index},
                              {"_orientation", track._orientation},
                              {"_level", track._level}});
    const Json record{{"_tracks", std::move(tracks)},
                      {"_speed", shortestDouble(entity._speed)},
                      {"_carRotateSpeed", shortestDouble(entity._carRotateSpeed)},
                      {"_weatherShow", entity._weatherShow}};
    return record.dump();
}

// Checks shape and number ranges only: an empty track list or an unknown difficulty passes here
// and is left to _CourseFault. A missing or mistyped field rejects the whole record, while extra
// keys are ignored.
std::optional<EntityDataForGame> TrackUtils::JsonToEntity(const std::string& json) {
    // The false argument turns parse errors into a discarded value instead of an exception.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto tracksNode = root.find("_tracks");
    if (tracksNode == root.end() || !tracksNode->is_array()) return std::nullopt;
    EntityDataForGame entity;
    for (const Json& node : *tracksNode) {
        if (!node.is_object()) return std::nullopt;
        EntityTrack track;
        if (!readInt(node, "_index", track._index) ||
            !readInt(node, "_orientation", track._orientation) ||
            !readInt(node, "_level", track._level))
            return std::nullopt;
        entity._tracks.push_back(track);
    }
    if (!readFloat(root, "_speed", entity._speed) ||
        !readFloat(root, "_carRotateSpeed", entity._carRotateSpeed))
        return std::nullopt;
    const auto weather = root.find("_weatherShow");
    if (weather == root.end() || !weather->is_boolean()) return std::nullopt;
    entity._weatherShow = weather->get<bool>();
    return entity;
}

// ---- caches ----

const std::vector<int>& TrackUtils::_PoolFor(int level, CourseKind kind) {
    if (kind == CourseKind::Arena) {
        // The Arena lists: one ordinary list serves every plain difficulty.
        if (level == EntityTrack::SPECIAL) return GetForSpeedSpecial();
        if (level == EntityTrack::FOR_END) return GetForSpeedEnd();
        // MIDDLE and HARD land here as well as SIMPLE.
        return GetForSpeedMap();
    }
    switch (level) {
        case EntityTrack::SIMPLE:
            return GetSimpleMap();
        case EntityTrack::MIDDLE:
            return GetMiddleMap();
        case EntityTrack::HARD:
            return GetHardMap();
        case EntityTrack::SPECIAL:
            return GetSpecialMap();
        // Stands for FOR_END; _CourseFault has already turned away levels outside the known range,
        // which would otherwise be matched against the end pool.
        default:
            return GetForEndMap();
    }
}

// Returns an empty string for a usable course, otherwise the first fault found, worded for the
// log.
std::string TrackUtils::_CourseFault(const EntityDataForGame& course, CourseKind kind) {
    if (course._tracks.empty()) return "no pieces";
    // The finite test is needed besides the comparison, since NaN <= 0 is false.
    if (!std::isfinite(course._speed) || course._speed <= 0.0f) return "speed out of range";
    if (!std::isfinite(course._carRotateSpeed) || course._carRotateSpeed <= 0.0f)
        return "turning rate out of range";
    for (size_t i = 0; i < course._tracks.size(); ++i) {
        const EntityTrack& track = course._tracks[i];
        const std::string at = "piece " + std::to_string(i);
        if (track._level < EntityTrack::SIMPLE || track._level > EntityTrack::FOR_END)
            return at + " has no such difficulty " + std::to_string(track._level);
        // The builder relies on neighbours coming from different lists.
        if (track._orientation != static_cast<int>(i % 2))
            return at + " breaks the alternating orientation";
        // A Level record naming simple piece 11 fails, as that pool holds 0 to 10; an Arena record
        // fails from 4 upwards.
        const std::vector<int>& pool = _PoolFor(track._level, kind);
        if (std::find(pool.begin(), pool.end(), track._index) == pool.end())
            return at + " names template " + std::to_string(track._index) + " outside its pool";
    }
    return {};
}

// Has three outcomes: a usable course, nothing with `corrupt` false for blank text, or nothing
// with `corrupt` true for a record that failed parsing or checking. Callers use the flag to decide
// whether to overwrite the record.
std::optional<EntityDataForGame> TrackUtils::_ReadCache(const std::string& text, CourseKind kind,
                                                        bool& corrupt) {
    corrupt = false;
    if (isBlank(text)) return std::nullopt;
    const char* what = kind == CourseKind::Level ? "Level" : "Arena";
    std::optional<EntityDataForGame> course = JsonToEntity(text);
    const std::string fault = course ? _CourseFault(*course, kind) : "not a course record";
    if (fault.empty()) return course;
    corrupt = true;
    engine::Log(std::string("TrackUtils: the cached ") + what + " course is unusable (" + fault +
                "); composing a new one");
    return std::nullopt;
}

std::optional<EntityDataForGame> TrackUtils::_SpeedModeCache(bool& corrupt) {
    return _ReadCache(engine::SettingsStore::Instance().GetString(Constants::SPEED_MODE_MAP_CACHE),
                      CourseKind::Arena, corrupt);
}

// Drops the flag, so an unusable record looks the same as none and stays stored until
// GetGameDataForSpeedMode replaces it.
std::optional<EntityDataForGame> TrackUtils::GetCacheSpeedModeMap() {
    bool corrupt = false;
    return _SpeedModeCache(corrupt);
}

void TrackUtils::SaveSpeedModeMap(const EntityDataForGame& entity) {
    engine::SettingsStore::Instance().SetString(Constants::SPEED_MODE_MAP_CACHE,
                                                EntityToJson(entity));
}

void TrackUtils::ClearSpeedModeMap() {
    engine::SettingsStore::Instance().SetString(Constants::SPEED_MODE_MAP_CACHE, "");
}

int TrackUtils::GetSpeedModeLevel() { return RaceChoice::SpeedModeLevel(); }

// Stores one more than the level passed in, so 4 is saved as 5. Widening before the addition keeps
// INT_MAX from overflowing.
void TrackUtils::UpdateSpeedModeLevel(int level) {
    engine::SettingsStore::Instance().SetInt(Constants::SPEED_MODE_LEVEL,
                                             static_cast<int64_t>(level) + 1);
}
