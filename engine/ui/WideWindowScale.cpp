/*
 * Scales an object with the window's aspect ratio: Awake registers it as its rectangle's driver
 * and applies the first scale, DriveRect recomputes it from the current window size.
 */
#include "engine/ui/WideWindowScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"

namespace engine {

float WideWindowScale::Factor(int windowWidth, int windowHeight, float most) {
    if (windowWidth <= 0 || windowHeight <= 0) return 1.0f;
    const float aspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    // A 2:1 window gives 1.75, cut to 1.6 by the default limit; the inner max keeps clamp's bounds
    // ordered when `most` is below 1.
    return std::clamp(1.0f + 0.75f * (aspect - 1.0f), 1.0f, std::max(1.0f, most));
}

void WideWindowScale::Awake() {
    rect_ = RectTransform::Of(gameObject());
    rect_->driver = this;
    DriveRect();
}

void WideWindowScale::OnDestroy() {
    // Leaves the rectangle alone if another driver has replaced this one.
    if (rect_ && rect_->driver == this) rect_->driver = nullptr;
}

void WideWindowScale::DriveRect() {
    if (!rect_ || !enabled()) return;
    const float k = Factor(Screen::width(), Screen::height(), most);
    const glm::vec3& s = gameObject()->localScale();
    if (s.x != k || s.y != k) gameObject()->SetLocalScale({k, k, s.z});
}

}  // namespace engine
