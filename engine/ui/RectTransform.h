#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas;
class CanvasGroup;
class UIGraphic;
class RectMask2D;
class LayoutGroup;
class ContentSizeFitter;

// A component that sets its own object's rectangle from the window's shape (SafeArea,
// AspectRatioFitter): the layout pass asks it before it places the object.
class RectDriver {
public:
    virtual ~RectDriver() = default;
    virtual void DriveRect() = 0;
};

// A rectangle in the parent's rectangle, in canvas units.
//
// Canvas units: x right, y up, one unit is one pixel of the 1080 x 1920 layout; a screen canvas
// has its origin at its centre (its rectangle runs from (-540, -960) to (540, 960)).
//
// The object's localPosition is the source of truth: it is where the pivot sits in the parent's
// space. anchoredPosition is derived from it: the pivot's offset from the anchor reference point
// (the point of the anchor rectangle at the pivot's fraction), so code that moves the object
// (a dragged car following the pointer) and code that sets anchoredPosition agree. When the
// parent's rectangle changes (layout, resizing), the layout pass moves the object so that its
// anchoredPosition stays what it was. Rotation and scale of the object apply to what it draws
// and to hit tests, about the pivot.
//
// The rectangle's size is parentSize * (anchorMax - anchorMin) + sizeDelta; rect() is relative
// to the pivot, in the object's own space.
class RectTransform : public Component {
    SKID_COMPONENT(RectTransform)
public:
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
        glm::vec2 max() const { return min + size; }
        glm::vec2 center() const { return min + size * 0.5f; }
        bool Contains(const glm::vec2& p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
        }
        bool operator==(const Rect& o) const { return min == o.min && size == o.size; }
    };

    // The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* object);

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    // Changing anchors keeps the rectangle where it is and its size (sizeDelta and
    // anchoredPosition change).
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    // Changing the pivot keeps the pivot's position (the rectangle moves), like editing a pivot
    // in code does in common engines.
    void SetPivot(const glm::vec2& p) { pivot_ = p; }
    void SetSizeDelta(const glm::vec2& s) { sizeDelta_ = s; }

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& p);

    // The size along one axis regardless of anchors (sizeDelta adjusted for the parent).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Convenience for layout code: anchors, pivot, size and position in one call.
    void Set(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot,
             const glm::vec2& anchoredPosition, const glm::vec2& sizeDelta);

    Rect rect() const;
    Rect RectInParent(const Rect& parentRect) const;
    // The rectangle of the parent (zero-sized at the parent's origin when it has none).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 out[4]) const;
    void GetLocalCorners(glm::vec3 out[4]) const;

    // Called by the layout pass: keeps anchoredPosition when the parent's rectangle changed (a
    // new parent is only recorded: reparenting keeps the position it was given).
    void FollowParent(const Rect& parentRect);
    void Awake() override;

    // Components of the same object that the layout, draw and raycast walks ask for (kept here so
    // the walks need no component search). Set by those components as they wake and go away.
    Canvas* canvas = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    UIGraphic* graphic = nullptr;
    RectMask2D* mask = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    RectDriver* driver = nullptr;

private:
    glm::vec2 AnchorReference(const Rect& parentRect) const;

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    Rect lastParentRect_;
    const GameObject* lastParent_ = nullptr;
    bool followed_ = false;
};

}  // namespace engine
