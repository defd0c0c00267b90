// The main menu's cost: one frame (a fixed logic step plus building the frame's draw data) with
// a full lot and the income tick running (target under 2 ms), and a cold start to the first
// interactive menu frame with the splash skipped: scenes registered, the shipped database
// installed and migrated, the menu built and started, one frame drawn (target under 500 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "core/VKUtils.h"
#include "data/DBParking.h"
#include "data/DBUtils.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UISystem.h"
#include "lot/UpdateMainMenu.h"
#include "platform/PlatformChoice.h"
#include "scenes/GameScenes.h"

namespace {

std::filesystem::path freshDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skidlot-bench-lot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void resetProcess(const std::filesystem::path& data) {
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
    engine::Engine::RemoveAllSystems();
    engine::Resources::UnloadAll();
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    engine::AppPaths::SetDataDir(data);
    DBUtils::ResetForTesting();
    VKUtils::GetInstance().IsInit = false;
    VKUtils::GetInstance().IsStartMainMenu = false;
}

void startMenu() {
    engine::Engine::AddSystem(std::make_shared<engine::AnimationSystem>());
    engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
    RegisterGameScenes();
    InstallPlatformSide(ShowMenuNotice);
    engine::SceneManager::LoadScene("MainMenu");
    engine::Engine::Tick();  // the menu's components start
}

void BM_MenuFrameFullLot(benchmark::State& state) {
    const auto data = freshDataDir();
    resetProcess(data);
    engine::SettingsStore::Instance().SetInt("first", 1);
    startMenu();
    for (int id = 0; id < 12; ++id) DBParking::GetInstance().UpdateParking(id, id % 6 + 4, 0);
    engine::GameObject* root = engine::GameObject::FindObject("MainRootCanvas");
    root->GetComponent<UpdateMainMenu>()->UpdateParking();
    for (auto _ : state) {
        engine::Engine::Tick();
        engine::FrameDrawData frame;
        engine::Engine::Draw(frame);
        benchmark::DoNotOptimize(frame);
    }
    resetProcess(data);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MenuFrameFullLot)->Unit(benchmark::kMicrosecond);

void BM_ColdStartToMenu(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const auto data = freshDataDir();
        resetProcess(data);
        state.ResumeTiming();
        startMenu();
        engine::FrameDrawData frame;
        engine::Engine::Draw(frame);
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        resetProcess(data);
        std::filesystem::remove_all(data);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
