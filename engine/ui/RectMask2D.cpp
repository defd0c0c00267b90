/*
 * Registers the mask on its object's RectTransform when waking, and on destruction withdraws only
 * its own registration.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Awake() {
    rect_ = RectTransform::Of(gameObject());
    rect_->mask = this;
}

void RectMask2D::OnDestroy() {
    if (rect_ && rect_->mask == this) rect_->mask = nullptr;
}

}  // namespace engine
