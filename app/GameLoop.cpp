#include "app/GameLoop.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/DBUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SettingsStore.h"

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

GameLoop::GameLoop(engine::Window* window) : window_(window) {
    // Headless frames are screenshots, which must not depend on the machine's speed; a fixed
    // scale can be asked for (SKIDLOT_WORLD_SCALE=0.75), to compare figures at one scale.
    scaleWorld_ = window_ && !window_->IsHeadless();
    if (const char* fixed = SDL_getenv("SKIDLOT_WORLD_SCALE")) {
        const float scale = std::strtof(fixed, nullptr);
        if (scale > 0.0f) {
            worldScale_.Fix(scale);
            scaleWorld_ = window_ != nullptr;
        }
    }
}

void GameLoop::Tick() {
    engine::Engine::Tick();
    // A scene switch already costs frames: there the logs of the settings store and of the game
    // database are synced into their files and emptied, so they stay small however long the
    // game runs.
    const engine::Scene* scene = engine::SceneManager::Active();
    const std::string name = scene ? scene->name() : "";
    if (name == tickScene_) return;
    tickScene_ = name;
    engine::SettingsStore::Instance().Checkpoint();
    DBUtils::Checkpoint();
}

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
    [[maybe_unused]] const uint64_t start = SDL_GetPerformanceCounter();
    if (const engine::Scene* active = engine::SceneManager::Active();
        active && active->name() != scaledScene_) {
        scaledScene_ = active->name();
#ifdef __EMSCRIPTEN__
        worldScale_.SetBudget(1.0 / 60.0);  // the browser calls a frame per display refresh
        worldScale_.SetPaced(true);
#else
        worldScale_.SetBudget(1.0 / std::max(1, engine::Time::targetFrameRate()));
#endif
        worldScale_.Restart();
    }
    frame.worldScale = scaleWorld_ ? worldScale_.Scale() : 1.0f;
    // An unchanged picture is neither drawn nor swapped: the window goes on showing it.
    drewLast_ = frameChange_.Changed(frame);
    if (!drewLast_) return;
    frame.worldUnchanged = frameChange_.WorldUnchanged(frame);
    frame.damage = frameChange_.ChangedAreas(frame);
    if (engine::FrameChange::NothingShows(frame.damage)) {
        drewLast_ = false;  // what changed is out of view: the picture on the screen stays right
        frameChange_.Remember(std::move(frame));
        return;
    }
    // A frame that changed in a few small areas (sparkles on the lot, coins spinning behind a
    // popup) is drawn at the still rate, like one that did not change.
    drewLast_ = frame.damage.empty();
#ifdef __EMSCRIPTEN__
    // The browser hands the page a cleared canvas after every frame it shows, so a changed frame
    // is always drawn whole (its world still from the kept picture when that stood still).
    frame.damage.clear();
#endif
    engine::Renderer::Get().Render(frame);
    if (window_ && !window_->IsHeadless()) window_->Present(frame.damage);
    const uint64_t end = SDL_GetPerformanceCounter();
    if (scaleWorld_ && frame.world.enabled && !frame.worldUnchanged) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
#ifdef __EMSCRIPTEN__
        // The browser draws behind the call, so what a frame costs shows as the time between
        // the animation frames it calls.
        if (lastWorldFrame_ != 0)
            worldScale_.Sample(static_cast<double>(end - lastWorldFrame_) / freq, end / freq);
        lastWorldFrame_ = end;
#else
        worldScale_.Sample(static_cast<double>(end - start) / freq, end / freq);
#endif
    } else {
        lastWorldFrame_ = 0;  // a gap in the moving frames is no frame's cost
    }
    frameChange_.Remember(std::move(frame));
