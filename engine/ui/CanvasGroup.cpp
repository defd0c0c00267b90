/*
 * Links the group to its object's RectTransform and answers, by walking up the parents, whether an
 * object may be used or hit. A single refusing group is enough, and no group below it can lift the
 * refusal.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
    rect_ = RectTransform::Of(gameObject());
    rect_->canvasGroup = this;
}

void CanvasGroup::OnDestroy() {
    if (rect_ && rect_->canvasGroup == this) rect_->canvasGroup = nullptr;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    // The walk starts at the object itself; disabled groups are ignored, and a null object is
    // allowed.
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

}  // namespace engine
