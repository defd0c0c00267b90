#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Clips everything below this object to its rectangle (a scissor rectangle: the window-pixel
// box around it), for drawing and for the pointer. Scroll views put one on their viewport.
class RectMask2D : public Component {
    SKID_COMPONENT(RectMask2D)
public:
    void Awake() override;
    void OnDestroy() override;
    // Whether this object's own graphic is drawn.
    virtual bool showsOwnGraphic() const { return true; }

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
