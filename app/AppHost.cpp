#include "app/AppHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/ScriptRunner.h"
#include "app/WindowState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "engine/world/WorldRenderSystem.h"

namespace {
volatile std::sig_atomic_t g_quit = 0;
void onSignal(int) { g_quit = 1; }

// The page shows a script's result (document.body.dataset.scriptStatus) and its log; the desktop
// has its exit status.
void scriptEnded([[maybe_unused]] int code) {
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.skidlotScriptEnded) Module.skidlotScriptEnded($0);
        },
        code);
#endif
}
}  // namespace

AppHost::~AppHost() {
    if (window_ && !window_->IsHeadless()) WindowState::Save(*window_);
    engine::SceneManager::UnloadAll();
    engine::Renderer::Install(nullptr);
    loop_.reset();
    window_.reset();
    // Nothing of SDL runs on past main: the audio device's mixing thread stops with the device,
    // and a thread still running or ending while the process exits can bring down the leak
    // checker that the tests run under.
    engine::AudioBackend::Get().Close();
    SDL_Quit();
}

bool AppHost::Init(const CommandLine& cl, std::string& error) {
    cl_ = cl;
    // A closed terminal or a logout (SIGHUP) ends the game as cleanly as a request to stop.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);
    if (cl.headless) {
        window_ = engine::Window::CreateHeadless(cl.width, cl.height);
        if (!window_) engine::Log("headless: no OpenGL context; running without drawing");
    } else {
        engine::Window::Options options;
        options.width = cl.width;
        options.height = cl.height;
        if (!cl.sizeGiven) options = WindowState::Load(options);
        window_ = engine::Window::Create(options);
        if (!window_) {
            error = "could not open a window (is there a display?); try --headless";
            return false;
        }
    }
    if (window_) {
#ifdef __EMSCRIPTEN__
        const engine::FrameTarget target = engine::FrameTarget::CanvasWindow;
#else
        const engine::FrameTarget target = window_->IsHeadless() ? engine::FrameTarget::Offscreen
                                           : window_->KeepsBackBuffer()
                                               ? engine::FrameTarget::KeptWindow
                                               : engine::FrameTarget::SwappedWindow;
#endif
        auto renderer = engine::CreateGLRenderer(window_->IsGLES(), target);
        if (renderer) engine::Renderer::Install(std::move(renderer));
        const glm::ivec2 size = window_->DrawableSize();
        engine::Screen::SetSize(size.x, size.y);
    } else {
        engine::Screen::SetSize(cl.width, cl.height);
    }
    engine::AudioBackend::Get().Open();

    // Order matters within each phase: animation moves things, the cameras frame the result,
    // the UI lays out and draws last (on top of the world).
    engine::Engine::AddSystem(std::make_shared<engine::AnimationSystem>());
    engine::Engine::AddSystem(std::make_shared<engine::WorldRenderSystem>());
    engine::InstallUISystems();
    loop_ = std::make_unique<GameLoop>(window_.get());
    loop_->onEvent = [focused = true, minimized = false](const engine::PlatformEvent& e) mutable {
        using Type = engine::PlatformEvent::Type;
        if (e.type == Type::Resized) engine::Screen::SetSize(e.width, e.height);
        // All sound is silent while the window is behind another or minimised.
        if (e.type == Type::FocusGained || e.type == Type::FocusLost || e.type == Type::Minimized ||
            e.type == Type::Restored) {
            if (e.type == Type::FocusGained || e.type == Type::FocusLost)
                focused = e.type == Type::FocusGained;
            if (e.type == Type::Minimized || e.type == Type::Restored)
                minimized = e.type == Type::Minimized;
            engine::AudioBackend::Get().SetMuted(!focused || minimized);
        }
        engine::Input::Push(e);
    };
    loop_->shouldQuit = [] { return g_quit != 0; };
    return true;
}

