#pragma once

namespace engine {

class Scene;
struct FrameDrawData;

// A part of the engine that runs at fixed places of the tick (physics, UI input, animation,
// rendering). Systems keep their per-scene data as Scene extensions.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnSceneActivated(Scene& scene) {}
    virtual void OnSceneUnloading(Scene& scene) {}
    virtual void EarlyUpdate(Scene& scene) {}          // input and UI events
    virtual void FixedStep(Scene& scene, float dt) {}  // after FixedUpdate (physics)
    virtual void PostLateUpdate(Scene& scene) {}       // animators, tweens, particles, layout
    virtual void Draw(Scene& scene, FrameDrawData& frame) {}  // in the order systems were added
};

}  // namespace engine
