#pragma once
// The race benchmarks' shared set-up: a private data folder, the frame loop's systems, the race
// scenes, the autopilot at the wheel and a fixed seed; and starting a race up to its driving part.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "engine/world/WorldRenderSystem.h"
#include "race/GameController.h"
#include "race/Player.h"
#include "scenes/race/RaceScenes.h"

// The built assets and a fresh data folder under /tmp named after the benchmark.
inline void UseBenchFolders(const std::string& name) {
    std::string pattern = "/tmp/skidlot-bench-" + name + "-XXXXXX";
    const char* dir = mkdtemp(pattern.data());
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    engine::AppPaths::SetDataDir(std::filesystem::path(dir ? dir : "/tmp") / "data");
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
