#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"
#include "engine/world/Ray.h"

namespace engine {

// A perspective camera at its object's transform, looking along the object's forward (+z) with
// its up (+y) and right (+x) as the picture's up and right. The frame is first cleared to
// `backgroundColor`, then `backgroundTexture` (if any) covers it, then the world draws.
//
// Screen points are window pixels, origin top-left, y down (as pointer events and the UI
// measure them), for the window size of engine::Screen.
class Camera : public Component {
    SKID_COMPONENT(Camera)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    TextureId backgroundTexture = 0;  // 0: none

    // The enabled camera on an active object tagged "MainCamera" in the active scene, or null.
    static Camera* main();

    // What the renderer draws with, from the object's current transform.
    CameraView View() const;
    // OpenGL clip space of the world for a picture of this aspect (width / height).
    glm::mat4 ViewProjection(float aspect) const;
    // x, y: window pixels; z: distance in front of the camera along its forward (negative
    // behind it, where x and y mean nothing).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the near plane through a window pixel.
    Ray ScreenPointToRay(const glm::vec2& windowPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
