#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

// Runs each scene's physics in the frame loop's fixed step (after FixedUpdate; skipped while the
// time scale is 0, which freezes physics).
class PhysicsSystem : public EngineSystem {
public:
    // Adds the system to the frame loop unless it is there already. The first collider of a
    // scene calls it, so physics runs wherever colliders exist.
    static void Install();
    void FixedStep(Scene& scene, float dt) override;
};

}  // namespace engine
