#pragma once
#include "engine/core/Component.h"

// Turns a car's display model half a degree a frame about its own vertical axis.
// The turn is per rendered frame, not per second, as the decorations always moved.
class CarRotate : public engine::Component {
    SKID_COMPONENT(CarRotate)
public:
    void Update() override;
};
