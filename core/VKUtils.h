#pragma once
#include <cstdint>
#include <string>

class AdManager;

// Process-wide flags and the game's clock. Lives for the whole process; nothing here is stored.
class VKUtils {
public:
    static VKUtils& GetInstance();

    // The race mode ("0" Level, "1" Endless, "2" Arena) that the next loading screen loads.
    // Shared by the whole process, not per instance.
    static inline std::string sceneType = "0";

    bool IsInit = false;           // the menu's one-time start-up work has run
    bool IsStartMainMenu = false;  // the lot hub has started once in this process

    // Whole UTC seconds since 1970; every stored time stamp uses this clock.
    static int64_t GetUnixTimeSeconds();
    // The native advert's height in screen pixels for a placeholder of `height` layout units,
    // `unit` pixels each; the fraction is dropped.
    static int AdpixelHeight(float height, float unit);
    // Shows the native advert over a placeholder `height` layout units tall (`unit` screen pixels
    // per layout unit) through the ad bridge.
    void Adpixel(float height, float unit, AdManager* adManager);
    // The phone side's device-class flag, read anew on every call (true on a low-end device).
    bool isLowPhone();

private:
    VKUtils() = default;
};
