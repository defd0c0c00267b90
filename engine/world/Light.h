#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A directional light shining along its object's forward (+z). The world draw uses the first
// enabled one of the scene; the ambient colour lifts the faces it does not reach.
class Light : public Component {
    SKID_COMPONENT(Light)
public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambientColor{0.4f, 0.42f, 0.48f};

    glm::vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
