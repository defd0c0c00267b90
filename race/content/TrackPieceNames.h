#pragma once

// The object names inside the race's content templates that the race code looks up.
struct TrackPieceNames {
    // Direct children of every track piece: the road (always child 0, layer "Road", named
    // "Road_" + piece name), the exit marker where the next piece attaches, the recover marker.
    static constexpr const char* ROAD_PREFIX = "Road_";
    static constexpr const char* OUTPUT_NODE = "OutputNode";
    static constexpr const char* RECOVER_POS = "RecoverPos";
    // At the exit of every Arena piece and of the final long pieces.
    static constexpr const char* OUT_POS = "OutPos";
    // The rivals' start-road collider.
    static constexpr const char* AI_START = "ai起点";
    // A coin or diamond container holds the pickup ("ObsGold" / "ObsDiamond") and its two burst
    // effects, inactive until picked up.
    static constexpr const char* BOOM = "boom";
    static constexpr const char* BOOM_TIMER = "boomTimer";
    // A car model: the crash trigger child; the car object's model holder and its effects.
    static constexpr const char* OBS_COLLIDER = "Obs Collider";
    static constexpr const char* CAR_ANIMA = "carAnima";
    static constexpr const char* CROWN = "huangguan";
};
