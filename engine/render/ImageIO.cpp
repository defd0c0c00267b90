/*
 * Moves pictures between encoded files or bytes and tightly packed Bitmaps through SDL2_image.
 * Both loaders hand their decoded surface to one converter, which takes ownership, changes the
 * pixel format and copies the rows out. Saving goes the other way, wrapping the bitmap's own
 * pixels in a temporary surface. Failures are logged and returned as an empty bitmap or false.
 */
#include "engine/render/ImageIO.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

void ensureImageLibrary() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

// ABGR8888 is the byte order R, G, B, A on little- and big-endian machines alike.
Bitmap fromSurface(SDL_Surface* loaded, const char* what) {
    Bitmap image;
    if (!loaded) {
        engine::LogError(std::string("LoadImage: ") + what + ": " + IMG_GetError());
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // Freed before the conversion is checked, so the source is released on both paths.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        engine::LogError(std::string("LoadImage: ") + what + ": " + SDL_GetError());
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // SDL may pad rows, making pitch larger than width * 4, so rows are copied one at a time.
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            image.rgba.data() + rowBytes * y,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
            rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

Bitmap LoadImageFile(const std::string& path) {
    ensureImageLibrary();
    return fromSurface(IMG_Load(path.c_str()), path.c_str());
}

Bitmap LoadImageBytes(const void* data, size_t size) {
    ensureImageLibrary();
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close the stream, even when decoding fails.
    return fromSurface(stream ? IMG_Load_RW(stream, 1) : nullptr, "image bytes");
}

bool SaveImagePng(const std::string& path, const Bitmap& image) {
    // A buffer shorter than its dimensions claim would be read past its end.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        engine::LogError("SaveImagePng: " + path + ": empty image");
        return false;
    }
    ensureImageLibrary();
    // The surface borrows these pixels, so the bitmap must outlive it; freeing the surface leaves
    // them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        engine::LogError("SaveImagePng: " + path + ": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) engine::LogError("SaveImagePng: " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
