/*
 * Keeps the player's ArenaRoad up to date from the ground under the car, working in LateUpdate so
 * that it sees the position and rotation reached in Update.
 */
#include "race/PlayerArenaProbe.h"

#include "engine/core/GameObject.h"
#include "race/ArenaRoad.h"
#include "race/Player.h"

void PlayerArenaProbe::Awake() {
    if (!player) player = GetComponent<Player>();
    if (!_arenaRoad) _arenaRoad = GetComponent<ArenaRoad>();
}

void PlayerArenaProbe::LateUpdate() {
    if (!player || !player->isActiveAndEnabled() || !_arenaRoad) return;
    const engine::GameObject* car = gameObject();
    ArenaRoad::CopyFromGround(*_arenaRoad, car->position(), car->rotation() * glm::vec3(0, -1, 0),
                              player->mask);
}
