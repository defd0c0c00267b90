#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Scene;

// One canvas that draws on its own, with what it inherits: the map from its object's local space
// to window pixels, the alpha of canvas groups and the clip of masks above it (for a nested
// canvas that overrides sorting).
struct CanvasPass {
    Canvas* canvas = nullptr;
    glm::mat4 toWindow{1.0f};
    float alpha = 1.0f;
    ScissorRect scissor;
    bool world = false;
    float depth = 0.0f;
    int sortingOrder = 0;

    // The scene's canvases in drawing order: world canvases farthest first, then screen canvases
    // by ascending sortingOrder (ties in the order they were enabled).
    static std::vector<CanvasPass> InDrawOrder(Scene& scene, int windowWidth, int windowHeight);
    // Window-pixel bounding box of a local rectangle, cut by `clip`.
    static ScissorRect ClipOf(const glm::mat4& toWindow, const glm::vec2& min, const glm::vec2& max,
                              const ScissorRect& clip);
};

}  // namespace engine
