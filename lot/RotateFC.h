#pragma once
#include "engine/core/Component.h"

// Tumbles a decoration one degree a frame about its own right axis.
// The turn is per rendered frame, not per second, as the decorations always moved.
class RotateFC : public engine::Component {
    SKID_COMPONENT(RotateFC)
public:
    void Update() override;
};
