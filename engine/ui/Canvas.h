#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// The root of a piece of UI.
//
// Screen canvases (the default) are laid out in the 1080 x 1920 portrait reference and cover the
// whole window: the canvas is scaled uniformly (ScaleFactor() window pixels per canvas unit) so
// that the 1080 x 1920 reference just fits, centred, and its rectangle (origin at the centre, y
// up) grows past the reference on the window's longer side: 1080 units across and taller than
// 1920 on a window taller than 9:16 (a phone), 1920 units high and wider than 1080 on a wider one
// (a desktop). On a 9:16 window it is exactly the reference. So what is anchored to the middle
// stays in the middle as the reference placed it, what is anchored to an edge follows that edge,
// and what stretches (a backdrop, a page's shade) fills the window. Everything below a canvas is
// drawn in the canvas object's own space, so its own transform does not matter; keep it at the
// origin.
// Screen canvases draw in ascending sortingOrder (ties: the order they were enabled), over the
// world and over world canvases. A canvas below another canvas is part of it unless it sets
// overrideSorting, in which case it draws on its own with its sortingOrder.
//
// World canvases (RenderMode::World; name plates, place labels) hang under a 3D object. Their
// object's world position is projected to the window through the view-projection hook, and the
// canvas draws flat there, facing the camera whatever its rotation (a billboard), at a size of
// its world scale (world units per canvas unit) times the window pixels per world unit at that
// depth. They draw beneath the screen UI, farthest first, and are hidden while the hook is unset
// or the point lies behind the camera.
class Canvas : public Component {
    SKID_COMPONENT(Canvas)
public:
    enum class RenderMode { Screen, World };
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // A canvas draws on its own when it is not below another canvas or overrides sorting.
    bool drawsOnItsOwn() const;
    // The outermost canvas at or above this one: its space and scaling are the ones this
    // canvas draws in.
    Canvas* rootCanvas() const;

    // Window pixels of a point in this canvas's space (the canvas object's local space); false
    // when a world canvas cannot be shown now.
    struct Mapping {
        glm::vec2 origin{0.0f};  // window pixel of the canvas space origin
        float scale = 1.0f;      // window pixels per canvas unit (y flips: canvas y is up)
        float depth = 0.0f;      // world canvases: distance used to order them
        bool valid = true;
        glm::vec2 FromWindow(const glm::vec2& w) const {
            const glm::vec2 d = (w - origin) / scale;
            return {d.x, -d.y};
        }
    };
    Mapping ComputeMapping(int windowWidth, int windowHeight) const;

    // ---- the screen canvases' scaling, for input and the automation driver ----
    // Window pixels per canvas unit for the current Screen size.
    static float ScaleFactor();
    // The size of a root screen canvas's rectangle for a window (canvas units): the window's
    // shape, at least 1080 x 1920, exactly that on a 9:16 window.
    static glm::vec2 SizeFor(int windowWidth, int windowHeight);
    // A point of the 1080 x 1920 layout as the automation driver names it (origin top-left,
    // y down) to window pixels, and back. The layout is the reference centred in the window, so
    // a point means on every window what it means on a 9:16 one for what is anchored to the
    // middle.
    static glm::vec2 LayoutToWindow(const glm::vec2& layoutPoint);
    static glm::vec2 WindowToLayout(const glm::vec2& windowPoint);
    // Canvas units (origin at the centre, y up) to window pixels, and back.
    static glm::vec2 CanvasToWindow(const glm::vec2& canvasPoint);
    static glm::vec2 WindowToCanvas(const glm::vec2& windowPoint);

    // ---- world canvases ----
    // The 3D side installs the main camera's view-projection matrix (OpenGL clip conventions);
    // an empty function hides world canvases.
    static void SetWorldViewProjection(std::function<glm::mat4()> viewProjection);
    static bool hasWorldCamera();

    // A root screen canvas takes the window's shape (SizeFor); the layout pass calls it first
    // on every run, so a resized window or a turned phone lays out anew.
    void FitWindow();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode renderMode_ = RenderMode::Screen;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
