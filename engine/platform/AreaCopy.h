#pragma once
#include <memory>

struct SDL_Window;

namespace engine {

// Copies one rectangle of a window's back buffer to the screen without a swap: Mesa's software
// driver under X11 (GLX_MESA_copy_sub_buffer). There a swap is itself a copy of the whole window
// by the processor, so copying instead keeps the back buffer's pixels, and a frame that changed a
// little is drawn and sent only where it changed. A hardware driver swaps in step with the
// display for next to nothing, so it keeps its swaps.
class AreaCopy {
public:
    // Null where the window has no such copy (Wayland, EGL, the browser, a driver without it)
    // or draws in hardware.
    // Call with the window's context current.
    static std::unique_ptr<AreaCopy> For(SDL_Window* window, bool gles);
    virtual ~AreaCopy() = default;

    // Shows the back buffer's pixels in (x, y, width, height) (window pixels, origin top-left)
    // in a window `drawableHeight` pixels high; flushes the drawing first.
    virtual void Show(int x, int y, int width, int height, int drawableHeight) = 0;
};

}  // namespace engine
