/*
 * Moves an upright capsule by sweeping it through the world and sliding along what it hits.
 * Position, rotation and shape together give the capsule centre, from which sweeps start and where
 * the world collider is placed. Changes to position or shape therefore end by syncing the collider
 * and probing the ground again.
 */
#include "engine/physics/CharacterMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Limits the sweeps per move; in a tight corner, distance left after the fourth is dropped.
constexpr int kMaxSlides = 4;
constexpr float kMinMove = 1e-5f;
constexpr float kGroundNormalY = 0.5f;  // cos 60 degrees

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

CharacterMotion::Shape Sanitised(CharacterMotion::Shape shape) {
    shape.radius = std::max(std::abs(shape.radius), 1e-3f);
    // A capsule cannot be shorter than its two caps: radius 0.5 with height 0.6 gets height 1.0.
    shape.height = std::max(std::abs(shape.height), 2.0f * shape.radius);
    return shape;
}

}  // namespace

CharacterMotion::CharacterMotion(PhysicsWorld& world, const glm::vec3& position, const Shape& shape,
                                 int layer, void* user)
    : world_(world), position_(position), shape_(Sanitised(shape)), layer_(layer) {
    ColliderDesc desc;
    desc.shape = ShapeDesc::Capsule(shape_.radius, shape_.height);
    desc.pose.position = capsuleCenter();
    desc.layer = layer;
    desc.moving = true;
    desc.user = user;
    collider_ = world_.Add(desc);
    // Makes isGrounded valid before the first Move.
    ProbeGround();
}

CharacterMotion::~CharacterMotion() { world_.Remove(collider_); }

uint32_t CharacterMotion::SolidMask() const { return world_.CollisionMask(layer_); }

unsigned CharacterMotion::Move(const glm::vec3& displacement) {
    unsigned touched = None;
    // Rejected before anything changes, since a NaN added to the position would stay there.
    if (!Finite(displacement)) return touched;
    glm::vec3 remaining = displacement;
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const float length = glm::length(remaining);
        // Also guards the division below against zero length.
        if (length < kMinMove) break;
        const glm::vec3 direction = remaining / length;
        auto hit = world_.SweepCapsule(capsuleCenter(), shape_.radius, shape_.height, remaining,
                                       SolidMask(), QueryTriggers::Ignore, collider_);
        if (!hit) {
            position_ += remaining;
            break;
        }
        // Stop a skin short of the surface, then slide the rest of the way along it.
        const float advance = std::max(0.0f, hit->distance - kSkinWidth);
        // The advance is never negative: a surface 0.005 away, inside the 0.01 skin, stops the
        // capsule without pushing it back.
        position_ += direction * advance;
        if (hit->normal.y > kGroundNormalY)
            touched |= Below;
        else if (hit->normal.y < -kGroundNormalY)
            touched |= Above;
        else
            touched |= Sides;
        remaining = direction * (length - advance);
        // Removes the part that points into the surface: (1, -1, 0) on a floor with normal (0, 1,
        // 0) becomes (1, 0, 0).
        remaining -= glm::dot(remaining, hit->normal) * hit->normal;
    }
    SyncCollider();
    ProbeGround();
    return touched;
}

void CharacterMotion::SetPosition(const glm::vec3& position) {
    if (!Finite(position)) return;
    position_ = position;
    SyncCollider();
    ProbeGround();
}

void CharacterMotion::SetRotation(const glm::quat& rotation) {
    // Written as a negated "greater than" so that NaN is refused along with zero length.
    if (!(glm::length(rotation) > 1e-6f)) return;
    rotation_ = glm::normalize(rotation);
    SyncCollider();
}

void CharacterMotion::SetShape(const Shape& shape) {
    shape_ = Sanitised(shape);
    // The offset is zero because the collider's pose already sits at the capsule centre.
    world_.SetShape(collider_, ShapeDesc::Capsule(shape_.radius, shape_.height), glm::vec3(0.0f));
    SyncCollider();
    ProbeGround();
}

void CharacterMotion::SetDetectCollisions(bool on) {
    // Affects only the capsule's own collider; Move and ProbeGround keep sweeping.
    detectCollisions_ = on;
    world_.SetEnabled(collider_, on);
}

void CharacterMotion::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count) return;
    // SolidMask reads this at each sweep, so the next move already uses the new layer's mask.
    layer_ = layer;
    world_.SetLayer(collider_, layer);
}

void CharacterMotion::SyncCollider() {
    Pose pose;
    pose.position = capsuleCenter();
    world_.SetPose(collider_, pose);
}

void CharacterMotion::ProbeGround() {
    // Reaches 0.06 down: 0.01 to cross the skin a resting capsule keeps, and 0.05 beyond it.
    const glm::vec3 probe(0.0f, -(kSkinWidth + kGroundProbe), 0.0f);
    auto hit = world_.SweepCapsule(capsuleCenter(), shape_.radius, shape_.height, probe,
                                   SolidMask(), QueryTriggers::Ignore, collider_);
    grounded_ = hit && hit->normal.y > kGroundNormalY;
}

}  // namespace engine
