#pragma once
#include <SDL2/SDL.h>

// The application icon's look: a generated car parked between two white lines on a golden tile,
// laid out on a 256 px square and drawn at any size (the desktop's icon and the web build's).
namespace app_icon {

// The rounded tile on a clear ground, or a ground that fills the square; and how large the car
// and its lines are against the application icon's.
struct Look {
    bool filled = false;
    float carScale = 1.0f;
};

// A new `size` x `size` RGBA surface (null when it cannot be made); `car` is an ABGR8888 sprite.
SDL_Surface* Draw(const SDL_Surface* car, int size, Look look);

}  // namespace app_icon
