#pragma once
#include <limits>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class GameObject;
class PhysicsWorld;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    GameObject* gameObject() const;
};

// Queries and settings on the active scene's physics.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest collider on the ray whose object's layer is in `layerMask`; false when none is
    // within maxDistance (infinite by default). Triggers are hit unless told otherwise.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = Layers::AllMask,
                        QueryTriggers triggers = QueryTriggers::Include);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = Infinity, uint32_t layerMask = Layers::AllMask,
                        QueryTriggers triggers = QueryTriggers::Include);

    // The active scene's world (made on first use).
    static PhysicsWorld& World();
};

}  // namespace engine
