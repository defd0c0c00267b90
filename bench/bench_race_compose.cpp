// Cost of composing a course at race start, and of the JSON round trip its cache makes on every
// start of a Level race: late levels grow by two pieces every ten levels.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Random.h"
#include "race/TrackUtils.h"

namespace {

void BM_ComposeLevelTracks(benchmark::State& state) {
    TrackUtils& utils = TrackUtils::GetInstance();
    engine::Random::Seed(1);
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(utils.ComposeLevelTracks(level));
}
BENCHMARK(BM_ComposeLevelTracks)->Arg(7)->Arg(120)->Arg(1000)->Arg(10000);

void BM_CourseJsonRoundTrip(benchmark::State& state) {
    TrackUtils& utils = TrackUtils::GetInstance();
    engine::Random::Seed(1);
    const EntityDataForGame course(utils.ComposeLevelTracks(static_cast<int>(state.range(0))),
                                   TrackUtils::GameSpeed(120), TrackUtils::CarRotateSpeed(33),
                                   false);
    for (auto _ : state) {
        const std::string text = TrackUtils::EntityToJson(course);
        benchmark::DoNotOptimize(TrackUtils::JsonToEntity(text));
    }
}
BENCHMARK(BM_CourseJsonRoundTrip)->Arg(120)->Arg(1000);

void BM_ComposeArenaAndEndless(benchmark::State& state) {
    TrackUtils& utils = TrackUtils::GetInstance();
    engine::Random::Seed(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(utils.ComposeArenaTracks());
        benchmark::DoNotOptimize(utils.ComposeEndlessTracks());
    }
}
BENCHMARK(BM_ComposeArenaAndEndless);

}  // namespace
