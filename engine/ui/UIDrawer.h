#pragma once

namespace engine {

class Scene;
struct FrameDrawData;

// Appends a scene's UI to the frame's UI draw list: canvases in drawing order (CanvasPass), and
// within each its objects in hierarchy order, parents before children. Inactive objects,
// disabled graphics, fully transparent graphics and subtrees under a transparent canvas group are
// skipped; masks clip what lies below them with a scissor rectangle.
class UIDrawer {
public:
    static void Draw(Scene& scene, FrameDrawData& frame);
};

}  // namespace engine
