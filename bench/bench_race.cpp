// The race's frame cost in the Endless mode with its seven live pieces: one logic step (car,
// builders, pickups, physics, timed calls) plus the draw lists and the renderer's submission
// (OpenGL headless), against the 8.3 ms budget of a 120 Hz frame; and the memory over a long
// simulated Endless run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/RaceBenchSetup.h"
#include "core/PlatformSide.h"
#include "data/DBUtils.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/diagnostics/LiveCounts.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UISystem.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldRenderSystem.h"
#include "race/GameController.h"
#include "race/Player.h"
#include "race/TrackSpawner.h"
#include "scenes/race/RaceScenes.h"

namespace {

void SetUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    UseBenchFolders("race");
    InstallRaceGame();
}

// A fresh Endless run, driving (the countdown over).
void StartEndlessRun() { StartRace(2, 3.1f); }

bool RunOver() { return RaceOver(); }

double ResidentMegabytes() { return static_cast<double>(engine::ResidentKilobytes()) / 1024.0; }

void BM_EndlessFrame(benchmark::State& state) {
    SetUpGame();
    if (!InstallBenchRenderer()) state.SetLabel("no OpenGL: the null renderer draws");
    StartEndlessRun();
    engine::FrameDrawData frame;
    int restarts = 0;
    for (auto _ : state) {
        TickAndRender(frame);
        if (RunOver()) {
            state.PauseTiming();
            StartEndlessRun();
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_EndlessFrame)->Unit(benchmark::kMillisecond);

// Minutes of simulated Endless play (restarting after a crash); reports resident memory growth.
void BM_EndlessMemory(benchmark::State& state) {
    SetUpGame();
    const int minutes = static_cast<int>(state.range(0));
    double grown = 0.0, start = 0.0, peak = 0.0;
    int restarts = 0;
    for (auto _ : state) {
        StartEndlessRun();
        engine::Engine::Step(120 * 30);  // settle: caches and pools filled
        start = ResidentMegabytes();
        peak = start;
        for (int tick = 0; tick < minutes * 60 * 120; ++tick) {
            engine::Engine::Tick();
            if (tick % 1200 == 0) peak = std::max(peak, ResidentMegabytes());
            if (RunOver()) {
                StartEndlessRun();
                ++restarts;
            }
        }
        grown = ResidentMegabytes() - start;
        if (engine::GameObject* env = engine::GameObject::FindWithTag("EnvContainer"))
            if (auto* spawner = env->GetComponent<TrackSpawner>())
                state.counters["pieces_built"] = spawner->GetForestCount();
    }
    state.counters["rss_start_MB"] = start;
    state.counters["rss_growth_MB"] = grown;
    state.counters["rss_peak_growth_MB"] = peak - start;
    state.counters["restarts"] = restarts;
}
// The half-hour run gives the memory figure when asked for (SKIDLOT_BENCH_LONG=1); the short one
// keeps CI's smoke run of the benchmarks quick.
BENCHMARK(BM_EndlessMemory)
    ->Apply([](benchmark::internal::Benchmark* b) {
        b->Arg(1);
        if (std::getenv("SKIDLOT_BENCH_LONG")) b->Arg(30);
    })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
