#pragma once
// The race benchmarks' shared set-up: a private data folder, the frame loop's systems, the race
// scenes, the autopilot at the wheel and a fixed seed; and starting a race up to its driving part.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "engine/world/WorldRenderSystem.h"
#include "race/GameController.h"
#include "race/Player.h"
#include "scenes/race/RaceScenes.h"

// Temporary folders made by a benchmark program, removed when it ends.
inline std::filesystem::path MakeBenchFolder(const std::string& name) {
    struct Sweeper {
        std::vector<std::filesystem::path> folders;
        ~Sweeper() {
            std::error_code ec;
            for (const auto& f : folders) std::filesystem::remove_all(f, ec);
        }
    };
    static Sweeper sweeper;
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("skidlot-bench-" + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    sweeper.folders.emplace_back(pattern);
    return pattern;
}

// The built assets and a fresh data folder named after the benchmark (removed at the end).
inline void UseBenchFolders(const std::string& name) {
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    engine::AppPaths::SetDataDir(MakeBenchFolder(name) / "data");
}

// A headless window and the OpenGL renderer, so that a frame costs its drawing as a player's
// does; false when there is no OpenGL (the frame then draws into the null renderer).
inline bool InstallBenchRenderer(int width = 540, int height = 960) {
    static std::unique_ptr<engine::Window> window;
    if (window) return true;
    window = engine::Window::CreateHeadless(width, height);
    if (!window) return false;
    auto renderer = engine::CreateGLRenderer(window->IsGLES(), engine::FrameTarget::Offscreen);
    if (!renderer) return false;
    engine::Renderer::Install(std::move(renderer));
    return true;
}

// One frame as the game plays it: a logic tick, the draw lists and the renderer's submission.
inline void TickAndRender(engine::FrameDrawData& frame) {
    engine::Engine::Tick();
    frame = engine::FrameDrawData{};
    frame.viewportWidth = 540;
    frame.viewportHeight = 960;
    engine::Engine::Draw(frame);
    engine::Renderer::Get().Render(frame);
}

// The systems and the Level/Endless race scenes, driven by the autopilot.
inline void InstallRaceGame() {
    engine::Engine::AddSystem(std::make_shared<engine::AnimationSystem>());
    engine::Engine::AddSystem(std::make_shared<engine::WorldRenderSystem>());
    engine::InstallUISystems();
    RegisterRaceScenes();
    Player::SetAutopilot(true);
    engine::Random::Seed(7);
}

// Opens the race scene and steps past its opening shot and countdown.
inline void StartRace(int sceneNumber, float secondsBeforeDriving) {
    engine::SceneManager::LoadScene(sceneNumber);
    engine::Engine::Step(1);
    engine::Engine::Step(static_cast<int>(secondsBeforeDriving * 120));
}

inline bool RaceOver() {
    GameController* ctrl = GameController::Find();
    return !ctrl || ctrl->GetGameState() != GameState::Playing;
}
