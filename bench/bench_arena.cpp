// The Arena race's frame cost with its three rivals driving, name plates and place label up and
// the ranking running: logic steps (cars, rivals' ground probes, physics, timed calls), the draw
// lists and the renderer's submission, over a whole race driven by the autopilot to its result;
// and the rivals' own share of a step.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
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

// An Arena race that has not ended after this long is counted as not won.
constexpr int kLongestRaceSeconds = 180;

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

// Whole races, start to finish: each iteration drives one race until its result, drawing a frame
// for every two logic steps as a 60 Hz display does. frame_ms is the wall-clock time per drawn
// frame.
void BM_ArenaFrame(benchmark::State& state) {
    SetUpGame();
    if (!InstallBenchRenderer()) state.SetLabel("no OpenGL: the null renderer draws");
    engine::FrameDrawData frame;
    int won = 0, lost = 0;
    double frames = 0, milliseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartArenaRace();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < kLongestRaceSeconds * 120 && !RaceOver(); step += 2) {
            engine::Engine::Tick();
            TickAndRender(frame);
            ++frames;
        }
        milliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const GameController* ctrl = GameController::Find();
        if (ctrl && ctrl->GetGameState() == GameState::Suc)
            ++won;
        else
            ++lost;
    }
    state.counters["rivals"] = static_cast<double>(Rivals().size());
    state.counters["races_won"] = won;
    state.counters["races_not_won"] = lost;
    state.counters["frames"] = frames;
    state.counters["frame_ms"] = frames > 0 ? milliseconds / frames : 0.0;
    // The scene goes before the process's statics do.
    engine::SceneManager::UnloadAll();
}
BENCHMARK(BM_ArenaFrame)->Iterations(1)->Unit(benchmark::kSecond);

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
