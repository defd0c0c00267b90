/*
 * Ties a graphic to its RectTransform for as long as it lives, and mixes its final colour.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIGraphic::Awake() {
    rect_ = RectTransform::Of(gameObject());
    // The first graphic to wake keeps the slot, so OnDestroy clears it only for its holder.
    if (!rect_->graphic) rect_->graphic = this;
}

void UIGraphic::OnDestroy() {
    if (rect_ && rect_->graphic == this) rect_->graphic = nullptr;
}

RectTransform* UIGraphic::rectTransform() const {
    return rect_ ? rect_ : RectTransform::Of(gameObject());
}

glm::vec4 UIGraphic::DrawColor(float groupAlpha) const {
    glm::vec4 c = color_ * tint_;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
