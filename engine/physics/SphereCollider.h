#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`; the object's largest scale stretches it.
class SphereCollider : public Collider {
    SKID_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    ShapeDesc Shape() const override;
};

}  // namespace engine
