#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"
#include "engine/render/RenderTypes.h"

struct SDL_Window;

namespace engine {

// The game's one SDL window with its OpenGL context. OpenGL 3.3 core is asked for first, then
// OpenGL ES 3.0, so the same shaders serve the desktop and phones. A headless window is a hidden
// window of SDL's offscreen driver: an EGL context on Mesa's software OpenGL that draws only into
// the renderer's own framebuffer, for screenshots without a display.
class Window {
public:
    struct Options {
        std::string title = "Skid Lot";
        int width = 540;  // portrait phone shape
        int height = 960;
        bool resizable = true;
        bool headless = false;
        bool positioned = false;  // false: centred on the first display
        int x = 0;
        int y = 0;
        bool fullscreen = false;
        int minWidth = 0;  // the least size the player can shrink the window to (0: any)
        int minHeight = 0;
    };

    // The usable area (x, y, width, height) of each display, the first one primary; empty when
    // there is no video device.
    static std::vector<glm::ivec4> DisplayBounds();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null (with a log line) when SDL or every OpenGL context kind fails.
    static std::unique_ptr<Window> Create(const Options& options);
    static std::unique_ptr<Window> CreateHeadless(int width, int height);

    // Appends the events since the last call; toggles full screen itself on F11.
    void PollEvents(std::vector<PlatformEvent>& out);
    void SwapBuffers();
    // True where the back buffer is never swapped but copied to the screen, so it keeps its
    // pixels from frame to frame (Mesa's software driver under X11: there a swap is a copy of
    // the whole window anyway). Such a window can show a frame that changed a little by copying
    // just the changed area.
    bool KeepsBackBuffer() const { return areaCopy_ != nullptr; }
    // Shows the frame just drawn: copies the `changed` rectangles (window pixels, origin top-
    // left; none: all of it) to the screen where the back buffer is kept, swaps elsewhere.
    void Present(const std::vector<ScissorRect>& changed);
    void ToggleFullscreen();

    glm::ivec2 DrawableSize() const;    // pixels of the OpenGL surface
    glm::ivec2 WindowSize() const;      // pixels of the window, as pointer events measure
    glm::ivec2 WindowPosition() const;  // top-left corner on the desktop
    bool IsFullscreen() const { return fullscreen_; }
    bool IsHeadless() const { return headless_; }
    bool IsGLES() const { return gles_; }

private:
    Window() = default;
    bool Open(const Options& options);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<class AreaCopy> areaCopy_;
    bool headless_ = false;
    bool gles_ = false;
    bool fullscreen_ = false;
    glm::ivec2 headlessSize_{0, 0};
    int64_t primaryFinger_ = -1;  // the touch that acts as the pointer, -1: none
};

}  // namespace engine
