#pragma once
#include <vector>

#include "race/EntityDataForGame.h"
#include "race/EntityTrack.h"

// Feeds the Endless builder one piece at a time from batches of six, and sets the car's speed
// and turning rate from each batch as it is fetched: the run speeds up batch by batch.
//
// The car is reached by its tag "Player", with the messages "SetEndlessSpeed" and
// "SetEndlessTurningSpeed" (float); the weather by its object name "Weather", with
// "ShowEndlessWeather" (int 0 or 1) and "HideEndlessWeather".
class EndlessMapInfo {
public:
    static EndlessMapInfo& GetInstance();

    // Fetches the next batch, replacing any pieces left of the last one.
    void GetMaps();
    // Hands out the next piece; fetches the next batch as soon as this one runs out.
    EntityTrack GetOneMap();
    void HideWeather();
    // Starts the speed-up over: the next run begins with batch 0.
    void ResetMapInfo() { _fetchCount = 0; }
    int GetFetchCount() const { return _fetchCount; }

    // The last batch.
    EntityDataForGame gameMaps;
    // Its pieces not yet handed out, next first.
    std::vector<EntityTrack> mapsCache;

    EndlessMapInfo(const EndlessMapInfo&) = delete;
    EndlessMapInfo& operator=(const EndlessMapInfo&) = delete;

private:
    EndlessMapInfo() = default;

    int _fetchCount = 0;
    float _runSpeed = 0.0f;
    float _turningSpeed = 0.0f;
};
