#pragma once
#include <functional>

// The two values the menu shares with the race layer, which sits beside the lot: the scenery of
// the next Level race and the Arena's level. The scene set-up connects them to the race's
// TrackUtils; until then the menu keeps the scenery itself and reads the level from the settings
// store.
class RaceLink {
public:
    static void SetBgLevelID(int id);
    static int GetBgLevelID();
    static int GetSpeedModeLevel();

    struct Hooks {
        std::function<void(int)> setBgLevelID;
        std::function<int()> getBgLevelID;
        std::function<int()> getSpeedModeLevel;
    };
    static void Install(Hooks hooks);
};
