#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameChange.h"
#include "engine/render/WorldScale.h"

// Drives the engine: logic always advances in fixed steps of Time::fixedDeltaTime (1/120 s), so
// the race feels the same at any display rate; frames are drawn at up to the target frame rate,
// and far less often while the window is hidden or unfocused.
class GameLoop {
public:
    // `window` may be null: ticks then run with the null renderer (pure headless).
    explicit GameLoop(engine::Window* window);

    // The windowed loop: runs until the window closes or the game asks to quit; returns 0.
    int RunWindowed();
    // One pass of the windowed loop: the window's events, the logic steps due since the last
    // pass, one drawn frame. False once the loop should end. The browser calls it once per
    // animation frame, which paces it.
    bool Frame();
    // Seconds the windowed loop waits after a frame that took `spent` seconds.
    double IdleAfterFrame(double spent) const;
    // Headless: runs n ticks as fast as possible.
    void StepTicks(int n);
    // Draws the current state into the renderer (and shows it when windowed).
    void RenderFrame();
    // The same, for a picture to be read back at once (a screenshot).
    void RenderFrameToRead();
    bool QuitRequested() const { return quit_; }

    // Every window event also goes here (input, focus) before the loop looks at it.
    std::function<void(const engine::PlatformEvent&)> onEvent;
    // Polled once per frame; true ends the loop (signals, the game's own quit).
    std::function<bool()> shouldQuit;

private:
    void Tick();
    engine::Window* window_;
    bool quit_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    engine::FrameChange frameChange_;
    bool drewLast_ = true;  // the last RenderFrame drew a frame whole (much of it had changed)
    // The world's drawing scale, chosen anew for each scene that shows a world.
    engine::WorldScale worldScale_;
    bool scaleWorld_ = false;
    std::string scaledScene_;
    uint64_t lastWorldFrame_ = 0;  // when the last frame with a moving world was drawn (browser)
    bool started_ = false;
    bool menuShown_ = false;
    std::string shownScene_;
    std::string tickScene_;  // the active scene after the last tick
    uint64_t last_ = 0;      // performance counter at the previous frame
    double accumulator_ = 0.0;
    std::vector<engine::PlatformEvent> events_;
};
