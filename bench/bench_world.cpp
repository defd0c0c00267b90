/*
 * Times two producers of world draw data: the draw list built from a scene of mesh renderers, and
 * particle effects that are simulated and turned into mesh draws. Both call the engine code
 * directly, without Engine::Tick or registered systems. The scene registry is shared by the
 * process, so each benchmark clears it before building and again after its loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTypes.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem3D.h"
#include "engine/world/WorldRenderSystem.h"

using namespace engine;

namespace {

// A race-like world: track pieces of 40 renderers each (road, kerbs, coins, people) under piece
// roots, 2000 mesh renderers in all over 12 meshes and 8 shared materials, a camera and a light.
void buildTrack(int renderers) {
    SceneManager::ClearRegistry();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->SetPosition({0, 8, -10});
    cameraObject->AddComponent<Camera>();
    GameObject::Create("Light")->AddComponent<Light>();
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i) {
        auto m = std::make_shared<Material>();
        // Red rises and blue falls with i, so the eight colours differ. Only the last material is
        // transparent, which makes one renderer in eight transparent.
        m->color = {i / 8.0f, 0.5f, 1.0f - i / 8.0f, 1.0f};
        m->transparent = i == 7;
        materials.push_back(m);
    }
    GameObject* piece = nullptr;
    for (int i = 0; i < renderers; ++i) {
        // Item 0 always enters this branch, so piece is set before its first use. 500 renderers
        // give 13 pieces, the last one holding 20 items.
        if (i % 40 == 0) {
            piece = GameObject::Create("Piece");
            // The integer division numbers the pieces: items 40 to 79 belong to piece 1, at z 40
            // and turned by -90 degrees, and piece 2 stands at z 80 unturned.
            piece->SetPosition({0, 0, (i / 40) * 40.0f});
            piece->SetEulerAngles({0, (i / 40) % 2 ? -90.0f : 0.0f, 0});
        }
        GameObject* item = GameObject::Create("Item", piece);
        item->SetLocalPosition({(i % 5) - 2.0f, 0.5f, (i % 40) * 1.0f});
        item->SetLocalEulerAngles({0, i * 7.0f, 0});
        // Mesh ids run from 1 to 12. With the materials cycling by 8, the mesh and material pairs
        // repeat every 24 items.
        item->AddComponent<MeshRenderer>(static_cast<MeshId>(1 + i % 12), materials[i % 8]);
    }
}

void BM_BuildWorldDrawList(benchmark::State& state) {
    // The argument is the renderer count. The scene is built once and nothing moves in it, so each
    // iteration does the same work.
    buildTrack(static_cast<int>(state.range(0)));
    FrameDrawData frame;
    for (auto _ : state) {
        WorldRenderSystem::BuildWorld(*SceneManager::Active(), frame);
        benchmark::DoNotOptimize(frame.world.draws.data());
    }
    state.counters["draws"] = static_cast<double>(frame.world.draws.size());
    SceneManager::ClearRegistry();
}
BENCHMARK(BM_BuildWorldDrawList)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Four effects at their bound, simulated and submitted each frame.
void BM_ParticlesSimulateAndSubmit(benchmark::State& state) {
    SceneManager::ClearRegistry();
    std::vector<ParticleSystem3D*> systems;
    for (auto preset : {ParticleSystem3D::Preset::Smoke, ParticleSystem3D::Preset::Flame,
                        ParticleSystem3D::Preset::Sparkle, ParticleSystem3D::Preset::Confetti}) {
        auto* p = GameObject::Create("Effect")->AddComponent<ParticleSystem3D>(preset);
        p->settings.looping = true;
        // Fills the effect before timing starts, so that the loop does not measure a slow
        // build-up.
        p->Emit(p->settings.maxParticles);
        systems.push_back(p);
    }
    std::vector<MeshDraw> draws;
    for (auto _ : state) {
        // Clearing a vector keeps its capacity, so later iterations can append without allocating
        // again.
        draws.clear();
        for (ParticleSystem3D* p : systems) {
            // A fixed step keeps the simulated time per iteration independent of the speed of the
            // machine.
            p->Simulate(1.0f / 120.0f);
            p->AppendDraws(draws, glm::quat(1, 0, 0, 0));
        }
        benchmark::DoNotOptimize(draws.data());
    }
    state.counters["particles"] = static_cast<double>(draws.size());
    SceneManager::ClearRegistry();
}
BENCHMARK(BM_ParticlesSimulateAndSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace
