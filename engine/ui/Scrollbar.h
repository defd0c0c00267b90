#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A bar whose handle covers `size` (0..1) of its parent at `value` (0..1). The race's progress
// bar uses size as the fill. Dragging the handle moves the value (when interactable); a scroll
// view keeps its scroll bars in step with its position and listens to them.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
    SKID_COMPONENT(Scrollbar)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    void SetHandleRect(RectTransform* rect);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    float value_ = 0.0f;
    float size_ = 0.2f;
    glm::vec2 dragStartLocal_{0.0f};
    float dragStartValue_ = 0.0f;
    Ref<RectTransform> handle_;
};

}  // namespace engine
