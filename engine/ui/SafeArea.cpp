/*
 * Turns window insets into offsets on the object's own RectTransform, rewriting it only when the
 * insets or canvas scale change.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Awake() {
    rect_ = RectTransform::Of(gameObject());
    rect_->driver = this;
    DriveRect();
}

void SafeArea::OnDestroy() {
    // Another driver may have taken the slot since Awake; only our own registration is cleared.
    if (rect_ && rect_->driver == this) rect_->driver = nullptr;
}

void SafeArea::DriveRect() {
    if (!rect_ || !enabled()) return;
    const Screen::Insets& in = Screen::safeArea();
    const float scale = Canvas::ScaleFactor();
    if (in == applied_ && scale == appliedScale_) return;
    applied_ = in;
    appliedScale_ = scale;
    // Window pixels to canvas units; the rectangle stretches over the parent less the insets.
    const float top = in.top / scale, right = in.right / scale;
    const float bottom = in.bottom / scale, left = in.left / scale;
    // With top 100, bottom 40 and no side insets, the height shrinks by 140 and the centre drops
    // by 30.
    rect_->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
               {(left - right) * 0.5f, (bottom - top) * 0.5f}, {-(left + right), -(top + bottom)});
}

}  // namespace engine
