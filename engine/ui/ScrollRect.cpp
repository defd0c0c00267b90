/*
 * Moves a content rectangle inside a viewport by writing its anchored position, from three
 * sources: a drag, per-frame coasting or spring-back, and a requested normalized position. All of
 * them measure both rectangles in viewport space through UpdateBounds, and drag and per-frame
 * motion take their edge correction from CalculateOffset. A drag records its start, then OnDrag
 * places the content while LateUpdate samples its velocity; once the drag ends, LateUpdate spends
 * that velocity. Scroll bars and listeners are updated last, from the position actually reached.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

// How far content pulled `overStretching` past the edge moves under a rubber band.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result grows ever more slowly and stays below viewSize: in a view of 1000, a pull of 100
    // moves the content about 52.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that takes about `smoothTime` seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // The result has just been set to the target, so this leaves zero velocity. dt must not be
        // zero here; LateUpdate returns before that can happen.
        velocity = (result - target) / dt;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    vBar_ = bar;
    if (bar) bar->onValueChanged.AddListener([this](float v) { SetNormalizedAxis(v, 1); });
}

// Returns false, leaving both outputs untouched, when the viewport or the content is absent.
bool ScrollRect::UpdateBounds(Bounds& view, Bounds& contentBounds) const {
    RectTransform* vp = viewport();
    RectTransform* c = content_.get();
    if (!vp || !c) return false;
    const RectTransform::Rect vr = vp->rect();
    view = {vr.min, vr.max()};
    // The content's rectangle in the viewport's space.
    const glm::mat4 m = vp->gameObject()->worldToLocal() * c->gameObject()->localToWorld();
    glm::vec3 corners[4];
    c->GetLocalCorners(corners);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // Taking the extremes of all four corners gives an axis-aligned box even when the content is
    // rotated.
    for (auto& corner : corners) {
        const glm::vec2 p(m * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    const glm::vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // A 600-high content in a 1000-high view has an excess of 400. With pivot y at 1 all of it
        // goes below, so the content rests against the top edge.
        const float excess = view.size()[axis] - (hi[axis] - lo[axis]);
        if (excess > 0.0f) {
            lo[axis] -= excess * pivot[axis];
            hi[axis] += excess * (1.0f - pivot[axis]);
        }
    }
    contentBounds = {lo, hi};
    return true;
}

// The correction that, added to a move by `delta`, closes any gap between content and view edges.
// With the view at 0..100 and content at 0..300, a delta of -250 puts the top at 50, so the offset
// is +50. Because UpdateBounds pads small content to the view's size, an axis has at most one gap
// to close.
glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view, cb;
    if (!UpdateBounds(view, cb)) return offset;
    const glm::vec2 min = cb.min + delta, max = cb.max + delta;
    if (horizontal) {
        if (min.x > view.min.x)
            offset.x = view.min.x - min.x;
        else if (max.x < view.max.x)
            offset.x = view.max.x - max.x;
    }
    if (vertical) {
        if (max.y < view.max.y)
            offset.y = view.max.y - max.y;
        else if (min.y > view.min.y)
            offset.y = view.min.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    const glm::vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

// A press stops coasting at once, even if no drag follows; content beyond an elastic edge still
// springs back in LateUpdate.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content_.get();
    if (!c || !isActiveAndEnabled()) return;
    // From the press, not from where the drag threshold was passed: the content stays under the
    // finger for the whole gesture.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.pressPosition,
                                                             pointerStartLocal_);
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content_.get();
    if (!dragging_ || !c) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position, local))
        return;
    // Computed from the recorded start rather than the previous event, so neither rounding nor
    // edge resistance builds up over the drag.
    glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const glm::vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    // The position is already pulled back fully to the edge; this gives back the resisted part. An
    // offset of -100 in a view of 1000 leaves the content about 52 past the edge.
    if (movementType == MovementType::Elastic) {
        Bounds view, cb;
        UpdateBounds(view, cb);
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f)
                position[axis] -= rubberDelta(offset[axis], view.size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, for LateUpdate to coast on.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    // Unscaled time keeps scrolling alive while game time is slowed or paused.
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes over from inertia past an edge and starts with the coasting speed,
            // so the motion has no jolt. It runs even with inertia off.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] = smoothDamp(position[axis], position[axis] + offset[axis], speed,
                                            elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second however it is divided. Speeds below
                // 1 become zero, so coasting ends.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checked against the new position before it is written, so the content is never
            // placed past the edge.
            const glm::vec2 clampOffset = CalculateOffset(position - c->anchoredPosition());
            position += clampOffset;
        }
        SetContentAnchoredPosition(position);
    }
    const glm::vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && havePrev_) {
        const glm::vec2 newVelocity = (now - prevPosition_) / dt;
        // Blending smooths uneven pointer movement: a 0.02 s frame takes 20% of the new speed, and
        // frames of 0.1 s or longer take all of it.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    if (!horizontal) velocity_.x = 0.0f;
    if (!vertical) velocity_.y = 0.0f;
    // Recorded on frames without a drag too, so the first sample of a drag spans one frame's
    // movement.
    prevPosition_ = now;
    havePrev_ = true;
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    Bounds view, cb;
    if (!UpdateBounds(view, cb)) return;
    const glm::vec2 n = normalizedPosition();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = axis == 0 ? hBar_.get() : vBar_.get();
        if (!bar) continue;
        const float contentSize = cb.size()[axis];
        // The handle covers the visible share: a view of 500 over content of 2000 gives 0.25.
        bar->SetSize(contentSize > 0.0f ? std::clamp(view.size()[axis] / contentSize, 0.0f, 1.0f)
                                        : 1.0f);
        // The bar is following the content here; notifying would send the value back through its
        // listener into SetNormalizedAxis.
        bar->SetValueWithoutNotify(n[axis]);
    }
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds view, cb;
    glm::vec2 n(0.0f);
    if (!UpdateBounds(view, cb)) return n;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = cb.size()[axis] - view.size()[axis];
        // Nothing is hidden, so there is no fraction to divide out; the answer is 1 if the content
        // starts below or left of the view, otherwise 0.
        if (hidden <= 0.0f)
            n[axis] = view.min[axis] > cb.min[axis] + 0.001f ? 1.0f : 0.0f;
        else
            n[axis] = (view.min[axis] - cb.min[axis]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    // The content's size may still be waiting for this tick's layout.
    UILayout::RebuildAround(gameObject());
    Bounds view, cb;
    if (!UpdateBounds(view, cb)) return;
    const float hidden = cb.size()[axis] - view.size()[axis];
    // The inverse of normalizedPosition: with the view starting at 0 and 1500 hidden, a value of
    // 0.2 puts the content's lower edge at -300.
    const float wantedMin = view.min[axis] - value * hidden;
    const float delta = wantedMin - cb.min[axis];
    if (std::fabs(delta) < 0.001f) return;
    // The content's parent is normally the viewport: a move in viewport space is a move of the
    // anchored position (scaled by the content's parent scale otherwise).
    glm::vec2 anchored = c->anchoredPosition();
    const glm::mat4 m = c->gameObject()->parent() ? viewport()->gameObject()->worldToLocal() *
                                                        c->gameObject()->parent()->localToWorld()
                                                  : glm::mat4(1.0f);
    // The length of the matrix column is the viewport distance covered by one parent unit: at a
    // scale of 0.5, a delta of 100 needs 200 anchored units.
    const float scale = glm::length(glm::vec3(m[axis]));
    anchored[axis] += scale > 0.0f ? delta / scale : delta;
    // Written directly rather than through SetContentAnchoredPosition, so it also moves an axis
    // that is disabled for dragging.
    c->SetAnchoredPosition(anchored);
    UpdateScrollbars();
}

}  // namespace engine
