#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A 2D trigger area on a UI object (or any object: it uses the object's x and y in world space,
// which for a screen canvas are canvas units). The trigger system reports overlaps of areas to
// the components of both objects with OnTriggerEnter2D / OnTriggerStay2D / OnTriggerExit2D.
class Collider2D : public Component {
    SKID_COMPONENT(Collider2D)
public:
    bool isTrigger = true;
    glm::vec2 offset{0.0f};

    // The area's corners in world x/y, counter-clockwise; false when it has none.
    virtual bool WorldPolygon(glm::vec2 out[4]) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
