/*
 * Turns the object a little each frame; multiplying the step on the right makes the axis local.
 */
#include "engine/world/Spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void Spinner::Update() {
    // A near-zero axis cannot be normalized, so the object stays still.
    if (glm::length(axis) < 1e-6f) return;
    const float angle = glm::radians(degreesPerSecond * Time::deltaTime());
    gameObject()->SetLocalRotation(gameObject()->localRotation() *
                                   glm::angleAxis(angle, glm::normalize(axis)));
}

}  // namespace engine
