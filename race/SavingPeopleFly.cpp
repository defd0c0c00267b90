/*
 * Moves the object towards the target found in Start and destroys it once _flyingPercent reaches
 * 1, even if there was no target to fly to.
 */
#include "race/SavingPeopleFly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void SavingPeopleFly::Start() {
    if (!_finishing) _finishing = engine::GameObject::FindObject(TARGET_PATH);
}

void SavingPeopleFly::Update() {
    if (_flyingPercent >= 1.0f) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    if (_finishing) {
        const glm::vec3 own = gameObject()->position();
        const glm::vec3 target = _finishing->position();
        // Covers a share of the distance still left, not of the whole path: at 0.5 it halves the
        // gap. As the share grows each Update, the flight speeds up towards its end.
        gameObject()->SetPosition(glm::vec3(own.x + (target.x - own.x) * _flyingPercent,
                                            own.y + (target.y - own.y) * _flyingPercent, 0.0f));
    }
    _flyingPercent += _speed * engine::Time::deltaTime();
}
