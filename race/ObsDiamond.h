#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A diamond pickup: it spins by rotateSpeed degrees a frame about its own vertical axis; its two
// burst effects (siblings "boom" and "boomTimer" in the pickup's holder) show when the car takes
// it.
class ObsDiamond : public engine::Component {
    SKID_COMPONENT(ObsDiamond)
public:
    float rotateSpeed = 1.0f;
    engine::Ref<engine::GameObject> boom;
    engine::Ref<engine::GameObject> boomTimer;

    void Awake() override;
    void Update() override;
};
