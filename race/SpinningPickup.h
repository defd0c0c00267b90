#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A pickup on the road: it spins by rotateSpeed degrees a frame about its own vertical axis; its
// two burst effects (siblings "boom" and "boomTimer" in the pickup's holder) show when the car
// takes it. Coins and diamonds differ only in what the car's trigger counts (their tags), so they
// share this one behaviour under their two names.
class SpinningPickup : public engine::Component {
public:
    float rotateSpeed = 1.0f;
    engine::Ref<engine::GameObject> boom;
    engine::Ref<engine::GameObject> boomTimer;

    void Awake() override;
    void Update() override;
};

// A coin (tag "ObsGold").
class ObsGold : public SpinningPickup {
    SKID_COMPONENT(ObsGold)
};

// A diamond (tag "ObsDiamond").
class ObsDiamond : public SpinningPickup {
    SKID_COMPONENT(ObsDiamond)
};
