/*
 * Takes the driver slot of its object's rectangle from Awake to OnDestroy; DriveRect centres that
 * rectangle on the parent and sizes it to cover it.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void AspectRatioFitter::Awake() {
    rect_ = RectTransform::Of(gameObject());
    rect_->driver = this;
    DriveRect();
}

void AspectRatioFitter::OnDestroy() {
    // A driver that has taken the slot since Awake keeps it.
    if (rect_ && rect_->driver == this) rect_->driver = nullptr;
}

void AspectRatioFitter::DriveRect() {
    if (!rect_ || !enabled() || !(aspect > 0.0f)) return;
    const glm::vec2 parent = rect_->parentRect().size;
    if (parent.x <= 0.0f || parent.y <= 0.0f) return;
    // With aspect 0.5, a 1000x1000 parent gives 1000x2000: the width matches and the height
    // overflows.
    const glm::vec2 size = parent.x / parent.y > aspect ? glm::vec2(parent.x, parent.x / aspect)
                                                        : glm::vec2(parent.y * aspect, parent.y);
    if (rect_->anchorMin() == glm::vec2(0.5f) && rect_->anchorMax() == glm::vec2(0.5f) &&
        rect_->pivot() == glm::vec2(0.5f) && rect_->sizeDelta() == size &&
        rect_->anchoredPosition() == glm::vec2(0.0f))
        return;
    rect_->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
}

}  // namespace engine
