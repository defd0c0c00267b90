// Draws the web build's icons from a generated car sprite, in the look of the application icon
// (a car parked between two white lines on a golden tile):
//   icon-192.png, icon-512.png   the rounded tile on a clear ground (the manifest's "any" icons)
//   icon-maskable-512.png        the ground filled to the edges and the car inside the middle
//                                80 %, which a phone's launcher may cut to any shape
//   apple-touch-icon.png         180 px, filled and opaque (the home screen rounds it itself)
//   favicon.ico                  the rounded tile at 16, 32 and 48 px
//
//   skidlot_webicons CAR_SPRITE.png OUT_DIR
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "IcoFile.h"
#include "tools/icon/AppIcon.h"

namespace {

using app_icon::Look;

bool save(SDL_Surface* icon, const std::string& path) {
    const bool ok = icon && IMG_SavePNG(icon, path.c_str()) == 0;
    if (!ok)
        std::fprintf(stderr, "skidlot_webicons: cannot write %s: %s\n", path.c_str(),
                     SDL_GetError());
    SDL_FreeSurface(icon);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skidlot_webicons CAR_SPRITE.png OUT_DIR\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "skidlot_webicons: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* car = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!car) {
        std::fprintf(stderr, "skidlot_webicons: %s\n", SDL_GetError());
        return 1;
    }
    const std::string out = argv[2];
    // The maskable icon's safe zone is the circle of 40 % of its size around the middle: the
    // car's corners stay inside it at 0.72 of the application icon's car.
    const Look tile{false, 1.0f}, maskable{true, 0.72f}, homeScreen{true, 0.86f};
    bool ok = save(app_icon::Draw(car, 192, tile), out + "/icon-192.png") &&
              save(app_icon::Draw(car, 512, tile), out + "/icon-512.png") &&
              save(app_icon::Draw(car, 512, maskable), out + "/icon-maskable-512.png") &&
              save(app_icon::Draw(car, 180, homeScreen), out + "/apple-touch-icon.png");
    std::vector<IcoImage> images;
    for (int size : {16, 32, 48}) {
        if (!ok) break;
        const std::string png = out + "/favicon-" + std::to_string(size) + ".png";
        IcoImage image;
        image.size = size;
        ok = save(app_icon::Draw(car, size, tile), png) && ReadWholeFile(png, image.png);
        std::remove(png.c_str());
        images.push_back(std::move(image));
    }
    if (ok) {
        const std::vector<unsigned char> ico = IcoFileBytes(images);
        std::ofstream file(out + "/favicon.ico", std::ios::binary);
        file.write(reinterpret_cast<const char*>(ico.data()),
                   static_cast<std::streamsize>(ico.size()));
        ok = static_cast<bool>(file);
        if (!ok)
            std::fprintf(stderr, "skidlot_webicons: cannot write %s/favicon.ico\n", out.c_str());
    }
    SDL_FreeSurface(car);
    return ok ? 0 : 1;
}
