#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Layer numbers shared by the engine and the game. 32 layers, 0 to 31.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Road = 9;  // the race's ground probes cast against 1 << 9 = 512
inline constexpr int Count = 32;
inline constexpr uint32_t AllMask = 0xffffffffu;
inline constexpr uint32_t Mask(int layer) { return 1u << static_cast<unsigned>(layer); }
}  // namespace Layers

// Names one collider of a PhysicsWorld. The generation changes whenever a slot is reused, so an
// id kept past the collider's removal no longer matches anything.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no collider
    bool valid() const { return generation != 0; }
    bool operator==(const ColliderId&) const = default;
};

// A collision shape in the collider's own space, before its scale is applied.
struct ShapeDesc {
    enum class Kind { Box, Capsule, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // capsule, sphere
    float height = 2.0f;          // capsule: total height along local Y, both caps included

    static ShapeDesc Box(const glm::vec3& halfExtents) {
        return {Kind::Box, halfExtents, 0.5f, 2.0f};
    }
    static ShapeDesc Capsule(float radius, float height) {
        return {Kind::Capsule, glm::vec3(0.5f), radius, height};
    }
    static ShapeDesc Sphere(float radius) { return {Kind::Sphere, glm::vec3(0.5f), radius, 2.0f}; }
    bool operator==(const ShapeDesc&) const = default;
};

// Where a collider sits in the world. The scale stretches the shape (a capsule keeps its round
// section: its radius takes the larger of the x and z scales).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool operator==(const Pose&) const = default;
};

struct ColliderDesc {
    ShapeDesc shape;
    glm::vec3 center{0.0f};  // shape offset in the collider's own space (scaled and rotated)
    Pose pose;
    int layer = Layers::Default;
    bool isTrigger = false;
    // A moving collider takes part in contacts from its first step on; any other collider
    // becomes moving when its pose changes after a step has seen it (placing it before its first
    // step is no move, nor is a sphere spinning in place). Two colliders that never moved report
    // no contact with each other (a coin resting on a road is not news).
    bool moving = false;
    void* user = nullptr;  // handed back in hits and contact events
};

// The nearest hit of a ray or a sweep.
struct PhysicsHit {
    ColliderId collider;
    void* user = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit length, pointing away from the surface that was hit
    float distance = 0.0f;   // along the ray or the sweep, in world units
};

enum class TriggerPhase { Enter, Stay, Exit };

// One trigger contact between two colliders (at least one of them a trigger). Each pair is
// reported once per step; a and b are ordered by slot, not by role.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId a;
    ColliderId b;
    void* userA = nullptr;
    void* userB = nullptr;
};

// Which colliders a query sees besides the solid ones.
enum class QueryTriggers { Include, Ignore };

}  // namespace engine
