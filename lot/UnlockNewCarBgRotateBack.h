#pragma once
#include "engine/core/Component.h"

// Turns the second ray layer of the new-car popup the other way, one degree a frame.
// The turn is per rendered frame, not per second, as the decorations always moved.
class UnlockNewCarBgRotateBack : public engine::Component {
    SKID_COMPONENT(UnlockNewCarBgRotateBack)
public:
    void Update() override;
};
