#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Keeps the crash volume one frame behind the car's companion, 20 units under the road and 50
// towards -x and +z, where the course runs: a car that drops off the road falls into it.
class PlayerCrashCollider : public engine::Component {
    SKID_COMPONENT(PlayerCrashCollider)
public:
    engine::Ref<engine::GameObject> playerSoul;
    glm::vec3 _crashPos{-6.0f, -20.0f, -20.0f};

    void Follow();
    void Start() override;
    void LateUpdate() override { Follow(); }
};
