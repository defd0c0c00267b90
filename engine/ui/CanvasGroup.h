#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Fades, disables or makes click-through a whole subtree: alpha multiplies into every graphic
// below; interactable false disables every button, toggle, slider and scroll bar below;
// blocksRaycasts false lets the pointer pass through every graphic below.
class CanvasGroup : public Component {
    SKID_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Awake() override;
    void OnDestroy() override;

    // Whether every group at or above `object` lets its subtree be used / hit.
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
