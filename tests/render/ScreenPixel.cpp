#include "tests/render/ScreenPixel.h"

// Xlib's macros (None, Bool) clash with other headers: it has this file to itself.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>

glm::u8vec4 ScreenPixel(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {0, 0, 0, 0};
    XImage* image =
        XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {0, 0, 0, 0};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {(pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff, 255};
}
