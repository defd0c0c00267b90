#pragma once
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class GameObject;
class PhysicsWorld;

// A 3D collision volume on an object, in its scene's physics world. The object's layer is the
// collider's layer; its world position, rotation and scale place the shape.
//
// The collider joins the world when it becomes enabled on an active object and leaves it at once
// when it is disabled, its object is deactivated, or either is destroyed (a destroyed one is
// skipped by queries and contacts straight away and removed at the end of the tick). Each fixed
// step, before contacts are found, it follows its object's transform and picks up changes of
// the fields below and of the object's layer.
//
// Trigger contacts go to every enabled component of both objects, as OnTriggerEnter, Stay and
// Exit with the other collider, after the physics step (never from inside Bullet).
class Collider : public PhysicsBody {
public:
    const char* TypeName() const override { return "Collider"; }

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // shape offset in the object's own space

    // The shape as it is now (fields, not yet scaled by the object).
    virtual ShapeDesc Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The object's world pose, walking its parents once.
    static Pose WorldPose(const GameObject& object);

protected:
    // The Bullet side of a collider; the character controller keeps its own.
    void JoinWorld(PhysicsWorld& world) override;
    void SyncWorld(PhysicsWorld& world) override;
    void LeaveWorld(PhysicsWorld& world) override;
    void SendTrigger(TriggerPhase phase, PhysicsBody& other) override;

private:
    ColliderId id_;
    ShapeDesc shape_;
    glm::vec3 appliedCenter_{0.0f};
    bool appliedTrigger_ = false;
};

}  // namespace engine
