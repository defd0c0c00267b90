#pragma once
#include "engine/core/Component.h"

// Turns a decoration 1/speed degrees a frame about its own up axis (a larger speed turns
// slower). Per rendered frame, not per second.
class Rotate : public engine::Component {
    SKID_COMPONENT(Rotate)
public:
    float speed = 50.0f;
    void Update() override;
};
