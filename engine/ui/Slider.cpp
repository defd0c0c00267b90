/*
 * Keeps a value within its limits, draws it by anchoring a fill and a handle, and sets it from the
 * pointer. A press or drag is converted to a fraction of the track and then to a value, and the
 * visuals are derived again from the stored value. The pointer's absolute position counts, so a
 * press on the track jumps there.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Limits given in reverse work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // Redrawn even when the value is unchanged, since the limits or the direction are public
        // and may have changed; listeners are not told.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* f = fill_.get()) {
        glm::vec2 aMin(0.0f), aMax(1.0f);
        if (reversed)
            aMin[axis] = 1.0f - n;
        else
            aMax[axis] = n;
        f->SetAnchors(aMin, aMax);
        f->SetSizeDelta({0.0f, 0.0f});
        f->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (RectTransform* h = handle_.get()) {
        glm::vec2 aMin(0.0f), aMax(1.0f);
        // Both anchors meet at one point on the axis, so the handle is centred on the value
        // according to its pivot and does not stretch.
        aMin[axis] = aMax[axis] = reversed ? 1.0f - n : n;
        // Read before the anchors change, because the rectangle's size depends on them; with the
        // anchors together, the size delta below is the size itself.
        const glm::vec2 size = h->rect().size;
        h->SetAnchors(aMin, aMax);
        // Keep the handle's own size along the axis; span the other axis.
        glm::vec2 sd = h->sizeDelta();
        sd[axis] = size[axis];
        sd[1 - axis] = 0.0f;
        h->SetSizeDelta(sd);
        h->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void Slider::SetFromPointer(const glm::vec2& screenPoint) {
    RectTransform* area = nullptr;
    if (RectTransform* f = fill_.get()) area = f->parentRectTransform();
    // Without a fill, or a parent for it, the slider's own rectangle serves as the track.
    if (!area) area = RectTransform::Of(gameObject());
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screenPoint, local)) return;
    const RectTransform::Rect r = area->rect();
    const int axis =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (r.size[axis] <= 0.0f) return;
    // Measured from the track's low edge, as local points are relative to the pivot: on a 200 wide
    // track starting at -100, local 50 gives 0.75. Pointers beyond the ends give 0 or 1.
    float n = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base records the press for the tint and scale, which this override would otherwise
    // suppress.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
