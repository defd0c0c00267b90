#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::automation {

// What the automation driver can set on the game's side. The game installs the functions at
// start-up (the platform stand-in for videos, the race's autopilot); an empty one makes the
// command log a line and do nothing.
struct AutomationHooks {
    std::function<void(bool available)> setVideoAvailable;
    std::function<void(const std::string& status)> setVideoResult;  // "0", "1" or "2"
    std::function<void(bool on)> setAutopilot;
    // The autopilot as a modelled player: its taps miss the chosen moment by a normal error of
    // `errorSdMs` and skip `missPercent` of the corners, drawn from a source seeded by `seed`.
    std::function<void(double errorSdMs, int missPercent, uint32_t seed)> setHumanPlayer;
    // What the modelled player takes when the game offers it: while the object at `offer` is
    // shown, it presses `button` (a TARGET path) once, as a person would after reading it.
    struct Offer {
        std::string offer;
        std::string button;
    };
    std::vector<Offer> humanTakes;
    // The game's own live counters for "stats" lines (the listeners of its event bus), by name.
    std::function<std::vector<std::pair<std::string, long long>>()> gameCounts;

    static AutomationHooks& Get() {
        static AutomationHooks hooks;
        return hooks;
    }
};

}  // namespace engine::automation
