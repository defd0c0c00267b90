#include "engine/physics/PhysicsSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

void PhysicsSystem::Install() {
    // Weak: when the frame loop drops its systems (tests do), the next collider adds it again.
    static std::weak_ptr<PhysicsSystem> installed;
    if (!installed.expired()) return;
    auto system = std::make_shared<PhysicsSystem>();
    installed = system;
    Engine::AddSystem(system);
}

void PhysicsSystem::FixedStep(Scene& scene, float dt) {
    if (PhysicsScene* physics = scene.FindExtension<PhysicsScene>()) physics->Step();
}

}  // namespace engine
