#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {

// Rows of layers that do not collide, one bit per layer (none at first).
uint32_t g_ignored[Layers::Count] = {};

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::Count; }

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    auto found = World().Raycast(origin, direction, maxDistance, layerMask, triggers);
    if (!found) return false;
    hit.collider = static_cast<Collider*>(found->user);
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

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    if (ignore) {
        g_ignored[layerA] |= Layers::Mask(layerB);
        g_ignored[layerB] |= Layers::Mask(layerA);
    } else {
        g_ignored[layerA] &= ~Layers::Mask(layerB);
        g_ignored[layerB] &= ~Layers::Mask(layerA);
    }
    World().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (g_ignored[layerA] & Layers::Mask(layerB)) != 0;
}

PhysicsWorld& Physics::World() { return PhysicsScene::Of(*SceneManager::Active()).world(); }

}  // namespace engine
