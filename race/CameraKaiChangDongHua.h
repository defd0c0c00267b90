#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// On the opening camera shot: switches it off when the opening move ends, so the follow camera
// takes over with the brain's blend. The scene sets the shot's length.
class CameraKaiChangDongHua : public engine::Component {
    SKID_COMPONENT(CameraKaiChangDongHua)
public:
    engine::Ref<engine::GameObject> target;
    bool lookAt = true;
    // Seconds of the opening move; the end event calls CloseCameraKaiChangDongHua.
    float openingSeconds = 1.6f;

    void CloseCameraKaiChangDongHua();
    void Start() override;
    void RegisterMethods(engine::Methods& methods) override;
};
