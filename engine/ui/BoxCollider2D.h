#pragma once
#include "engine/ui/Collider2D.h"

namespace engine {

// A rectangle moved by `offset` from the centre of the object's rectangle: the size of the
// object's RectTransform rectangle, or a size set with SetSize. Rotation and scale apply.
class BoxCollider2D : public Collider2D {
    SKID_COMPONENT(BoxCollider2D)
public:
    glm::vec2 size() const;
    void SetSize(const glm::vec2& size) {
        size_ = size;
        sizeSet_ = true;
    }
    bool WorldPolygon(glm::vec2 out[4]) const override;

private:
    glm::vec2 size_{0.0f};
    bool sizeSet_ = false;
};

}  // namespace engine
