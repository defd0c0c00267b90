#pragma once
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsBody;
class Scene;

// The physics of one scene (kept as a Scene extension): its collision world and the colliders in
// it, which it knows as PhysicsBody. The physics system calls Step once per fixed step.
class PhysicsScene {
public:
    PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The scene's physics, made on first use.
    static PhysicsScene& Of(Scene& scene);

    PhysicsWorld& world() { return world_; }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

    // Called by Collider when it becomes enabled and disabled.
    void Register(PhysicsBody* collider);
    void Unregister(PhysicsBody* collider);

    // Colliders follow their objects, the world finds this step's contacts, then the trigger
    // callbacks run.
    void Step();

private:
    void Deliver(const TriggerEvent& event);

    PhysicsWorld world_;
    std::vector<PhysicsBody*> colliders_;  // each leaves in its OnDisable, before it is freed
};

}  // namespace engine
