#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;
struct UIDrawContext;

// A graphic that the UI draw walk draws and the event system hits: images and texts. The colour
// drawn is color() times the tint (buttons' press and disabled feedback) times the alpha of the
// canvas groups above. A graphic with zero alpha is not drawn but still catches the pointer
// (an invisible image makes a tap area).
class UIGraphic : public Graphic {
    SKID_COMPONENT(UIGraphic)
public:
    void Awake() override;
    void OnDestroy() override;

    RectTransform* rectTransform() const;
    const glm::vec4& tint() const { return tint_; }
    void SetTint(const glm::vec4& tint) { tint_ = tint; }
    glm::vec4 DrawColor(float groupAlpha) const;

    // Appends this graphic's quads, in its local space.
    virtual void Populate(const UIDrawContext& context) = 0;

private:
    RectTransform* rect_ = nullptr;
    glm::vec4 tint_{1.0f};
};

}  // namespace engine
