/*
 * Tracks whether a control is pressed and usable, and shows it through the graphic's tint and the
 * object's scale. The event handlers change the state and call UpdateVisual, which LateUpdate
 * repeats so that a change in a canvas group above also shows.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // Dropping the press lets UpdateVisual restore the scale even if the pointer is still down.
    if (!value) pressed_ = false;
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

UIGraphic* Selectable::targetGraphic() const {
    if (UIGraphic* g = target_.get()) return g;
    return gameObject()->GetComponent<UIGraphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateVisual();
}

void Selectable::OnDisable() {
    pressed_ = false;
    UpdateVisual();
}

void Selectable::LateUpdate() { UpdateVisual(); }

void Selectable::UpdateVisual() {
    if (UIGraphic* g = targetGraphic()) {
        // While inactive, only the control's own switch decides the tint; canvas groups are not
        // consulted.
        const bool usable = isActiveAndEnabled() ? IsInteractable() : interactable_;
        g->SetTint(!usable ? disabledColor : pressed_ ? pressedColor : normalColor);
    }
    const bool wantScaled = pressed_ && pressedScale != 1.0f;
    // scaled_ makes this happen once per press; otherwise repeated updates would shrink an already
    // scaled object and lose the rest scale.
    if (wantScaled && !scaled_) {
        restScale_ = gameObject()->localScale();
        gameObject()->SetLocalScale(restScale_ * pressedScale);
        scaled_ = true;
    } else if (!wantScaled && scaled_) {
        gameObject()->SetLocalScale(restScale_);
        scaled_ = false;
    }
}

}  // namespace engine
