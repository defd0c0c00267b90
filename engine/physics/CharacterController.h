#pragma once
#include <memory>

#include "engine/physics/CharacterMotion.h"
#include "engine/physics/Collider.h"

namespace engine {

// Moves its object as an upright capsule that rests on and slides along solid colliders (see
// CharacterMotion). Move goes by exactly the displacement given: the caller adds gravity, e.g.
//   fall = controller->isGrounded() ? 0 : fall + 9.81f * dt;
//   controller->Move((velocity + glm::vec3(0, -fall, 0)) * dt);
// `center` is the capsule's centre in the object's own space; `radius` and `height` (total)
// are scaled by the object's scale. With `detectCollisions` off, other colliders and queries no
// longer see the capsule (no trigger contacts, no ray hits), but the object still stands on the
// road and slides along walls. Field changes apply at the next Move or fixed step.
class CharacterController : public Collider {
    SKID_COMPONENT(CharacterController)
public:
    float radius = 0.5f;
    float height = 2.0f;
    bool detectCollisions = true;

    ShapeDesc Shape() const override;

    // Moves the object by `displacement` in world units; returns CharacterMotion::Collision bits
    // of what it touched. Does nothing while the controller is disabled or its object inactive.
    unsigned Move(const glm::vec3& displacement);
    // Whether the capsule stood on the ground after the last move.
    bool isGrounded() const;

protected:
    void JoinWorld(PhysicsWorld& world) override;
    void SyncWorld(PhysicsWorld& world) override;
    void LeaveWorld(PhysicsWorld& world) override;

private:
    CharacterMotion::Shape ScaledShape() const;
    // Fields, layer and the object's current pose into the motion.
    void Apply();

    std::unique_ptr<CharacterMotion> motion_;
};

}  // namespace engine
