#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

class UIGraphic;

// Base of the controls (buttons, toggles, sliders, scroll bars): the interactable switch and the
// press feedback. The feedback tints the target graphic (by default the graphic on the same
// object): pressedColor while the pointer holds it down, disabledColor when it cannot be used
// (interactable off, or a CanvasGroup above with interactable off); pressedScale (1: none)
// scales the object while it is held.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    SKID_COMPONENT(Selectable)
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable and not disabled by a canvas group.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    UIGraphic* targetGraphic() const;
    void SetTargetGraphic(UIGraphic* graphic) { target_ = graphic; }
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 1.0f;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void UpdateVisual();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool scaled_ = false;
    glm::vec3 restScale_{1.0f};
    Ref<UIGraphic> target_;
};

}  // namespace engine
