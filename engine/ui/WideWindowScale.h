#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Draws its object larger on a window much wider than the portrait layout (a desktop's landscape
// window), where the layout, fitted to the window's height, leaves counters and words small and
// the sides stand empty: by Factor(), about the object's pivot (put the pivot on the edge it is
// anchored to, so it grows away from it). On a window of the layout's shape or taller it is 1.
class WideWindowScale : public Component, public RectDriver {
    SKID_COMPONENT(WideWindowScale)
public:
    float most = 1.6f;  // the largest factor, on the widest windows

    // 1 up to a square window, then growing with the width, up to `most` (about 1.6 at 16:9).
    static float Factor(int windowWidth, int windowHeight, float most);

    void Awake() override;
    void OnDestroy() override;
    void DriveRect() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
