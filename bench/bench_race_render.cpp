// The rendered frame rate of a real Level race on Mesa's software OpenGL: the scene as the game
// builds it (road, scenery islands, pickups, people, the car with its blob shadow, the backdrop
// and the HUD), one 120 Hz logic step plus a full draw per iteration, at a window size and a
// world scale (percent) given as the arguments. `processMs` is the processor time of the whole
// process per frame (the driver's drawing threads included), the figure a player's battery pays.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "bench/RaceBenchSetup.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UISystem.h"
#include "engine/world/WorldRenderSystem.h"
#include "race/GameController.h"
#include "race/Player.h"
#include "race/Teaching.h"
#include "scenes/race/RaceScenes.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::unique_ptr<engine::Window>& TheWindow() {
    static std::unique_ptr<engine::Window> w;
    return w;
}

bool SetUp() {
    static int state = 0;  // 0 not tried, 1 ready, 2 no OpenGL
    if (state) return state == 1;
    state = 2;
    UseBenchFolders("race-render");
    TheWindow() = engine::Window::CreateHeadless(kWidth, kHeight);
    if (!TheWindow()) return false;
    auto renderer = engine::CreateGLRenderer(TheWindow()->IsGLES(), engine::FrameTarget::Offscreen);
    if (!renderer) return false;
    engine::Renderer::Install(std::move(renderer));
    InstallRaceGame();
    state = 1;
    return true;
}

// A fresh Level race, driving (the opening shot and the countdown over). A new player's first
// race opens on the how-to-play pop, which waits for its start button: pressed, as a player does.
void StartLevelRace() {
    StartRace(1, 4.5f);
    if (engine::GameObject* teaching = engine::GameObject::FindObject("Teaching");
        teaching && teaching->activeInHierarchy()) {
        if (auto* pop = teaching->GetComponent<Teaching>()) pop->BtnStart();
        engine::Engine::Step(static_cast<int>(4.5f * 120));
    }
}

void BM_LevelRaceRendered(benchmark::State& state) {
    if (!SetUp()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const float scale = static_cast<float>(state.range(2)) / 100.0f;
    StartLevelRace();
    engine::FrameDrawData frame;
    size_t draws = 0, calls = 0, triangles = 0;
    double cpuMs = 0.0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuMs();
        engine::Engine::Tick();
        frame = engine::FrameDrawData{};
        frame.viewportWidth = width;
        frame.viewportHeight = height;
        frame.worldScale = scale;
        engine::Engine::Draw(frame);
        engine::Renderer::Get().Render(frame);
        glFinish();  // the software rasteriser works behind the call; count its work too
        draws = frame.world.draws.size();
        calls += engine::Renderer::Get().LastFrameDrawCalls();
        triangles += engine::Renderer::Get().LastFrameTriangles();
        cpuMs += ProcessCpuMs() - cpuStart;
        if (RaceOver()) {
            state.PauseTiming();
            StartLevelRace();
            state.ResumeTiming();
        }
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshDraws"] = static_cast<double>(draws);
    // Per frame, the averages over the run.
    const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["drawCalls"] = static_cast<double>(calls) / frames;
    state.counters["triangles"] = static_cast<double>(triangles) / frames;
    state.counters["processMs"] = cpuMs / frames;
}
BENCHMARK(BM_LevelRaceRendered)
    ->ArgNames({"w", "h", "scale"})
    ->Args({kWidth, kHeight, 100})
    ->Args({kWidth * 2, kHeight * 2, 100})
    ->Args({kWidth * 2, kHeight * 2, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
