/*
 * Turns PNG, JPG and other pictures SDL_image can decode into RGBA8 bitmaps, shrinks them by
 * powers of two, and writes bitmaps out as PNG. Whole-picture loads, from disk or memory, meet in
 * one conversion step that takes over the decoded surface; the halving load instead converts two
 * rows at a time, so a big picture need not exist as a full RGBA8 copy. Both halving paths share
 * one pixel filter. Loads that fail log a line and give back an empty bitmap.
 */
#include "engine/render/ImageIO.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The static's initialiser runs once, on the first call, even if several threads arrive together;
// later calls cost almost nothing.
void ensureImageLibrary() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

// ABGR8888 is the byte order R, G, B, A on little- and big-endian machines alike.
Bitmap fromSurface(SDL_Surface* loaded, const char* what) {
    // Takes ownership of `loaded` and frees it on each path, so callers must not touch it
    // afterwards. Null is accepted and means the decode failed.
    Bitmap image;
    if (!loaded) {
        engine::LogError(std::string("LoadImage: ") + what + ": " + IMG_GetError());
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        engine::LogError(std::string("LoadImage: ") + what + ": " + SDL_GetError());
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may be larger than width * 4, while the bitmap's
    // rows are packed with no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            image.rgba.data() + rowBytes * y,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
            rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// The mean of a 2x2 block of RGBA8 pixels, weighted by their opacity; `top` and `bottom` are the
// two rows, `x` the block's left pixel.
void halvePixel(const uint8_t* top, const uint8_t* bottom, int x, uint8_t* q) {
    // Weighting by alpha keeps the hidden colour of transparent pixels from bleeding into edges.
    // One opaque red pixel beside three transparent ones sums to 65025 with alpha 255: red stays
    // 255 and the new alpha is (255 + 2) / 4 = 64. The largest sum, 4 * 255 * 255, fits easily.
    unsigned sum[3] = {0, 0, 0}, alpha = 0;
    for (const uint8_t* row : {top, bottom}) {
        for (int dx = 0; dx < 2; ++dx) {
            // `x` counts output pixels: x = 3 reads source pixels 6 and 7 of both rows.
            const uint8_t* p = row + static_cast<size_t>(x * 2 + dx) * 4;
            for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
            alpha += p[3];
        }
    }
    for (int c = 0; c < 3; ++c)
        q[c] = static_cast<uint8_t>(alpha ? (sum[c] + alpha / 2) / alpha : 0);
    // Always divided by four, the block's full pixel count, with 2 added to round to nearest.
    q[3] = static_cast<uint8_t>((alpha + 2) / 4);
}

}  // namespace

// Sizes round down, so a 5x5 picture becomes 2x2 and its last row and column are dropped. A side
// of 1 becomes 0.
Bitmap HalveImage(const Bitmap& in) {
    Bitmap out;
    out.width = in.width / 2;
    out.height = in.height / 2;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const size_t inRow = static_cast<size_t>(in.width) * 4;
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* top = &in.rgba[inRow * (y * 2)];
        for (int x = 0; x < out.width; ++x)
            halvePixel(top, top + inRow, x,
                       &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4]);
    }
    return out;
}

Bitmap LoadImageFileHalved(const std::string& path, int halvings) {
    if (halvings <= 0) return LoadImageFile(path);
    ensureImageLibrary();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded && SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        // Rows of palette indices cannot be converted on their own.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        loaded = rgba;
    }
    if (!loaded) {
        engine::LogError("LoadImage: " + path + ": " + IMG_GetError());
        return {};
    }
    // The first halving reads two rows at a time, turned into RGBA8 on the way; the picture is
    // then small, and halved again as it is.
    Bitmap image;
    image.width = loaded->w / 2;
    image.height = loaded->h / 2;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    // Two RGBA8 rows, 4 bytes a pixel each, reused for each pair.
    std::vector<uint8_t> rows(static_cast<size_t>(loaded->w) * 8);
    const int pitch = loaded->w * 4;
    bool ok = true;
    SDL_LockSurface(loaded);
    for (int y = 0; ok && y < image.height; ++y) {
        const auto* source = static_cast<const uint8_t*>(loaded->pixels) +
                             static_cast<size_t>(loaded->pitch) * y * 2;
        ok = SDL_ConvertPixels(loaded->w, 2, loaded->format->format, source, loaded->pitch,
                               SDL_PIXELFORMAT_ABGR8888, rows.data(), pitch) == 0;
        for (int x = 0; ok && x < image.width; ++x)
            halvePixel(rows.data(), rows.data() + pitch, x,
                       &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4]);
    }
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    if (!ok) {
        engine::LogError("LoadImage: " + path + ": " + SDL_GetError());
        return {};
    }
    // Starts at 1 because the first halving is done above: with halvings = 3, a width of 1600 went
    // to 800 there and goes to 400, then 200 here.
    for (int i = 1; i < halvings && !image.Empty(); ++i) image = HalveImage(image);
    return image;
}

Bitmap LoadImageFile(const std::string& path) {
    ensureImageLibrary();
    return fromSurface(IMG_Load(path.c_str()), path.c_str());
}

Bitmap LoadImageBytes(const void* data, size_t size) {
    ensureImageLibrary();
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
    return fromSurface(stream ? IMG_Load_RW(stream, 1) : nullptr, "image bytes");
}

bool SaveImagePng(const std::string& path, const Bitmap& image) {
    // The size check matters because SDL trusts the width, height and pitch given below and would
    // read past a short buffer.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        engine::LogError("SaveImagePng: " + path + ": empty image");
        return false;
    }
    ensureImageLibrary();
    // The surface borrows the bitmap's pixels rather than copying them, so `image` must outlive
    // it, and freeing the surface leaves them alone.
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
