#pragma once
#include <glm/glm.hpp>

struct SDL_Window;

// The colour an X server shows at (x, y) of an SDL window (window pixels from the top left): what
// the player sees, whatever the window's buffers hold. Black when it cannot be read.
glm::u8vec4 ScreenPixel(SDL_Window* window, int x, int y);
