#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

// Progress of an asynchronous scene load: 0 to 0.9 while the scene is built over several ticks,
// 1 and isDone once it has replaced the old scene.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
};

// The build's scene list: scenes registered by name and build number, each made by a builder that
// lays out its objects. Loading a scene destroys every object of the old one; singletons, the event
// bus and stored state live on.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, int buildIndex, Builder builder);
    static bool Has(int buildIndex);

    // Replaces the active scene at the end of the current tick (at once when no tick runs).
    // False, with a log line, for a scene that is not registered.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    // Builds the scene over several ticks; null for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene* Active();
    // The scene whose builder runs right now (new roots go there), or null.
    static Scene* Building();

    // Frame loop: advances loads; swaps scenes. Called once per tick after destruction.
    static void ProcessPending();
    // Notified when a scene has become active and just before one is destroyed.
    static void SetSceneHooks(std::function<void(Scene&)> activated,
                              std::function<void(Scene&)> unloading);
    // What hands the allocator's free pages back to the system: after each swap, and once more a
    // second later, when the new scene has drawn its first frames (their pictures decoded, the
    // driver's shaders made) and let go of what that took. Tests watch it; null restores the
    // allocator's own.
    static void SetMemoryGiveBack(std::function<void()> giveBack);
    static constexpr double kSettleSeconds = 1.0;
    // Destroys the active scene and forgets pending loads (shutdown and tests). Keeps the registry.
    static void UnloadAll();
    // Forgets the registry too (tests).
    static void ClearRegistry();
    static bool InTick();
    static void SetInTick(bool inTick);
};

}  // namespace engine
