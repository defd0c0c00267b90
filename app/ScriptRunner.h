#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/automation/Script.h"

namespace engine {
class GameObject;
}

// Plays an automation script against the running game, one step before every tick, so the same
// script runs headless or in a window. A failed check or an unusable target ends the run with
// exit code 1 and a line naming the script line.
class ScriptRunner {
public:
    struct Host {
        std::function<void()> renderFrame;  // draws the current state (before a screenshot)
    };
    ScriptRunner(engine::automation::Script script, std::string scriptName, Host host);

    // Runs the commands that are due; call once before each tick.
    void BeforeTick();
    bool Finished() const { return finished_; }
    // Frames per second of game time a headless run draws (0: only for screenshots).
    int DrawRate() const { return drawRate_; }
    int ExitCode() const { return exitCode_; }

private:
    void RunDueCommands();
    void Start(const engine::automation::Command& c);
    void Fail(const engine::automation::Command& c, const std::string& message);
    void WriteStats(const engine::automation::Command& c);
    void WriteFrameTimes(const engine::automation::Command& c);
    bool Resolve(const engine::automation::Target& t, glm::vec2& windowPoint,
                 std::string& error) const;
    static engine::GameObject* FindTarget(const engine::automation::Target& t);
    static std::string TextOf(engine::GameObject* object);
    void PointerDown(const glm::vec2& p);
    void PointerMove(const glm::vec2& p);
    void PointerUp(const glm::vec2& p);
    // The modelled player's side of `autopilot human`: takes each offer it is shown.
    void TakeOffers();

    engine::automation::Script script_;
    std::string name_;
    Host host_;
    size_t next_ = 0;
    bool finished_ = false;
    int exitCode_ = 0;
    int drawRate_ = 0;

    // The command in progress.
    long long waitTicks_ = 0;
    std::function<void(long long tick)> perTick_;  // called each waited tick with its index
    long long tickIndex_ = 0;
    std::function<void()> onDone_;
    glm::vec2 pointer_{0.0f};

    // `autopilot human`: the last `seed` (the modelled player's draws start from it), and per
    // offer the tick it appeared on (-1 while hidden) and whether it was pressed.
    uint32_t seed_ = 0;
    bool human_ = false;
    long long tick_ = 0;
    struct OfferSeen {
        long long since = -1;
        bool pressed = false;
    };
    std::vector<OfferSeen> offers_;
    bool releaseOffer_ = false;
};
