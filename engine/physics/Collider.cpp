/*
 * Links a collider component to its scene's collision world. OnEnable registers it with the
 * PhysicsScene, which calls back JoinWorld, then SyncWorld on each step, and LeaveWorld at the
 * end. The shape and applied fields remember what the world was last given, so a step sends shape,
 * centre and trigger changes only when they differ.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Pose Collider::WorldPose(const GameObject& object) {
    Pose pose;
    pose.position = object.localPosition();
    pose.rotation = object.localRotation();
    pose.scale = object.localScale();
    for (const GameObject* p = object.parent(); p; p = p->parent()) {
        // Works outward from child to root: with an unrotated parent at x = 10 and scale 2, a
        // local x of 3 becomes 10 + 2 * 3 = 16.
        pose.position = p->localPosition() + p->localRotation() * (p->localScale() * pose.position);
        pose.rotation = p->localRotation() * pose.rotation;
        pose.scale = p->localScale() * pose.scale;
    }
    return pose;
}

void Collider::OnEnable() {
    // Without a scene nothing is registered, physicsScene_ stays null and OnDisable has nothing to
    // undo.
    if (Scene* scene = gameObject()->scene()) {
        PhysicsSystem::Install();
        PhysicsScene::Of(*scene).Register(this);
    }
}

void Collider::OnDisable() {
    if (physicsScene_) physicsScene_->Unregister(this);
}

void Collider::JoinWorld(PhysicsWorld& world) {
    ColliderDesc desc;
    desc.shape = shape_ = Shape();
    desc.center = appliedCenter_ = center;
    desc.pose = WorldPose(*gameObject());
    desc.layer = gameObject()->layer();
    desc.isTrigger = appliedTrigger_ = isTrigger;
    // The cast fixes the type behind the void pointer: readers must cast it back to PhysicsBody
    // first, and only then to Collider.
    desc.user = static_cast<PhysicsBody*>(this);
    id_ = world.Add(desc);
}

void Collider::SyncWorld(PhysicsWorld& world) {
    // The id is empty before joining and after leaving, and then there is nothing to update.
    if (!id_.valid()) return;
    const ShapeDesc shape = Shape();
    if (!(shape == shape_) || center != appliedCenter_) {
        shape_ = shape;
        appliedCenter_ = center;
        world.SetShape(id_, shape, center);
    }
    if (isTrigger != appliedTrigger_) {
        appliedTrigger_ = isTrigger;
        world.SetTrigger(id_, isTrigger);
    }
    world.SetLayer(id_, gameObject()->layer());
    world.SetPose(id_, WorldPose(*gameObject()));
}

void Collider::LeaveWorld(PhysicsWorld& world) {
    world.Remove(id_);
    // LeaveWorld can run twice for a destroyed collider, in the step and again on unregistering;
    // the second call then passes an empty id, not a stale one.
    id_ = {};
}

void Collider::SendTrigger(TriggerPhase phase, PhysicsBody& otherBody) {
    // A callback may deactivate or destroy either collider: the hooks stop as soon as one is
    // out of the game.
    auto* other = static_cast<Collider*>(&otherBody);
    if (!isActiveAndEnabled() || !other->isActiveAndEnabled()) return;
    const char* name = phase == TriggerPhase::Enter  ? "OnTriggerEnter"
                       : phase == TriggerPhase::Stay ? "OnTriggerStay"
                                                     : "OnTriggerExit";
    for (Component* component : gameObject()->components()) {
        // Tested again before each component, since the hook just run may have switched off either
        // collider.
        if (!isActiveAndEnabled() || !other->isActiveAndEnabled()) return;
        // A disabled component misses its own hook without ending the loop for the rest.
        if (!component->isActiveAndEnabled()) continue;
        Scene::SafeCall(component, name, [&] {
            switch (phase) {
                case TriggerPhase::Enter:
                    component->OnTriggerEnter(other);
                    break;
                case TriggerPhase::Stay:
                    component->OnTriggerStay(other);
                    break;
                case TriggerPhase::Exit:
                    component->OnTriggerExit(other);
                    break;
            }
        });
    }
}

}  // namespace engine
