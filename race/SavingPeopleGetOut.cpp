/*
 * Moves its object each frame by flyingPercent of the gap left, a share that grows with game time.
 */
#include "race/SavingPeopleGetOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void SavingPeopleGetOut::Update() {
    if (flyingPercent >= 1.0f) return;
    const glm::vec3 p = gameObject()->localPosition();
    gameObject()->SetLocalPosition(p + (_finishing - p) * flyingPercent);
    flyingPercent += speed * engine::Time::deltaTime();
}
