#pragma once
#include "engine/core/Component.h"

// Turns the new-car popup's light rays one degree a frame one way about the depth axis.
// The turn is per rendered frame, not per second, as the decorations always moved.
class UnlockNewCarBgRotate : public engine::Component {
    SKID_COMPONENT(UnlockNewCarBgRotate)
public:
    void Update() override;
};
