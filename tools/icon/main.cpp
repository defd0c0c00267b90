// Draws the application icon: a generated car sprite parked between two white lines on a
// rounded golden tile, 256 x 256, in the flat style of the menu sprites (tools/icon/AppIcon).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>

#include "tools/icon/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skidlot_icon CAR_SPRITE.png OUT.png\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "skidlot_icon: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* car = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    SDL_Surface* icon = car ? app_icon::Draw(car, 256, {}) : nullptr;
    if (!car || !icon) {
        std::fprintf(stderr, "skidlot_icon: %s\n", SDL_GetError());
        SDL_FreeSurface(car);
        return 1;
    }
    const bool ok = IMG_SavePNG(icon, argv[2]) == 0;
    if (!ok) std::fprintf(stderr, "skidlot_icon: cannot write %s: %s\n", argv[2], IMG_GetError());
    SDL_FreeSurface(car);
    SDL_FreeSurface(icon);
    return ok ? 0 : 1;
}
