#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The small "rescued" icon: flies from the person's screen point to the HUD's people counter,
// closing part of the remaining gap every frame, and is destroyed on arrival.
class SavingPeopleFly : public engine::Component {
    SKID_COMPONENT(SavingPeopleFly)
public:
    static constexpr const char* TARGET_PATH = "Canvas/RealtimeData/ImgPeople";
    engine::Ref<engine::GameObject> _finishing;
    float _speed = 2.0f;
    float _flyingPercent = 0.0f;

    void Start() override;
    void Update() override;
};
