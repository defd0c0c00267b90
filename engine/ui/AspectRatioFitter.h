#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps its object's rectangle at one shape (width / height = aspect) just large enough to cover
// its parent, centred on it: a full-screen picture (the splash) fills a window of any shape,
// cropped at the sides of a tall one or above and below a wide one, never stretched. The layout
// pass applies it before it places the object's children.
class AspectRatioFitter : public Component, public RectDriver {
    SKID_COMPONENT(AspectRatioFitter)
public:
    float aspect = 1080.0f / 1920.0f;

    void Awake() override;
    void OnDestroy() override;
    void DriveRect() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
