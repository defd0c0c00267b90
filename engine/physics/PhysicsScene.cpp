/*
 * Keeps one scene's bodies in step with its collision world and passes trigger contacts back to
 * them. Each body stores its own index in the list, which lets Unregister find and remove it
 * without a search.
 */
#include "engine/physics/PhysicsScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

bool Live(void* user) { return static_cast<PhysicsBody*>(user)->isActiveAndEnabled(); }

}  // namespace

PhysicsScene::PhysicsScene() {
    // Hides a body from queries as soon as it is inactive, even before a step takes it out of the
    // world.
    world_.SetQueryFilter(&Live);
    world_.SetTriggerListener([this](const TriggerEvent& event) { Deliver(event); });
}

PhysicsScene& PhysicsScene::Of(Scene& scene) { return scene.Extension<PhysicsScene>(); }

void PhysicsScene::Register(PhysicsBody* collider) {
    collider->physicsScene_ = this;
    collider->registryIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(collider);
    collider->JoinWorld(world_);
}

void PhysicsScene::Unregister(PhysicsBody* collider) {
    const int index = collider->registryIndex_;
    // A body that is not in this list, such as one already unregistered with index -1, is ignored.
    if (index < 0 || index >= colliderCount() || colliders_[index] != collider) return;
    collider->LeaveWorld(world_);
    // The last body fills the gap: removing index 1 of four moves the body at 3 to 1.
    colliders_[index] = colliders_.back();
    colliders_[index]->registryIndex_ = index;
    colliders_.pop_back();
    // Must follow the swap, which writes the index back into this same body when it was the last.
    collider->registryIndex_ = -1;
    collider->physicsScene_ = nullptr;
}

void PhysicsScene::Step() {
    for (PhysicsBody* collider : colliders_) {
        // Destroyed this tick: out of the world now, unregistered by its OnDisable later.
        if (!collider->isActiveAndEnabled())
            collider->LeaveWorld(world_);
        else
            collider->SyncWorld(world_);
    }
    world_.Step();
}

void PhysicsScene::Deliver(const TriggerEvent& event) {
    auto* a = static_cast<PhysicsBody*>(event.userA);
    auto* b = static_cast<PhysicsBody*>(event.userB);
    a->SendTrigger(event.phase, *b);
    b->SendTrigger(event.phase, *a);
}

}  // namespace engine
