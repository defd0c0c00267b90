// The Arena race's frame cost with its three rivals driving, name plates and place label up and
// the ranking running: one logic step (cars, rivals' ground probes, physics, timed calls) plus
// the draw submission, measured as the Endless frame is, over whole races won by the autopilot
// (a finished race starts a new one); and the rivals' own share of a step.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/RaceBenchSetup.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UISystem.h"
#include "engine/world/WorldRenderSystem.h"
#include "race/ArenaRanking.h"
#include "race/GameController.h"
#include "race/OtherPlayer.h"
#include "race/Player.h"
#include "scenes/arena/ArenaScenes.h"
#include "scenes/race/RaceScenes.h"

namespace {

void SetUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    UseBenchFolders("arena");
    InstallRaceGame();
    RegisterArenaScenes();
}

// A fresh Arena race, driving (the countdown over, the rivals started).
void StartArenaRace() { StartRace(3, 3.1f); }

std::vector<OtherPlayer*> Rivals() {
    std::vector<OtherPlayer*> out;
    for (int i = 1;; ++i) {
        engine::GameObject* o = engine::GameObject::FindObject("OtherPlayer" + std::to_string(i));
        if (!o) return out;
        out.push_back(o->GetComponent<OtherPlayer>());
    }
}

void BM_ArenaFrame(benchmark::State& state) {
    SetUpGame();
    StartArenaRace();
    engine::FrameDrawData frame;
    int restarts = 0, won = 0;
    for (auto _ : state) {
        engine::Engine::Tick();
        frame = engine::FrameDrawData{};
        frame.viewportWidth = 540;
        frame.viewportHeight = 960;
        engine::Engine::Draw(frame);
        benchmark::DoNotOptimize(frame.world);
        if (RaceOver()) {
            state.PauseTiming();
            if (GameController::Find() && GameController::Find()->GetGameState() == GameState::Suc)
                ++won;
            StartArenaRace();
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["rivals"] = static_cast<double>(Rivals().size());
    state.counters["restarts"] = restarts;
    state.counters["races_won"] = won;
    // The scene goes before the process's statics do.
    engine::SceneManager::UnloadAll();
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond);

// What the rivals and the ranking add to a step: their updates (forward step, ground ray, turn,
// crown) and one ranking pass, without the rest of the frame.
void BM_ArenaRivalsStep(benchmark::State& state) {
    SetUpGame();
    StartArenaRace();
    auto rivals = Rivals();
    auto* ranking = engine::GameObject::FindObject("ArenaRanking")->GetComponent<ArenaRanking>();
    int restarts = 0;
    for (auto _ : state) {
        for (OtherPlayer* rival : rivals) rival->Update();
        ranking->OnRanking();
        if (RaceOver()) {
            state.PauseTiming();
            StartArenaRace();
            rivals = Rivals();
            ranking = engine::GameObject::FindObject("ArenaRanking")->GetComponent<ArenaRanking>();
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = restarts;
    engine::SceneManager::UnloadAll();
}
BENCHMARK(BM_ArenaRivalsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
