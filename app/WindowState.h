#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/platform/Window.h"

// The window's size, position and full-screen flag, remembered in the settings store between
// runs and fitted onto the displays there are now (a monitor may be gone or smaller).
class WindowState {
public:
    struct Geometry {
        int x = 0;
        int y = 0;
        int width = 0;  // 0: no size stored yet
        int height = 0;
        bool positioned = false;  // a position is stored
        bool fullscreen = false;
    };

    // The options to open the window with: `base` (the size from the command line) with the
    // stored size, position and full-screen flag, fitted onto the current displays.
    static engine::Window::Options Load(engine::Window::Options base);
    // Remembers the window; in full screen only the flag, so the windowed size survives.
    // Headless windows are not remembered.
    static void Save(const engine::Window& window);

    static Geometry Read();
    static void Write(const Geometry& geometry);
    // `displays` are usable areas (x, y, width, height), the first one primary. The window keeps
    // its display when its centre lies on one, else it moves to the middle of the primary one;
    // it is shrunk to fit the display and moved wholly onto it.
    static engine::Window::Options Fit(engine::Window::Options base, const Geometry& stored,
                                       const std::vector<glm::ivec4>& displays);

    // The least window: a small phone's screen, where the smallest fitted text still reads.
    static constexpr int MIN_WIDTH = 360;
    static constexpr int MIN_HEIGHT = 640;
    static constexpr const char* KEY_X = "window_x";
    static constexpr const char* KEY_Y = "window_y";
    static constexpr const char* KEY_WIDTH = "window_width";
    static constexpr const char* KEY_HEIGHT = "window_height";
    static constexpr const char* KEY_FULLSCREEN = "window_fullscreen";
};
