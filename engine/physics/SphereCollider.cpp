/*
 * Builds the sphere's shape afresh from the current radius on each call.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ShapeDesc SphereCollider::Shape() const { return ShapeDesc::Sphere(radius); }

}  // namespace engine
