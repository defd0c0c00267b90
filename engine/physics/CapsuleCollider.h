#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the object's Y axis: `height` in all, caps of `radius`.
class CapsuleCollider : public Collider {
    SKID_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;  // total, both caps included; along the object's Y axis

    ShapeDesc Shape() const override;
};

}  // namespace engine
