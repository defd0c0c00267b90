#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

// The animation phase of the tick (after LateUpdate): animators first, then tweens, then the 2D
// particle emitters. Add it once with Engine::AddSystem(std::make_shared<AnimationSystem>()).
class AnimationSystem : public EngineSystem {
public:
    // Tweens are process-wide: those on objects of an old scene drop out as the objects go.
    void PostLateUpdate(Scene& scene) override;
};

}  // namespace engine
