/*
 * Holds the object tags as compile-time string constants, so that code naming a tag can share one
 * spelling. The struct has no state and needs no instance: a tag is read as Tags::PLAYER.
 */
#pragma once

// The object tags of the game.
struct Tags {
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* ENV_CONTAINER = "EnvContainer";
    static constexpr const char* OBS_DIAMOND = "ObsDiamond";
    static constexpr const char* OBS_GOLD = "ObsGold";
    static constexpr const char* OBS_WALL = "ObsWall";
    static constexpr const char* OBS_ROADBLOCK = "ObsRoadBlock";
    static constexpr const char* OBS_HUMAN = "ObsHuman";
    static constexpr const char* FOREST_END = "ForestEnd";
    static constexpr const char* FOREST_END_ZONE = "ForestEndZone";
    static constexpr const char* TRACK_RECOVER_POS = "TrackRecoverPos";
    static constexpr const char* FACILITY_SLOPE = "FacilitySlope";
    static constexpr const char* WAY_POINTS = "WayPoints";
    static constexpr const char* WAY_POINT_GOLD = "WayPointGold";
    static constexpr const char* WAY_POINT_DIAMOND = "WayPointDiamond";
    static constexpr const char* WAY_POINT_DEATH = "WayPointDeath";
    static constexpr const char* WAY_POINT_WARN = "WayPointWarn";
    static constexpr const char* WAY_POINT_HUMAN = "WayPointHuman";
    // Lower case with underscores, unlike the other values. String comparison is case-sensitive,
    // so the text has to match the tag on the objects exactly as it is spelled here.
    static constexpr const char* TAG_PARKING = "tag_parking";
    static constexpr const char* TAG_PARKING_FAST_BUY = "TagParkingFastBuy";
    static constexpr const char* TAG_PARKING_DELETE = "TagParkingDelete";
    static constexpr const char* MUSIC_SOUND = "MusicSound";
};
