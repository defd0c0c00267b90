#include "engine/physics/PhysicsScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

bool Live(void* user) { return static_cast<Collider*>(user)->isActiveAndEnabled(); }

// Calls one trigger hook on every enabled component of `self`'s object, while both colliders
// stay in the game (a callback may deactivate or destroy either).
template <class Hook>
void SendTo(Collider* self, Collider* other, const char* name, Hook hook) {
    if (!self->isActiveAndEnabled() || !other->isActiveAndEnabled()) return;
    for (Component* component : self->gameObject()->components()) {
        if (!self->isActiveAndEnabled() || !other->isActiveAndEnabled()) return;
        if (!component->isActiveAndEnabled()) continue;
        Scene::SafeCall(component, name, [&] { hook(component, other); });
    }
}

}  // namespace

PhysicsScene::PhysicsScene() {
    for (int a = 0; a < Layers::Count; ++a)
        for (int b = a; b < Layers::Count; ++b)
            if (Physics::GetIgnoreLayerCollision(a, b)) world_.SetLayerCollision(a, b, false);
    world_.SetQueryFilter(&Live);
    world_.SetTriggerListener([this](const TriggerEvent& event) { Deliver(event); });
}

PhysicsScene& PhysicsScene::Of(Scene& scene) { return scene.Extension<PhysicsScene>(); }

void PhysicsScene::Register(Collider* collider) {
    PhysicsSystem::Install();
    collider->physicsScene_ = this;
    collider->registryIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(collider);
    collider->JoinWorld(world_);
}

void PhysicsScene::Unregister(Collider* collider) {
    const int index = collider->registryIndex_;
    if (index < 0 || index >= colliderCount() || colliders_[index] != collider) return;
    collider->LeaveWorld(world_);
    colliders_[index] = colliders_.back();
    colliders_[index]->registryIndex_ = index;
    colliders_.pop_back();
    collider->registryIndex_ = -1;
    collider->physicsScene_ = nullptr;
}

void PhysicsScene::Step() {
    for (Collider* collider : colliders_) {
        // Destroyed this tick: out of the world now, unregistered by its OnDisable later.
        if (!collider->isActiveAndEnabled())
            collider->LeaveWorld(world_);
        else
            collider->SyncWorld(world_);
    }
    world_.Step();
}

void PhysicsScene::Deliver(const TriggerEvent& event) {
    auto* a = static_cast<Collider*>(event.userA);
    auto* b = static_cast<Collider*>(event.userB);
    switch (event.phase) {
        case TriggerPhase::Enter: {
            auto hook = [](Component* c, Collider* other) { c->OnTriggerEnter(other); };
            SendTo(a, b, "OnTriggerEnter", hook);
            SendTo(b, a, "OnTriggerEnter", hook);
            break;
        }
        case TriggerPhase::Stay: {
            auto hook = [](Component* c, Collider* other) { c->OnTriggerStay(other); };
            SendTo(a, b, "OnTriggerStay", hook);
            SendTo(b, a, "OnTriggerStay", hook);
            break;
        }
        case TriggerPhase::Exit: {
            auto hook = [](Component* c, Collider* other) { c->OnTriggerExit(other); };
            SendTo(a, b, "OnTriggerExit", hook);
            SendTo(b, a, "OnTriggerExit", hook);
            break;
        }
    }
}

}  // namespace engine
