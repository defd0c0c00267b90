/*
 * Gives physics half the edge lengths: size 2 becomes 1.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ShapeDesc BoxCollider::Shape() const { return ShapeDesc::Box(size * 0.5f); }

}  // namespace engine
