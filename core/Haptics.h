#pragma once

// A phone's touch in the race: a short vibration on a crash and a light one on "Perfect!", where
// the platform can vibrate and the player has not switched it off on the settings page (the
// switch is stored; it reads off, and cannot be turned on, where nothing can vibrate).
class Haptics {
public:
    static constexpr const char* KEY_VIBRATION = "settings_vibration";
    static constexpr int CRASH_MS = 120;
    static constexpr int PERFECT_MS = 15;

    // The platform side can vibrate.
    static bool Available();
    // Available and switched on (on until the player switches it off).
    static bool Enabled();
    static void SetEnabled(bool on);

    static void Crash();
    static void Perfect();
};
