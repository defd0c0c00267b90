#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class Key { Unknown, Space, Enter, Escape, Left, Right, Up, Down, Tab, F11 };

// What the window reports to the frame loop, already free of SDL types. Pointer positions are
// window pixels, origin top-left; touch and mouse both arrive as the primary pointer.
struct PlatformEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Resized,
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        Exposed,  // the window system lost some of the window's pixels: draw it all again
        Quit
    };
    Type type = Type::Quit;
    glm::vec2 position{0.0f};
    Key key = Key::Unknown;
    bool repeat = false;
    int width = 0, height = 0;  // Resized
};

}  // namespace engine
