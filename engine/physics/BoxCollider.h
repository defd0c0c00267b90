#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths) around `center`.
class BoxCollider : public Collider {
    SKID_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f};  // full edge lengths, before the object's scale

    ShapeDesc Shape() const override;
};

}  // namespace engine
