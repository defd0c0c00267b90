/*
 * Ties a game object to a CharacterMotion that exists from JoinWorld to LeaveWorld. Move and
 * SyncWorld both go through Apply first, which hands over changed fields and the object's pose;
 * Move then copies the resulting position back to the object.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

ShapeDesc CharacterController::Shape() const { return ShapeDesc::Capsule(radius, height); }

CharacterMotion::Shape CharacterController::ScaledShape() const {
    // Absolute values keep a mirrored object from producing negative sizes.
    const glm::vec3 scale = glm::abs(WorldPose(*gameObject()).scale);
    CharacterMotion::Shape shape;
    shape.center = center * scale;
    // The capsule stays round, so the wider horizontal scale wins: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5.
    shape.radius = radius * std::max(scale.x, scale.z);
    shape.height = height * scale.y;
    return shape;
}

void CharacterController::Apply() {
    const Pose pose = WorldPose(*gameObject());
    const CharacterMotion::Shape shape = ScaledShape();
    const CharacterMotion::Shape& current = motion_->shape();
    if (shape.center != current.center || shape.radius != current.radius ||
        shape.height != current.height)
        motion_->SetShape(shape);
    if (motion_->layer() != gameObject()->layer()) motion_->SetLayer(gameObject()->layer());
    if (motion_->detectCollisions() != detectCollisions)
        motion_->SetDetectCollisions(detectCollisions);
    // Rotation goes before position because SetPosition probes the ground, and the capsule centre
    // it probes from depends on the rotation.
    if (pose.rotation != motion_->rotation()) motion_->SetRotation(pose.rotation);
    // Someone else moved the object (a revive, a teleport): start from there.
    if (pose.position != motion_->position()) motion_->SetPosition(pose.position);
}

unsigned CharacterController::Move(const glm::vec3& displacement) {
    if (!motion_ || !isActiveAndEnabled()) return CharacterMotion::None;
    Apply();
    const unsigned touched = motion_->Move(displacement);
    // Without this write the next Apply would see a difference and put the motion back at the old
    // place.
    gameObject()->SetPosition(motion_->position());
    return touched;
}

bool CharacterController::isGrounded() const { return motion_ && motion_->isGrounded(); }

void CharacterController::JoinWorld(PhysicsWorld& world) {
    motion_ =
        std::make_unique<CharacterMotion>(world, WorldPose(*gameObject()).position, ScaledShape(),
                                          gameObject()->layer(), static_cast<PhysicsBody*>(this));
    // The constructor takes no rotation and starts with detection on, so both are set afterwards.
    motion_->SetRotation(WorldPose(*gameObject()).rotation);
    motion_->SetDetectCollisions(detectCollisions);
}

void CharacterController::SyncWorld(PhysicsWorld& world) {
    if (motion_) Apply();
}

void CharacterController::LeaveWorld(PhysicsWorld& world) { motion_.reset(); }

}  // namespace engine
