#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

// The window pixels an object's rectangle covers now (top-left origin, y down).
struct WindowRect {
    glm::vec2 min{0.0f}, max{0.0f};
};

// False, leaving `out` empty, when there is no object or it cannot be mapped to the window.
inline bool WindowRectOf(engine::GameObject* o, WindowRect& out) {
    out = {};
    glm::mat4 m;
    if (!o || !engine::RectTransformUtility::LocalToWindow(o, engine::Screen::width(),
                                                           engine::Screen::height(), m))
        return false;
    const auto r = engine::RectTransform::Of(o)->rect();
    const glm::vec4 a = m * glm::vec4(r.min, 0.0f, 1.0f), b = m * glm::vec4(r.max(), 0.0f, 1.0f);
    out = {glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b))};
    return true;
}
inline WindowRect WindowRectOf(engine::GameObject* o) {
    WindowRect r;
    WindowRectOf(o, r);
    return r;
}
