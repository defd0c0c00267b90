#include "engine/core/SceneManager.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
};

// An async load builds its scene halfway through, then reports 0.9 until the swap.
constexpr int kAsyncTicks = 8;

struct State {
    std::vector<Entry> registry;
    std::unique_ptr<Scene> active;
    Scene* building = nullptr;
    bool inTick = false;
    // A pending synchronous load.
    const Entry* pendingSync = nullptr;
    // A pending asynchronous load.
    const Entry* pendingAsync = nullptr;
    std::shared_ptr<AsyncOperation> asyncOp;
    std::unique_ptr<Scene> asyncScene;
    int asyncTick = 0;
    std::function<void(Scene&)> onActivated;
    std::function<void(Scene&)> onUnloading;
    std::function<void()> giveBack;
    double settleGiveBackAt = -1.0;  // unscaled time of the give-back after a swap; -1: none
};

// The old scene's objects, meshes and pictures are freed, but the allocator keeps the pages for
// itself: handing them back lets a player's resident memory follow what the game holds instead
// of its highest mark.
void allocatorGiveBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

State& state() {
    static State s;
    return s;
}

const Entry* find(const std::string& name) {
    for (auto& e : state().registry)
        if (e.name == name) return &e;
    return nullptr;
}

const Entry* find(int index) {
    for (auto& e : state().registry)
        if (e.buildIndex == index) return &e;
    return nullptr;
}

std::unique_ptr<Scene> build(const Entry& e) {
    auto scene = std::make_unique<Scene>(e.name, e.buildIndex);
    State& s = state();
    Scene* previous = s.building;
    s.building = scene.get();
    try {
        e.builder(*scene);
    } catch (const std::exception& ex) {
        LogError("scene \"" + e.name + "\" failed to build: " + ex.what());
    }
    s.building = previous;
    return scene;
}

void swapIn(std::unique_ptr<Scene> next) {
    State& s = state();
    if (s.active) {
        if (s.onUnloading) s.onUnloading(*s.active);
        s.active.reset();
    }
    s.active = std::move(next);
    s.active->Activate();
    if (s.onActivated) s.onActivated(*s.active);
    // Now, while the switch is hidden behind loading, and again once the first frames are drawn.
    (s.giveBack ? s.giveBack : allocatorGiveBack)();
    s.settleGiveBackAt = Time::unscaledTime() + SceneManager::kSettleSeconds;
}

void loadNow(const Entry& e) {
    // Build after the old scene is gone, so the new one's objects never see the old ones.
    State& s = state();
    if (s.active) {
        if (s.onUnloading) s.onUnloading(*s.active);
        s.active.reset();
    }
    swapIn(build(e));
}

std::shared_ptr<AsyncOperation> startAsync(const Entry* e, const std::string& what) {
    if (!e) {
        LogError("LoadSceneAsync: no scene " + what + " in the build");
        return nullptr;
    }
    State& s = state();
    s.pendingAsync = e;
    s.asyncOp = std::make_shared<AsyncOperation>();
    s.asyncScene.reset();
    s.asyncTick = 0;
    return s.asyncOp;
}

bool request(const Entry* e, const std::string& what) {
    if (!e) {
        LogError("LoadScene: no scene " + what + " in the build");
        return false;
    }
    State& s = state();
    if (s.inTick) {
        s.pendingSync = e;
    } else {
        loadNow(*e);
    }
    return true;
}

}  // namespace

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    auto& reg = state().registry;
    for (auto& e : reg)
        if (e.name == name) {
            e = {name, buildIndex, std::move(builder)};
            return;
        }
    reg.push_back({name, buildIndex, std::move(builder)});
}

bool SceneManager::Has(int buildIndex) { return find(buildIndex) != nullptr; }

bool SceneManager::LoadScene(const std::string& name) {
    return request(find(name), "\"" + name + "\"");
}
bool SceneManager::LoadScene(int buildIndex) {
    return request(find(buildIndex), std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return startAsync(find(name), "\"" + name + "\"");
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return startAsync(find(buildIndex), std::to_string(buildIndex));
}

Scene* SceneManager::Active() {
    State& s = state();
    if (!s.active) {
        // Objects made before any scene was loaded (tests, tools) go to an empty scene.
        s.active = std::make_unique<Scene>("", -1);
        s.active->Activate();
    }
    return s.active.get();
}

Scene* SceneManager::Building() { return state().building; }

void SceneManager::ProcessPending() {
    State& s = state();
    if (s.settleGiveBackAt >= 0.0 && Time::unscaledTime() >= s.settleGiveBackAt) {
        s.settleGiveBackAt = -1.0;
        (s.giveBack ? s.giveBack : allocatorGiveBack)();
    }
    if (s.pendingSync) {
        const Entry* e = s.pendingSync;
        s.pendingSync = nullptr;
        // A synchronous load wins over an async one still under way.
        s.pendingAsync = nullptr;
        s.asyncScene.reset();
        loadNow(*e);
        return;
    }
    if (!s.pendingAsync) return;
    ++s.asyncTick;
    if (s.asyncTick == kAsyncTicks / 2) s.asyncScene = build(*s.pendingAsync);
    if (s.asyncTick < kAsyncTicks) {
        s.asyncOp->progress = 0.9f * static_cast<float>(s.asyncTick) / kAsyncTicks;
        return;
    }
    auto op = s.asyncOp;
    auto scene = std::move(s.asyncScene);
    s.pendingAsync = nullptr;
    s.asyncOp.reset();
    swapIn(std::move(scene));
    op->progress = 1.0f;
    op->isDone = true;
}

void SceneManager::SetSceneHooks(std::function<void(Scene&)> activated,
                                 std::function<void(Scene&)> unloading) {
    state().onActivated = std::move(activated);
    state().onUnloading = std::move(unloading);
}

void SceneManager::SetMemoryGiveBack(std::function<void()> giveBack) {
    state().giveBack = std::move(giveBack);
}

void SceneManager::UnloadAll() {
    State& s = state();
    s.settleGiveBackAt = -1.0;
    s.pendingSync = nullptr;
    s.pendingAsync = nullptr;
    s.asyncOp.reset();
    s.asyncScene.reset();
    if (s.active) {
        if (s.onUnloading) s.onUnloading(*s.active);
        s.active.reset();
    }
}

void SceneManager::ClearRegistry() {
    UnloadAll();
    state().registry.clear();
}

bool SceneManager::InTick() { return state().inTick; }
void SceneManager::SetInTick(bool inTick) { state().inTick = inTick; }

}  // namespace engine
