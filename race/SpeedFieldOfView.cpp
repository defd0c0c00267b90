/*
 * Measures the car's ground speed from its change of position between frames, smooths it and turns
 * it into the shot's field of view. Start keeps the original angle, and each frame widens from
 * that, so the widening never accumulates.
 */
#include "race/SpeedFieldOfView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/VirtualCamera.h"

float SpeedFieldOfView::For(float baseFieldOfView, float speed) {
    // Speed 24 widens by 10 * 0.6 = 6 degrees; from speed 34 up it stays at 12.
    return baseFieldOfView +
           std::clamp((speed - CALM_SPEED) * DEGREES_PER_UNIT, 0.0f, MAX_WIDENING);
}

void SpeedFieldOfView::Start() {
    if (!shot) shot = GetComponent<engine::VirtualCamera>();
    if (shot) _base = shot->fieldOfView;
}

void SpeedFieldOfView::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (!car || !shot || dt <= 0.0f) return;
    const glm::vec3 at = car->position();
    if (_measured) {
        const glm::vec2 moved(at.x - _last.x, at.z - _last.z);
        // A revive puts the car back in one step: no speed of a car counts beyond MAX_SPEED.
        const float speed = std::min(glm::length(moved) / dt, MAX_SPEED);
        _speed += (speed - _speed) * std::clamp(SMOOTHING * dt, 0.0f, 1.0f);
    }
    _last = at;
    _measured = true;
    shot->fieldOfView = For(_base, _speed);
}
