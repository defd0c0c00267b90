#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Scrollbar;

// A scroll view: `content` moves inside `viewport` (this object when not set; put a RectMask2D
// on it to clip) along the enabled axes when dragged, coasts with inertia after a release
// (velocity decays by decelerationRate per second), and keeps content within the viewport:
// Elastic lets it be pulled past the edge against a rubber band and springs back within about
// `elasticity` seconds, Clamped stops it at the edges, Unrestricted does neither.
//
// normalizedPosition: 0 shows the left / bottom end of the content, 1 the right / top end.
// Buttons inside a scroll view still get taps; a drag that goes past the event system's
// threshold scrolls instead and cancels the tap.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    SKID_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    void SetVerticalScrollbar(Scrollbar* bar);

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<glm::vec2> onValueChanged;

    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    glm::vec2 normalizedPosition() const;
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 size() const { return max - min; }
    };
    bool UpdateBounds(Bounds& view, Bounds& content) const;
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedAxis(float value, int axis);
    void UpdateScrollbars();

    Ref<RectTransform> content_, viewport_;
    Ref<Scrollbar> hBar_, vBar_;
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 pointerStartLocal_{0.0f};
    glm::vec2 contentStartPosition_{0.0f};
    glm::vec2 prevPosition_{0.0f};
    bool havePrev_ = false;
    glm::vec2 lastNormalized_{-1.0f};
};

}  // namespace engine
