/*
 * Turns a value and a size, both kept within 0 to 1, into the handle's anchors within its parent,
 * and turns a drag of the handle back into a value. Changes from either side pass through
 * UpdateVisuals, so the handle follows the stored state. A drag works from the value and pointer
 * position recorded when it began.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
int axisOf(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::LeftToRight || d == Scrollbar::Direction::RightToLeft ? 0 : 1;
}
bool reversedOf(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::TopToBottom;
}
}  // namespace

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handle_.get();
    if (!h) return;
    const int axis = axisOf(direction);
    // The value runs over the space the handle leaves free. With size 0.2, value 0.5 covers 0.4 to
    // 0.6 and value 1 covers 0.8 to 1, so the handle stays inside its parent.
    float start = value_ * (1.0f - size_);
    if (reversedOf(direction)) start = 1.0f - size_ - start;
    glm::vec2 aMin(0.0f), aMax(1.0f);
    aMin[axis] = start;
    aMax[axis] = start + size_;
    h->SetAnchors(aMin, aMax);
    // No extra size and no shift, so the handle fills exactly the span between its anchors.
    h->SetSizeDelta({0.0f, 0.0f});
    h->SetAnchoredPosition({0.0f, 0.0f});
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    dragStartValue_ = value_;
    RectTransform* area =
        handle_ ? handle_->parentRectTransform() : RectTransform::Of(gameObject());
    if (!area) area = RectTransform::Of(gameObject());
    RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.pressPosition,
                                                             dragStartLocal_);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    RectTransform* area = handle_ ? handle_->parentRectTransform() : nullptr;
    if (!area) area = RectTransform::Of(gameObject());
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
    const int axis = axisOf(direction);
    const float travel = area->rect().size[axis] * (1.0f - size_);
    // A handle that fills its parent has nowhere to go, and the division below would fail.
    if (travel <= 0.0f) return;
    // With 500 units of area and size 0.2, travel is 400, so a drag of 100 changes the value by
    // 0.25.
    float delta = (local[axis] - dragStartLocal_[axis]) / travel;
    if (reversedOf(direction)) delta = -delta;
    SetValue(dragStartValue_ + delta);
}

}  // namespace engine
