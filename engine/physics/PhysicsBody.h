#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsScene;
class PhysicsWorld;

// What a scene's physics asks of a member of its world (a collider): to join the world, follow
// its object each fixed step and leave, and to pass a trigger contact on to its object. The
// member's handle in the world (`user`) is its PhysicsBody pointer.
class PhysicsBody : public Component {
protected:
    friend class PhysicsScene;
    virtual void JoinWorld(PhysicsWorld& world) = 0;
    virtual void SyncWorld(PhysicsWorld& world) = 0;
    virtual void LeaveWorld(PhysicsWorld& world) = 0;
    // Calls the trigger hook of `phase` on every enabled component of this body's object, with
    // `other` as the other collider.
    virtual void SendTrigger(TriggerPhase phase, PhysicsBody& other) = 0;

    PhysicsScene* physicsScene_ = nullptr;
    int registryIndex_ = -1;  // place in the scene's list
};

}  // namespace engine
