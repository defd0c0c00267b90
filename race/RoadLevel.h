#pragma once
#include <glm/glm.hpp>

// The course's road surface is never below y = 0 (slopes only rise). A car that has lost the
// ground and sunk below it has left the road at a corner; one far below it has fallen off.
struct RoadLevel {
    static constexpr float LEFT_ROAD_DEPTH = 0.2f;
    static constexpr float OFF_ROAD_DEPTH = 1.0f;
    static bool LeftRoad(const glm::vec3& carPosition) { return carPosition.y < -LEFT_ROAD_DEPTH; }
    static bool BelowRoad(const glm::vec3& carPosition) { return carPosition.y < -OFF_ROAD_DEPTH; }
};
