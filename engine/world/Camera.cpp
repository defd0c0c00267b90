/*
 * Converts between world space and window pixels through one view-projection matrix, built afresh
 * from the object's transform and the public lens fields on each call. Enabling and disabling keep
 * the camera in its scene's list, which main() searches.
 */
#include "engine/world/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/world/WorldSceneData.h"

namespace engine {
namespace {
// The casts come before the division, which would otherwise drop the fraction: 1080 / 1920 as
// integers is 0.
float screenAspect() {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
}  // namespace

Camera* Camera::main() {
    WorldSceneData* world = WorldSceneData::Active();
    if (!world) return nullptr;
    for (auto& ref : world->cameras) {
        Camera* camera = ref.get();
        if (camera && camera->gameObject()->CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

CameraView Camera::View() const {
    CameraView view;
    view.position = gameObject()->position();
    view.rotation = gameObject()->rotation();
    view.fieldOfViewDegrees = fieldOfView;
    view.nearPlane = nearClipPlane;
    view.farPlane = farClipPlane;
    view.leftHanded = true;
    return view;
}

glm::mat4 Camera::ViewProjection(float aspect) const {
    const CameraView view = View();
    return view.ProjectionMatrix(aspect) * view.ViewMatrix();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ViewProjection(screenAspect()) * glm::vec4(world, 1.0f);
    // Depth is measured along the forward axis, not taken from clip space, so it still has a
    // meaning for points behind the camera.
    const float depth = glm::dot(world - gameObject()->position(), gameObject()->forward());
    // Dividing by a w near zero or below would blow up or mirror the point.
    if (clip.w <= 1e-6f) return {0.0f, 0.0f, depth};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // In a 1080 x 1920 window, ndc (0, 0) gives pixel (540, 960); ndc y = 1 gives 0, the top edge.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(Screen::height()), depth};
}

Ray Camera::ScreenPointToRay(const glm::vec2& windowPoint) const {
    const glm::mat4 inverse = glm::inverse(ViewProjection(screenAspect()));
    const glm::vec2 ndc(windowPoint.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f,
                        1.0f - windowPoint.y / static_cast<float>(Screen::height()) * 2.0f);
    // In OpenGL clip space z = -1 is the near plane and z = 1 the far plane.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse projection leaves w different from 1, so both points need the divide before they
    // are subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

void Camera::OnEnable() {
    if (auto* world = WorldSceneData::For(gameObject())) WorldSceneData::Add(world->cameras, this);
}

void Camera::OnDisable() {
    if (auto* world = WorldSceneData::For(gameObject()))
        WorldSceneData::Remove(world->cameras, this);
}

}  // namespace engine
