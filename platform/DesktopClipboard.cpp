/*
 * Gives text to SDL's clipboard once its video subsystem is running.
 */
#include "platform/DesktopClipboard.h"

#include <SDL.h>

bool WriteDesktopClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}