int AppHost::RunScript(const std::string& text, const std::string& name) {
    auto script = engine::automation::ParseScript(text);
    if (!script.ok()) {
        for (const auto& e : script.errors)
            engine::Log(name + ":" + std::to_string(e.line) + ": " + e.message);
        scriptEnded(2);
        return 2;
    }
#ifdef __EMSCRIPTEN__
    if (window_ && !window_->IsHeadless()) {
        RunScriptInBrowser(std::make_unique<ScriptRunner>(
            std::move(script), name, ScriptRunner::Host{[this] { loop_->RenderFrameToRead(); }}));
        return 0;
    }
#endif
    ScriptRunner runner(std::move(script), name, {[this] { loop_->RenderFrame(); }});
    // Headless scripts run as fast as the machine allows; in a window they keep to the wall
    // clock so a person can watch, drawing every tick or at the script's draw rate.
    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(engine::Time::fixedDeltaTime()));
    Clock::time_point due = Clock::now();
    long long tick = 0;
    while (!runner.Finished() && !g_quit && !loop_->QuitRequested()) {
        runner.BeforeTick();
        if (runner.Finished()) break;
        loop_->StepTicks(1);
        ++tick;
        const bool windowed = window_ && !window_->IsHeadless();
        const long long every =
            runner.DrawRate() > 0
                ? std::max(1LL,
                           std::llround(1.0 / (engine::Time::fixedDeltaTime() * runner.DrawRate())))
                : 1;
        if (!windowed && runner.DrawRate() > 0 && tick % every == 0) loop_->RenderFrame();
        if (windowed) {
            std::vector<engine::PlatformEvent> events;
            window_->PollEvents(events);
            for (const auto& e : events)
                if (e.type == engine::PlatformEvent::Type::Quit) g_quit = 1;
            if (tick % every == 0) loop_->RenderFrame();
            // Behind the clock (slow drawing) the game catches up without sleeping, but never
            // by more than a quarter second at once.
            due = std::max(due + step, Clock::now() - std::chrono::milliseconds(250));
            std::this_thread::sleep_until(due);
        }
    }
    return runner.ExitCode();
}

int AppHost::Run(const std::string& startScene, const std::string& scriptText,
                 const std::string& scriptName) {
    if (!engine::SceneManager::LoadScene(startScene)) return 1;
    if (!scriptText.empty())
        return RunScript(scriptText, scriptName.empty() ? "script" : scriptName);
    if (!cl_.scriptPath.empty()) {
        std::ifstream in(cl_.scriptPath);
        if (!in) {
            engine::Log("skidlot: cannot read the script " + cl_.scriptPath);
            scriptEnded(2);
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        return RunScript(text.str(), cl_.scriptPath);
    }
    if (window_ && !window_->IsHeadless()) {
        return loop_->RunWindowed();
    }
    // Headless without a script: keep time at the fixed rate until asked to stop.
    while (!g_quit && !loop_->QuitRequested()) {
        loop_->StepTicks(1);
        std::this_thread::sleep_for(
            std::chrono::microseconds(static_cast<int>(engine::Time::fixedDeltaTime() * 1e6)));
    }
    return 0;
}

#ifdef __EMSCRIPTEN__
namespace {
// Ticks a browser frame may run to catch up: the race's logic is cheap next to drawing it with
// a software renderer, so a script keeps near real time even at a low frame rate.
constexpr int kMaxScriptStepsPerFrame = 24;
}  // namespace

void AppHost::RunScriptInBrowser(std::unique_ptr<ScriptRunner> runner) {
    browserScript_ = std::move(runner);
    browserLast_ = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop_arg([](void* self) { static_cast<AppHost*>(self)->ScriptFrame(); },
                                 this, 0, 1);
}

void AppHost::ScriptFrame() {
    std::vector<engine::PlatformEvent> events;
    window_->PollEvents(events);
    for (const auto& e : events)
        if (e.type == engine::PlatformEvent::Type::Resized)
            engine::Screen::SetSize(e.width, e.height);
    const double now = emscripten_get_now() / 1000.0;
    browserBehind_ += now - browserLast_;
    browserLast_ = now;
    const double step = engine::Time::fixedDeltaTime();
    for (int i = 0;
         i < kMaxScriptStepsPerFrame && browserBehind_ >= step && !browserScript_->Finished();
         ++i) {
        browserScript_->BeforeTick();
        if (browserScript_->Finished()) break;
        loop_->StepTicks(1);
        browserBehind_ -= step;
    }
    browserBehind_ = std::min(browserBehind_, step * kMaxScriptStepsPerFrame);
    loop_->RenderFrame();
    if (!browserScript_->Finished() && !loop_->QuitRequested()) return;
    scriptEnded(browserScript_->Finished() ? browserScript_->ExitCode() : 0);
    emscripten_cancel_main_loop();
}
#endif
