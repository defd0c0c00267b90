#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A companion that keeps to the car's position; the crash volume trails it.
class PlayerSoul : public engine::Component {
    SKID_COMPONENT(PlayerSoul)
public:
    engine::Ref<engine::GameObject> player;
    void Update() override;
};