#ifdef __EMSCRIPTEN__
    // The page counts the frames and knows the scene on the screen (for a test driving it), times
    // the start-up by the first menu frame and then fetches the race content.
    EM_ASM({ Module.skidlotFrames = (Module.skidlotFrames || 0) + 1; });
    const engine::Scene* scene = engine::SceneManager::Active();
    const std::string name = scene ? scene->name() : "";
    if (name != shownScene_) {
        shownScene_ = name;
        // ... and when each scene was first on the screen (the benchmark's start-up figures).
        EM_ASM(
            {
                Module.skidlotScene = UTF8ToString($0);
                Module.skidlotSceneAt = Module.skidlotSceneAt || {};
                if (!(Module.skidlotScene in Module.skidlotSceneAt))
                    Module.skidlotSceneAt[Module.skidlotScene] = performance.now();
            },
            name.c_str());
    }
    if (!menuShown_ && name == "MainMenu") {
        menuShown_ = true;
        EM_ASM({
            if (Module.skidlotMenuShown) Module.skidlotMenuShown();
        });
    }
#endif
}

void GameLoop::RenderFrameToRead() {
#ifdef __EMSCRIPTEN__
    // The browser's canvas keeps nothing of a frame it has shown: the frame is drawn again
    // even when unchanged, to be read before this animation frame ends.
    frameChange_.Invalidate();
#endif
    RenderFrame();
}

int GameLoop::RunWindowed() {
#ifdef __EMSCRIPTEN__
    // The browser calls one frame per display refresh; this never returns while the game plays.
    emscripten_set_main_loop_arg(
        [](void* self) {
            if (!static_cast<GameLoop*>(self)->Frame()) emscripten_cancel_main_loop();
        },
        this, 0, 1);
#endif
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (true) {
        const uint64_t start = SDL_GetPerformanceCounter();
        if (!Frame()) break;
        const double idle =
            IdleAfterFrame(static_cast<double>(SDL_GetPerformanceCounter() - start) / freq);
        if (idle > 0.0) SDL_Delay(static_cast<uint32_t>(idle * 1000.0));
    }
    return 0;
}

bool GameLoop::Frame() {
    if (quit_) return false;
    if (shouldQuit && shouldQuit()) return false;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    if (!started_) {
        started_ = true;
        last_ = SDL_GetPerformanceCounter();
    }
    events_.clear();
    window_->PollEvents(events_);
    for (const auto& e : events_) {
        switch (e.type) {
            case engine::PlatformEvent::Type::Quit:
                quit_ = true;
                break;
            case engine::PlatformEvent::Type::FocusGained:
                focused_ = true;
                frameChange_.Invalidate();
                break;
            case engine::PlatformEvent::Type::FocusLost:
                focused_ = false;
                break;
            case engine::PlatformEvent::Type::Minimized:
                minimized_ = true;
                break;
            case engine::PlatformEvent::Type::Restored:
                minimized_ = false;
                frameChange_.Invalidate();
                break;
            case engine::PlatformEvent::Type::Exposed:
                frameChange_.Invalidate();
                break;
            default:
                break;
        }
        if (onEvent) onEvent(e);
    }
    if (quit_) return false;

    const uint64_t now = SDL_GetPerformanceCounter();
    accumulator_ += static_cast<double>(now - last_) / static_cast<double>(freq);
    last_ = now;
    const double step = engine::Time::fixedDeltaTime();
    int steps = 0;
    while (accumulator_ >= step && steps < kMaxStepsPerFrame && !quit_) {
        Tick();
        accumulator_ -= step;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) accumulator_ = 0.0;

    if (!minimized_) RenderFrame();
    return !quit_;
}

double GameLoop::IdleAfterFrame(double spent) const {
    // Sleep off the rest of the frame: the target rate when in front, a trickle behind; while the
    // picture stands still, it is only looked at for a change at the still rate.
    const int target = std::max(1, engine::Time::targetFrameRate());
    const int fps = !(focused_ && !minimized_) ? kBackgroundFps
                    : drewLast_                ? target
                                               : std::min(target, kStillFps);
    return std::max(0.0, 1.0 / fps - spent);
}
