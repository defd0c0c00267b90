#pragma once

// What the menu and the race share, kept here once for both: the scenery set of the next Level
// race (chosen on the menu's track chooser, moved on by the Level results screen, read by the
// Level track builder) and the Arena's level counter (in the settings store).
class RaceChoice {
public:
    // The scenery set of Level races; TrackUtils::bgLevelID is this same value.
    static int& BgLevelID();
    // The Arena's own level, 1 until the first Arena race is won.
    static int SpeedModeLevel();
};
