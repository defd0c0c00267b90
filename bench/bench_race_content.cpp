// What a race piece costs to build the first time (its recipe read and parsed, its meshes made
// and uploaded) and again (the recipe kept): pieces let go between races pay the first cost.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "race/content/RaceContent.h"

namespace {

const char* const kPieces[] = {"Run/Track/H_Simple_00", "Run/Track/V_Middle_03",
                               "Run/Track/H_Hard_05"};

void SetUp() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    RaceContent::RegisterAllLazily();
}

void Build(const char* piece) {
    engine::GameObject* o = engine::Templates::Instantiate(piece);
    benchmark::DoNotOptimize(o);
    if (o) engine::GameObject::Destroy(o);
}

void BM_PieceFirstBuild(benchmark::State& state) {
    SetUp();
    const char* piece = kPieces[state.range(0)];
    RaceContent::SetKeptPieceBytes(0);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 3; ++i) RaceContent::BeginRace();  // every recipe let go
        engine::SceneManager::UnloadAll();
        state.ResumeTiming();
        Build(piece);
    }
    RaceContent::SetKeptPieceBytes(RaceContent::KEPT_PIECE_BYTES);
}
BENCHMARK(BM_PieceFirstBuild)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_PieceBuildAgain(benchmark::State& state) {
    SetUp();
    const char* piece = kPieces[state.range(0)];
    Build(piece);
    for (auto _ : state) {
        Build(piece);
        state.PauseTiming();
        engine::SceneManager::UnloadAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PieceBuildAgain)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
