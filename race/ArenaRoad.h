#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// The Arena's place marker. On a track piece: its orientation (`direction`, 0 when it runs
// towards -x) and its 1-based place among the builder's children (`rankRoad`). On a car: the
// same two values copied from the piece under it, and the car's race place (`rankCar`, 0 leads).
class ArenaRoad : public engine::Component {
    SKID_COMPONENT(ArenaRoad)
public:
    uint8_t direction = 0;
    int rankRoad = 0;
    int rankCar = 0;

    // Casts from `origin` along `down` against `mask`; on a hit whose collider is not the rivals'
    // start marker, copies the piece's (the collider's parent's) place into `own`. True when it
    // copied.
    static bool CopyFromGround(ArenaRoad& own, const glm::vec3& origin, const glm::vec3& down,
                               int mask);
    // Copies the piece's values onto a car's marker.
    void CopyFrom(const ArenaRoad& piece) {
        rankRoad = piece.rankRoad;
        direction = piece.direction;
    }
};
