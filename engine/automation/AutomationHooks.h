#pragma once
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
    // The game's own live counters for "stats" lines (the listeners of its event bus), by name.
    std::function<std::vector<std::pair<std::string, long long>>()> gameCounts;

    static AutomationHooks& Get() {
        static AutomationHooks hooks;
        return hooks;
    }
};

}  // namespace engine::automation
