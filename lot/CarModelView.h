#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UIGraphic.h"

// Draws the car models below its object (children carrying a CarDisplayModel) inside the UI, so
// a turning car shows on a page that covers the whole screen. Each child's local position,
// rotation and scale place its mesh in this object's layout space; the picture is then tilted
// towards the viewer by `tilt` degrees so the roof shows, lit by one light, nearest faces drawn
// last.
class CarModelView : public engine::UIGraphic {
    SKID_COMPONENT(CarModelView)
public:
    float tilt = 22.0f;
    // Enlarges the picture about this object's pivot (the model object keeps its own scale).
    float zoom = 1.0f;
    glm::vec3 lightDirection{-0.45f, 0.8f, -0.55f};  // towards the light
    float ambient = 0.5f;

    // The triangles that Populate would draw now (for tests).
    int VisibleTriangleCount() const;

    void Populate(const engine::UIDrawContext& context) override;

private:
    struct Triangle {
        glm::vec2 p[3];
        glm::vec4 color;
        float depth;
    };
    template <class Emit>
    void ForEachTriangle(Emit&& emit) const;
};
