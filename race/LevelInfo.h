#pragma once
#include <vector>

#include "race/EntityDataForGame.h"
#include "race/EntityTrack.h"
#include "race/GameType.h"

// The course of the current Level or Arena race, served to the track builder and the cars.
class LevelInfo {
public:
    static LevelInfo& GetInstance();

    // Composes or restores the course for GameType::Level or GameType::Arena, remembers it and
    // stores it back in its cache (every race start, also when it came from the cache). Other
    // modes are logged and change nothing.
    void Init(GameType type);

    const std::vector<EntityTrack>& GetMapInfo() const { return mapsInfo; }
    const std::vector<int>& GetMapsIdList() const { return mapsIdList; }
    // Course pieces, the closing piece not counted.
    int GetForestNum() const { return static_cast<int>(mapsInfo.size()); }
    float GetPlayerSpeed() const { return gameParam.speed(); }
    float GetCarRotateSpeed() const { return gameParam.carRotateSpeed(); }
    bool GetIsShowWeather() const { return gameParam.weatherShow(); }

    // Forgets the Level course once the level is passed, so the next level composes its own.
    void EmptyMapCache();

    EntityDataForGame gameParam;
    std::vector<EntityTrack> mapsInfo;
    // The template index of each piece, in course order.
    std::vector<int> mapsIdList;

    LevelInfo(const LevelInfo&) = delete;
    LevelInfo& operator=(const LevelInfo&) = delete;

private:
    LevelInfo() = default;
};
