/*
 * Copies the player's position each Update; without a player it stays put.
 */
#include "race/PlayerSoul.h"

#include "engine/core/GameObject.h"

void PlayerSoul::Update() {
    if (player) gameObject()->SetPosition(player->position());
}
