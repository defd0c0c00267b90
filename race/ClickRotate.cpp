/*
 * Each Run90 call flips _dir and sets the player's whole rotation from it.
 */
#include "race/ClickRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

void ClickRotate::RegisterMethods(engine::Methods& methods) {
    methods.Add("Run90", [this] { Run90(); });
}

void ClickRotate::Run90() {
    // From the initial 1 the first call gives 0, then -1 and 0 alternate.
    _dir = _dir == 0 ? -1 : 0;
    if (player)
        player->SetRotation(
            glm::angleAxis(glm::radians(static_cast<float>(_dir) * 90.0f), glm::vec3(0, 1, 0)));
}
