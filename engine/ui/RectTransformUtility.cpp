/*
 * Builds one matrix from an object's local space to window pixels and runs it both ways: forward
 * to find where a local point lands, and inverted on the plane z = 0 to find which local point
 * lies under a pixel. The pointer functions are thin layers over that pair, so they agree on the
 * mapping. Failure comes back as false with the output left unwritten, and callers check the
 * result before using the point.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::mat4 RectTransformUtility::LocalMatrix(const GameObject* o) {
    return glm::translate(glm::mat4(1.0f), o->localPosition()) *
           glm::mat4_cast(o->localRotation()) * glm::scale(glm::mat4(1.0f), o->localScale());
}

bool RectTransformUtility::LocalToWindow(const GameObject* object, glm::mat4& out) {
    return LocalToWindow(object, Screen::width(), Screen::height(), out);
}

bool RectTransformUtility::LocalToWindow(const GameObject* object, int w, int h, glm::mat4& out) {
    if (!object) return false;
    // The outermost canvas at or above the object gives the space and the mapping.
    const Canvas* root = nullptr;
    // The walk doesn't stop at the first canvas: root is overwritten on the way up, so with nested
    // canvases the topmost one wins.
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    Canvas::Mapping mapping;
    glm::mat4 inRoot;
    if (root) {
        mapping = root->ComputeMapping(w, h);
        if (!mapping.valid) return false;
        // Relative to the root canvas's own transform, so moving or scaling that object in the
        // world does not shift the result; the mapping alone places it in the window.
        inRoot = root->gameObject()->worldToLocal() * object->localToWorld();
    } else {
        // The smaller ratio keeps the whole reference area inside the window whatever its aspect,
        // and the origin puts it in the middle.
        mapping.scale = std::min(w / Canvas::kReferenceWidth, h / Canvas::kReferenceHeight);
        mapping.origin = {w * 0.5f, h * 0.5f};
        inRoot = object->localToWorld();
    }
    // The y scale is negative because local y grows upwards and window y downwards: with origin
    // (640, 360) and scale 1, local (0, 100) lands on pixel (640, 260).
    const glm::mat4 toWindow =
        glm::translate(glm::mat4(1.0f), glm::vec3(mapping.origin, 0.0f)) *
        glm::scale(glm::mat4(1.0f), glm::vec3(mapping.scale, -mapping.scale, mapping.scale));
    out = toWindow * inRoot;
    return true;
}

bool RectTransformUtility::WindowToLocal(const glm::mat4& m, const glm::vec2& window,
                                         glm::vec2& local) {
    // Only the x and y parts of the columns matter: local z is 0, and the view is orthographic, so
    // depth does not move a pixel.
    const glm::vec2 a(m[0][0], m[0][1]), b(m[1][0], m[1][1]), t(m[3][0], m[3][1]);
    const float det = a.x * b.y - b.x * a.y;
    // The two axes fall on one line in the window, or an axis has no length, so no single local
    // point answers.
    if (std::fabs(det) < 1e-9f) return false;
    const glm::vec2 d = window - t;
    // Cramer's rule for a * x + b * y = d. With a = (2, 0), b = (0, -2) and d = (100, -100), det
    // is -4 and the result is (50, 50).
    local = {(d.x * b.y - b.x * d.y) / det, (a.x * d.y - d.x * a.y) / det};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const glm::vec2& screenPoint,
                                                              glm::vec2& localPoint) {
    glm::mat4 m;
    if (!rect || !LocalToWindow(rect->gameObject(), m)) return false;
    return WindowToLocal(m, screenPoint, localPoint);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              const glm::vec2& screenPoint,
                                                              glm::vec3& worldPoint) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    worldPoint = rect->gameObject()->TransformPoint({local, 0.0f});
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        const glm::vec2& screenPoint) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) &&
           rect->rect().Contains(local);
}

bool RectTransformUtility::LocalPointToScreenPoint(const GameObject* object,
                                                   const glm::vec2& localPoint,
                                                   glm::vec2& screenPoint) {
    glm::mat4 m;
    if (!LocalToWindow(object, m)) return false;
    const glm::vec4 p = m * glm::vec4(localPoint, 0.0f, 1.0f);
    screenPoint = {p.x, p.y};
    return true;
}

bool RectTransformUtility::ScreenCenterOf(const GameObject* object, glm::vec2& screenPoint) {
    if (!object) return false;
    const auto* rt = object->GetComponent<RectTransform>();
    // The rectangle's centre, not the pivot, which is the local origin; an object without a
    // rectangle uses that origin.
    return LocalPointToScreenPoint(object, rt ? rt->rect().center() : glm::vec2(0.0f), screenPoint);
}

}  // namespace engine
