/*
 * Passes radius and total height on without applying object scale.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

ShapeDesc CapsuleCollider::Shape() const { return ShapeDesc::Capsule(radius, height); }

}  // namespace engine
