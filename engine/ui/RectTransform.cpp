/*
 * Works out a rectangle from anchors, pivot and sizeDelta against the parent's rectangle, in local
 * space with the pivot at the origin. Only the local position is stored, on the object; the
 * anchored position is derived from it on each call. The parent and its rectangle are remembered
 * at each placement, so a later change of that rectangle can move the object along.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Rect RectTransform::parentRect() const {
    if (auto* p = parentRectTransform()) return p->rect();
    return {};
}

RectTransform::Rect RectTransform::RectInParent(const Rect& parentRect) const {
    const glm::vec2 size = parentRect.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, size};
}

RectTransform::Rect RectTransform::rect() const { return RectInParent(parentRect()); }

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // With a parent from -50 to 50, anchors 0 and 1 and pivot 0.25, the reference is -50 + 100 *
    // 0.25 = -25.
    const glm::vec2 anchorAtPivot = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min + parentRect.size * anchorAtPivot;
}

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3& p = gameObject()->localPosition();
    return glm::vec2(p) - AnchorReference(parentRect());
}

void RectTransform::SetAnchoredPosition(const glm::vec2& a) {
    const Rect pr = parentRect();
    const glm::vec2 xy = AnchorReference(pr) + a;
    const glm::vec3& p = gameObject()->localPosition();
    gameObject()->SetLocalPosition({xy.x, xy.y, p.z});
    // The new position belongs to this parent rectangle; without the record, FollowParent would
    // shift it again from an older one.
    lastParentRect_ = pr;
    lastParent_ = gameObject()->parent();
    followed_ = true;
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    // Keep the rectangle's size: sizeDelta absorbs the change of the anchored span.
    const Rect pr = parentRect();
    // A 40 wide rectangle anchored at 0.5..0.5 in a parent 100 wide gets sizeDelta -60 when
    // stretched to 0..1. The local position stays, so the anchored position may change.
    const glm::vec2 size = pr.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    anchorMin_ = min;
    anchorMax_ = max;
    sizeDelta_ = size - pr.size * (anchorMax_ - anchorMin_);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect pr = parentRect();
    sizeDelta_[axis] = size - pr.size[axis] * (anchorMax_[axis] - anchorMin_[axis]);
}

void RectTransform::Set(const glm::vec2& aMin, const glm::vec2& aMax, const glm::vec2& pivot,
                        const glm::vec2& anchored, const glm::vec2& sizeDelta) {
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    // Comes last, because the anchor reference is computed from the anchors and pivot set above.
    SetAnchoredPosition(anchored);
}

void RectTransform::Awake() {
    if (!followed_) FollowParent(parentRect());
}

void RectTransform::FollowParent(const Rect& parentRect) {
    const GameObject* parent = gameObject()->parent();
    // The first call and a change of parent only record, leaving the local position as it is.
    // Otherwise the anchored offset is kept: anchored at 1, with the parent growing from -50..50
    // to -100..100, local 40 (offset -10) becomes 90.
    if (followed_ && parent == lastParent_ && !(parentRect == lastParentRect_)) {
        const glm::vec3& p = gameObject()->localPosition();
        const glm::vec2 anchored = glm::vec2(p) - AnchorReference(lastParentRect_);
        const glm::vec2 xy = AnchorReference(parentRect) + anchored;
        gameObject()->SetLocalPosition({xy.x, xy.y, p.z});
    }
    lastParentRect_ = parentRect;
    lastParent_ = parent;
    followed_ = true;
}

void RectTransform::GetLocalCorners(glm::vec3 out[4]) const {
    const Rect r = rect();
    out[0] = {r.min.x, r.min.y, 0.0f};
    out[1] = {r.min.x, r.max().y, 0.0f};
    out[2] = {r.max().x, r.max().y, 0.0f};
    out[3] = {r.max().x, r.min.y, 0.0f};
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    GetLocalCorners(out);
    const glm::mat4 m = gameObject()->localToWorld();
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(out[i], 1.0f));
}

}  // namespace engine
