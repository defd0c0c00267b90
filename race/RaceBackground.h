#pragma once
#include "engine/core/Component.h"

// On the screen object "CanvasBG": its picture "BG" is the backdrop the race world is drawn
// over, so it hands that picture to the main camera as the camera's background.
class RaceBackground : public engine::Component {
    SKID_COMPONENT(RaceBackground)
public:
    void LateUpdate() override;
};
