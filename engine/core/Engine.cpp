/*
 * Runs the game's logic one fixed step at a time and passes drawing to the registered systems.
 * Tick takes the active scene through its phases and lets the systems in between them, and Draw
 * goes through the same list of systems.
 */
#include "engine/core/Engine.h"

#include <vector>

#include "engine/core/FrameTimes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<std::shared_ptr<EngineSystem>>& systems() {
    static std::vector<std::shared_ptr<EngineSystem>> list;
    return list;
}
void installHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The hooks read the list when they fire, so systems added after this point are told about
    // scenes too.
    SceneManager::SetSceneHooks(
        [](Scene& s) {
            for (auto& sys : systems()) sys->OnSceneActivated(s);
        },
        [](Scene& s) {
            for (auto& sys : systems()) sys->OnSceneUnloading(s);
        });
}
}  // namespace

void Engine::AddSystem(std::shared_ptr<EngineSystem> system) {
    installHooks();
    systems().push_back(std::move(system));
}

void Engine::RemoveAllSystems() { systems().clear(); }

const std::vector<std::shared_ptr<EngineSystem>>& Engine::Systems() { return systems(); }

void Engine::Tick() {
    installHooks();
    Time::BeginTick();
    SceneManager::SetInTick(true);
    Scene& scene = *SceneManager::Active();
    // The copy also shares ownership, so a system removed during the tick lives to its end, and an
    // added one joins at the next tick.
    auto list = systems();  // a system may be added during the tick
    for (auto& sys : list) sys->EarlyUpdate(scene);
    if (Time::timeScale() > 0.0f) {
        scene.FixedUpdatePhase();
        for (auto& sys : list) sys->FixedStep(scene, Time::deltaTime());
    }
    scene.UpdatePhase();
    scene.RoutinePhase();
    scene.TimerPhase();
    scene.LateUpdatePhase();
    for (auto& sys : list) sys->PostLateUpdate(scene);
    scene.FlushDestroyed();
    // Scene changes wait until here because the phases above hold a reference to the active scene.
    SceneManager::SetInTick(false);
    SceneManager::ProcessPending();
}

void Engine::Draw(FrameDrawData& frame) {
    FrameTimes::MarkFrame();
    Scene& scene = *SceneManager::Active();
    for (auto& sys : systems()) sys->Draw(scene, frame);
}

void Engine::Step(int ticks) {
    for (int i = 0; i < ticks; ++i) Tick();
}

}  // namespace engine
