#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Pose Collider::WorldPose(const GameObject& object) {
    Pose pose;
    pose.position = object.localPosition();
    pose.rotation = object.localRotation();
    pose.scale = object.localScale();
    for (const GameObject* p = object.parent(); p; p = p->parent()) {
        pose.position = p->localPosition() + p->localRotation() * (p->localScale() * pose.position);
        pose.rotation = p->localRotation() * pose.rotation;
        pose.scale = p->localScale() * pose.scale;
    }
    return pose;
}

void Collider::OnEnable() {
    if (Scene* scene = gameObject()->scene()) PhysicsScene::Of(*scene).Register(this);
}

void Collider::OnDisable() {
    if (physicsScene_) physicsScene_->Unregister(this);
}

PhysicsWorld* Collider::world() const { return physicsScene_ ? &physicsScene_->world() : nullptr; }

void Collider::JoinWorld(PhysicsWorld& world) {
    ColliderDesc desc;
    desc.shape = shape_ = Shape();
    desc.center = appliedCenter_ = center;
    desc.pose = WorldPose(*gameObject());
    desc.layer = gameObject()->layer();
    desc.isTrigger = appliedTrigger_ = isTrigger;
    desc.user = this;
    id_ = world.Add(desc);
}

void Collider::SyncWorld(PhysicsWorld& world) {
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
    id_ = {};
}

}  // namespace engine
