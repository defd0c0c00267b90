#include "app/GameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace {
// At most this many logic steps per drawn frame: after a stall the game slows down instead of
// spiralling into ever longer catch-ups.
constexpr int kMaxStepsPerFrame = 12;
// Frame rate while the window is unfocused or minimised.
constexpr int kBackgroundFps = 10;
// Frame rate while nothing on screen changes: the first frame of a new movement waits at most
// this long, and every one after it draws at the full rate.
constexpr int kStillFps = 30;
}  // namespace

GameLoop::GameLoop(engine::Window* window) : window_(window) {}

void GameLoop::Tick() { engine::Engine::Tick(); }

void GameLoop::StepTicks(int n) {
    for (int i = 0; i < n && !quit_; ++i) Tick();
}

void GameLoop::RenderFrame() {
    engine::FrameDrawData frame;
    if (window_) {
        const glm::ivec2 size = window_->DrawableSize();
        frame.viewportWidth = size.x;
        frame.viewportHeight = size.y;
    }
    engine::Engine::Draw(frame);
    // An unchanged picture is neither drawn nor swapped: the window goes on showing it.
    drewLast_ = frameChange_.Changed(frame);
    if (!drewLast_) return;
    frame.damage = frameChange_.ChangedArea(frame);
    engine::Renderer::Get().Render(frame);
    if (window_ && !window_->IsHeadless()) window_->SwapBuffers();
    frameChange_.Remember(std::move(frame));
}

void GameLoop::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

int GameLoop::RunWindowed() {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    double accumulator = 0.0;
    std::vector<engine::PlatformEvent> events;
    while (!quit_) {
        if (shouldQuit && shouldQuit()) break;
        events.clear();
        window_->PollEvents(events);
        for (const auto& e : events) {
            switch (e.type) {
                case engine::PlatformEvent::Type::Quit: quit_ = true; break;
                case engine::PlatformEvent::Type::FocusGained: focused_ = true; frameChange_.Invalidate(); break;
                case engine::PlatformEvent::Type::FocusLost: focused_ = false; break;
                case engine::PlatformEvent::Type::Minimized: minimized_ = true; break;
                case engine::PlatformEvent::Type::Restored: minimized_ = false; frameChange_.Invalidate(); break;
                default: break;
            }
            if (onEvent) onEvent(e);
        }
        if (quit_) break;

        const uint64_t now = SDL_GetPerformanceCounter();
        accumulator += static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        const double step = engine::Time::fixedDeltaTime();
        int steps = 0;
        while (accumulator >= step && steps < kMaxStepsPerFrame && !quit_) {
            Tick();
            accumulator -= step;
            ++steps;
        }
        if (steps == kMaxStepsPerFrame) accumulator = 0.0;

        if (!minimized_) RenderFrame();

        // Sleep off the rest of the frame: the target rate when in front, a trickle behind; while
        // the picture stands still, it is only looked at for a change at the still rate.
        const int target = std::max(1, engine::Time::targetFrameRate());
        const int fps = !(focused_ && !minimized_) ? kBackgroundFps : drewLast_ ? target : std::min(target, kStillFps);
        const double frameSeconds = 1.0 / fps;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
        if (spent < frameSeconds) SDL_Delay(static_cast<uint32_t>((frameSeconds - spent) * 1000.0));
    }
    return exitCode_;
}
