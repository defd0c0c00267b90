#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Turns its object about one of its own axes at a steady rate (coins, display turntables).
class Spinner : public Component {
    SKID_COMPONENT(Spinner)
public:
    float degreesPerSecond = 90.0f;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};  // in the object's space

    void Update() override;
};

}  // namespace engine
