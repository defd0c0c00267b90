/*
 * Measures the per-step cost of three kinds of animation work: animators sharing one looping clip,
 * endless scale tweens, and a particle emitter that also fills a draw list. Each benchmark builds
 * its objects before the timed loop, advances them by 1/120 s per iteration, and clears the shared
 * scene registry before and after. The tween benchmark also empties the global tween list at both
 * ends, so one run's load does not add to the next.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleEmitter2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UIDrawContext.h"

using namespace engine;

namespace {

// A menu-sized load: the lot's slots each with a looping pulse on a child, plus the wallet
// counters' tweens.
std::shared_ptr<AnimatorController> PulseController() {
    auto clip = std::make_shared<AnimationClip>("Play", 0.6f, true);
    // The scale track ends on its starting value, so the pulse closes without a jump when it
    // loops. "Car" has to match the name of the child made under each slot.
    clip->Scale("Car", {{0.0f, {1, 1, 1}}, {0.3f, {1.1f, 1.1f, 1}}, {0.6f, {1, 1, 1}}},
                Interpolation::Smooth)
        .Alpha("Car", {{0.0f, 1.0f}, {0.6f, 0.8f}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Play", clip);
    return c;
}

void BM_AnimatorsAdvance(benchmark::State& state) {
    SceneManager::ClearRegistry();
    Time::Reset();
    const auto controller = PulseController();
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* slot = GameObject::Create("ParkingCar");
        GameObject::Create("Car", slot);
        auto* a = slot->AddComponent<Animator>();
        // One controller serves all the animators, so building the clip is neither repeated nor
        // timed.
        a->SetController(controller);
        animators.push_back(a);
    }
    for (auto _ : state)
        for (Animator* a : animators) a->Advance(1.0f / 120.0f);
    // Counts one item per animator per step, which makes the rates for 30 and 300 animators
    // comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SceneManager::ClearRegistry();
}
BENCHMARK(BM_AnimatorsAdvance)->Arg(30)->Arg(300);

void BM_TweensUpdate(benchmark::State& state) {
    SceneManager::ClearRegistry();
    Tween::KillAll();
    std::vector<GameObject*> objects;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = GameObject::Create("Btn");
        // Endless loops keep each tween running however many iterations the library chooses. One
        // 0.5 s swing takes 60 steps.
        Tween::Scale(o, {1.2f, 1.2f, 1}, 0.5f)->SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) Tween::UpdateAll(1.0f / 120.0f, 1.0f / 120.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Tween::KillAll();
    SceneManager::ClearRegistry();
}
BENCHMARK(BM_TweensUpdate)->Arg(50)->Arg(500);

// The full-screen coin rain at its cap: simulation and the quads for the draw list.
void BM_CoinRainSimulateAndDraw(benchmark::State& state) {
    SceneManager::ClearRegistry();
    GameObject* o = GameObject::Create("dropCoins");
    // The object stays inactive until its emitter has its settings, so activation happens with the
    // final values.
    o->SetActive(false);
    auto* rain = o->AddComponent<ParticleEmitter2D>();
    rain->settings = ParticleEmitter2D::CoinRain(nullptr);
    rain->settings.rateOverTime = 200.0f;
    o->SetActive(true);
    // Warms up untimed for 600 / 120 = 5 seconds, long enough at 200 particles a second for up to
    // 1000 births.
    for (int i = 0; i < 600; ++i) rain->Simulate(1.0f / 120.0f);
    UIDrawList list;
    UIDrawContext ctx;
    ctx.list = &list;
    for (auto _ : state) {
        rain->Simulate(1.0f / 120.0f);
        // Without this the list would grow with each iteration, and later ones would measure a
        // larger buffer.
        list.Clear();
        rain->Populate(ctx);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["particles"] = rain->particleCount();
    SceneManager::ClearRegistry();
}
BENCHMARK(BM_CoinRainSimulateAndDraw);

}  // namespace
