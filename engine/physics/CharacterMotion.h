#pragma once
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

// An upright capsule moved by the game, our own replacement for Bullet's kinematic character
// controller. Move() goes exactly by the displacement it is given and nothing else: gravity is
// the caller's part (add velocity.y -= g * dt each step and move by velocity * dt), so driving
// off the end of a road with gravity in the displacement makes the capsule fall.
//
// The capsule slides along solid (non-trigger) colliders of the layers its layer collides with,
// using sweeps, and keeps a thin skin of clearance from them. After each move, a short downward
// sweep against those solids tells whether it stands on the ground (a surface facing up at
// 60 degrees from the vertical or less).
//
// detectCollisions says whether others see this capsule: when on, it is a moving solid collider
// in the world (triggers report it, rays hit it); when off, it is left out of the world. Either
// way its own motion still rests on and slides along solids, so a car whose collider is switched
// off still drives on the road.
class CharacterMotion {
public:
    struct Shape {
        glm::vec3 center{0.0f, 1.0f, 0.0f};  // capsule centre from the position, turned with it
        float radius = 0.5f;
        float height = 2.0f;  // total, both caps included
    };
    enum Collision : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

    static constexpr float kSkinWidth = 0.01f;
    static constexpr float kGroundProbe = 0.05f;

    CharacterMotion(PhysicsWorld& world, const glm::vec3& position, const Shape& shape,
                    int layer = Layers::Default, void* user = nullptr);
    ~CharacterMotion();
    CharacterMotion(const CharacterMotion&) = delete;
    CharacterMotion& operator=(const CharacterMotion&) = delete;

    // Moves by `displacement` (world units), sliding along solids; returns what it touched.
    unsigned Move(const glm::vec3& displacement);
    bool isGrounded() const { return grounded_; }

    const glm::vec3& position() const { return position_; }
    // Places the capsule without sweeping (spawn, revive); the ground is probed again.
    void SetPosition(const glm::vec3& position);
    const glm::quat& rotation() const { return rotation_; }
    // Turns the centre offset with the body; the capsule itself stays upright.
    void SetRotation(const glm::quat& rotation);
    const Shape& shape() const { return shape_; }
    void SetShape(const Shape& shape);
    glm::vec3 capsuleCenter() const { return position_ + rotation_ * shape_.center; }

    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool on);
    void SetLayer(int layer);
    int layer() const { return layer_; }

private:
    void SyncCollider();
    void ProbeGround();
    uint32_t SolidMask() const;

    PhysicsWorld& world_;
    glm::vec3 position_;
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Shape shape_;
    int layer_;
    bool detectCollisions_ = true;
    bool grounded_ = false;
    ColliderId collider_;
};

}  // namespace engine
