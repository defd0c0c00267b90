#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// The collision world of one scene, on Bullet's btCollisionWorld (no dynamics: objects are moved
// by the game and Bullet only answers where they touch).
//
// Each fixed tick, move colliders with SetPose, then call Step once. Step finds the trigger
// contacts (narrow phase: only touching or overlapping shapes count, never mere bounding-box
// overlap), compares them with the previous step's and queues Enter for new pairs, Stay for
// kept ones and Exit for lost ones; then it hands the queue to the trigger listener, after
// Bullet is done. The listener may add, move, disable or remove colliders: a collider removed
// or disabled meanwhile gets no further events of that step, and its pairs end without Exit.
//
// A pair is a contact when both colliders are enabled, at least one is a trigger, at least one
// is moving (see ColliderDesc::moving), their layers collide in the layer matrix and the
// shapes touch.
class PhysicsWorld {
public:
    using TriggerListener = std::function<void(const TriggerEvent&)>;
    // Says whether a collider (by its user handle) may be hit by queries at all.
    using QueryFilter = bool (*)(void* user);

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- colliders ----
    // Create colliders where they belong: adding many at one spot and moving them is slow.
    ColliderId Add(const ColliderDesc& desc);
    // Removes at once; an unknown or stale id is ignored.
    void Remove(ColliderId id);
    bool Contains(ColliderId id) const;
    int colliderCount() const;

    // A kinematic move, seen by queries at once and by contacts at the next Step. Marks the
    // collider as moving when the pose really changes.
    void SetPose(ColliderId id, const Pose& pose);
    Pose GetPose(ColliderId id) const;
    // A disabled collider is out of the world: no contacts, no hits.
    void SetEnabled(ColliderId id, bool enabled);
    bool IsEnabled(ColliderId id) const;
    void SetLayer(ColliderId id, int layer);
    int GetLayer(ColliderId id) const;
    void SetTrigger(ColliderId id, bool isTrigger);
    // Replaces the shape and its offset, keeping the pose.
    void SetShape(ColliderId id, const ShapeDesc& shape, const glm::vec3& center);
    // The world-space bounds of a collider's shape, for tests and debugging.
    void GetBounds(ColliderId id, glm::vec3& min, glm::vec3& max) const;

    // ---- layer matrix (32 x 32, symmetric, all pairs collide at first) ----
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    // The layers that collide with `layer`, as a bit mask.
    uint32_t CollisionMask(int layer) const;

    // ---- stepping ----
    void SetTriggerListener(TriggerListener listener);
    // Finds this step's contacts, then delivers the queued events. Calling Step from inside the
    // listener does nothing.
    void Step();

    // ---- queries ----
    // Rays and sweeps skip colliders the filter rejects (objects already destroyed but not yet
    // removed, for the component layer). Null: all are seen.
    void SetQueryFilter(QueryFilter filter);
    // The nearest collider on the ray whose layer is in `layerMask`. `direction` need not be
    // unit length; `maxDistance` may be infinite. A ray starting inside a shape does not hit it.
    std::optional<PhysicsHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, uint32_t layerMask = Layers::AllMask,
                                      QueryTriggers triggers = QueryTriggers::Include) const;
    // The first collider an upright capsule (total height along world Y) meets when it moves by
    // `motion`. Hits of surfaces that the motion leaves or slides along are skipped, so a capsule
    // resting on a floor can move along it. `ignore` is left out (the mover's own collider).
    std::optional<PhysicsHit> SweepCapsule(const glm::vec3& center, float radius, float height,
                                           const glm::vec3& motion, uint32_t layerMask,
                                           QueryTriggers triggers = QueryTriggers::Ignore,
                                           ColliderId ignore = {}) const;

    // The Bullet side, known only to the physics sources.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
