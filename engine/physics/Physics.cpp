/*
 * Answers ray queries in the active scene's world and translates the world's hit into a RaycastHit
 * that names the collider.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    auto found = World().Raycast(origin, direction, maxDistance, layerMask, triggers);
    // A miss leaves the caller's hit untouched, so its fields mean something only after true.
    if (!found) return false;
    // Undoes the casts of Collider::JoinWorld in reverse order.
    hit.collider = static_cast<Collider*>(static_cast<PhysicsBody*>(found->user));
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Needs an active scene, as the pointer is dereferenced directly.
PhysicsWorld& Physics::World() { return PhysicsScene::Of(*SceneManager::Active()).world(); }

}  // namespace engine
