/*
 * Moves the crash volume along with the object found as "PlayerSoul".
 */
#include "race/PlayerCrashCollider.h"

#include "engine/core/GameObject.h"

void PlayerCrashCollider::Start() {
    if (!playerSoul) playerSoul = engine::GameObject::FindObject("PlayerSoul");
}

void PlayerCrashCollider::Follow() {
    // Placed from last frame's _crashPos, before it is refreshed below: a soul at x 10, z 30 puts
    // the volume at (-40, -20, 80) one call later.
    gameObject()->SetPosition(glm::vec3(_crashPos.x - 50.0f, -20.0f, _crashPos.z + 50.0f));
    if (!playerSoul) return;
    const glm::vec3 soul = playerSoul->position();
    _crashPos = glm::vec3(soul.x, -20.0f, soul.z);
}
