#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// On a pickup's burst effect: switches the burst off when it has played.
class DiamondHide : public engine::Component {
    SKID_COMPONENT(DiamondHide)
public:
    // How long the burst plays before hide() runs.
    static constexpr float BURST_SECONDS = 0.5f;
    engine::Ref<engine::GameObject> boomAnima;

    void hide();
    void Awake() override;
    void OnEnable() override;
    void RegisterMethods(engine::Methods& methods) override;
};
