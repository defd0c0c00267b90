#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;
class RectTransform;

// Conversions between window pixels and UI objects. A screen point is projected onto the plane of
// the object's rectangle along the view direction (the screen UI is orthographic; a world canvas
// is a billboard), so rotated and scaled objects work. Objects outside any canvas are taken as
// lying in screen-canvas space.
class RectTransformUtility {
public:
    // The point of the rectangle's plane under `screenPoint`, in world space; false when the
    // plane is seen edge-on (or a world canvas cannot be shown).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                   const glm::vec2& screenPoint,
                                                   glm::vec3& worldPoint);
    // The same point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                   const glm::vec2& screenPoint,
                                                   glm::vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect,
                                             const glm::vec2& screenPoint);
    // Window pixels of a point in the object's local space (the rectangle's centre by default:
    // where the automation driver taps an object).
    static bool LocalPointToScreenPoint(const GameObject* object, const glm::vec2& localPoint,
                                        glm::vec2& screenPoint);
    static bool ScreenCenterOf(const GameObject* object, glm::vec2& screenPoint);

    // The map from the object's local space to window pixels for the current Screen size.
    static bool LocalToWindow(const GameObject* object, glm::mat4& out);
    static bool LocalToWindow(const GameObject* object, int windowWidth, int windowHeight,
                              glm::mat4& out);
    // Inverts a local-to-window map on the local plane z = 0.
    static bool WindowToLocal(const glm::mat4& localToWindow, const glm::vec2& window,
                              glm::vec2& local);
    // The object's transform relative to its parent as a matrix.
    static glm::mat4 LocalMatrix(const GameObject* object);
};

}  // namespace engine
