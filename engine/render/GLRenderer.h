#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

// Where the frames are drawn. A frame that changed only a small area is drawn only there, over
// the last frame's pixels, so the target must still hold them.
enum class FrameTarget {
    // A framebuffer of the renderer's own, the viewport's size: headless drawing, screenshots.
    Offscreen,
    // That framebuffer, copied whole to the window's back buffer before each swap (a swapped
    // back buffer does not keep its pixels).
    SwappedWindow,
    // Straight into the window's back buffer, which keeps its pixels because it is never
    // swapped, only copied to the screen (Window::KeepsBackBuffer): no second framebuffer and no
    // copy of the whole window for a frame that changed a little.
    KeptWindow,
    // Straight into the window's back buffer, every frame whole: the browser's canvas, which
    // the page composites after each frame and hands back cleared. Nothing to keep, so no
    // second framebuffer and no copy of the whole frame into the canvas (at a phone's pixel
    // ratio of 3 that copy alone is 2.4 million pixels a frame).
    CanvasWindow,
};

// The OpenGL 3.3 core / OpenGL ES 3.0 backend. Needs a current context (engine::Window).
// Returns null, with a log line, when the shaders do not build.
std::unique_ptr<Renderer> CreateGLRenderer(bool gles, FrameTarget target);

}  // namespace engine
