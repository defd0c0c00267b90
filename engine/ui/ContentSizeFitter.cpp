/*
 * Links itself to its object's RectTransform on Awake, so that the layout code can find it there
 * and call Apply.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Awake() {
    rect_ = RectTransform::Of(gameObject());
    rect_->fitter = this;
}

void ContentSizeFitter::OnDestroy() {
    // Clears the link only while it still points here; a fitter that took the place later stays
    // registered.
    if (rect_ && rect_->fitter == this) rect_->fitter = nullptr;
}

void ContentSizeFitter::Apply() {
    if (!rect_ || !enabled()) return;
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    // Measured once before either axis changes, so both use the same measurement.
    const glm::vec2 preferred = LayoutGroup::PreferredSizeOf(rect_);
    if (horizontalFit == FitMode::PreferredSize) rect_->SetSizeWithCurrentAnchors(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) rect_->SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace engine
