/*
 * Reads the road piece under a car with a ray and copies its place to the car's marker, which
 * stays unchanged when no piece is found.
 */
#include "race/ArenaRoad.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "race/content/TrackPieceNames.h"

bool ArenaRoad::CopyFromGround(ArenaRoad& own, const glm::vec3& origin, const glm::vec3& down,
                               int mask) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, down, hit, engine::Physics::Infinity,
                                  static_cast<uint32_t>(mask)))
        return false;
    engine::GameObject* ground = hit.gameObject();
    if (!ground || ground->name() == TrackPieceNames::AI_START) return false;
    // The ray reports the collider's object, while the marker sits on its parent.
    engine::GameObject* piece = ground->parent();
    ArenaRoad* road = piece ? piece->GetComponent<ArenaRoad>() : nullptr;
    if (!road) return false;
    own.CopyFrom(*road);
    return true;
}
