#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Trails the car at the offset it had at scene start, closing part of the gap every frame.
class FollowPlayer : public engine::Component {
    SKID_COMPONENT(FollowPlayer)
public:
    float _moveSpeed = 8.0f;
    engine::Ref<engine::GameObject> _player;
    glm::vec3 _offsetDis{0.0f};
    glm::vec3 _offsetDisOriginal{0.0f};

    void Start() override;
    void LateUpdate() override;
};
