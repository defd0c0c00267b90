/*
 * Holds the course of the current race in one shared instance. Init takes a course from
 * TrackUtils, copies its tracks and ids into the lists, then writes it back to the store of that
 * mode.
 */
#include "race/LevelInfo.h"

#include "data/DBPlayer.h"
#include "engine/core/Log.h"
#include "race/TrackUtils.h"

LevelInfo& LevelInfo::GetInstance() {
    static LevelInfo instance;
    return instance;
}

void LevelInfo::Init(GameType type) {
    TrackUtils& utils = TrackUtils::GetInstance();
    if (type == GameType::Level) {
        gameParam = utils.GetGameData();
    } else if (type == GameType::Arena) {
        gameParam = utils.GetGameDataForSpeedMode();
    } else {
        engine::Log("LevelInfo: no fixed course for race mode " +
                    std::to_string(static_cast<int>(type)));
        return;
    }

    mapsInfo = gameParam.tracks();
    // The instance outlives a race, so the previous course's ids must go before new ones are
    // appended.
    mapsIdList.clear();
    for (const EntityTrack& track : mapsInfo) mapsIdList.push_back(track.index());

    // A retried race must replay this very course.
    if (type == GameType::Level)
        DBPlayer::GetInstance().UpdateMapSort(TrackUtils::EntityToJson(gameParam));
    else
        utils.SaveSpeedModeMap(gameParam);
}

void LevelInfo::EmptyMapCache() { DBPlayer::GetInstance().UpdateMapSort(); }
