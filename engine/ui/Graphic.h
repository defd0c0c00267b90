#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

// Base of everything the UI draws (images, texts). Animation clips fade and tint it through
// color(), and swap the picture of those that have one through SetSprite().
class Graphic : public Component {
    SKID_COMPONENT(Graphic)
public:
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // Images take a new picture; other graphics ignore it.
    virtual void SetSprite(SpritePtr sprite) {}
    virtual SpritePtr sprite() const { return nullptr; }
    // Whether a pointer press on this graphic's rectangle hits it.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

protected:
    glm::vec4 color_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace engine
