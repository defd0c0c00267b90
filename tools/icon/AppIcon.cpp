#include "tools/icon/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "tools/common/FlatDraw.h"

namespace app_icon {
namespace {

using namespace flatdraw;

// The application icon is drawn on a 256 px square; every size scales that layout.
constexpr float DESIGN = 256.0f;

// The car sprite's colour over the square of the sprite that one icon pixel covers, averaged with
// premultiplied alpha so that a small icon keeps the car's edges smooth.
Rgba sampleCar(const SDL_Surface* car, float x0, float y0, float span) {
    const int n = std::clamp(static_cast<int>(std::ceil(span)), 1, 8);
    float r = 0, g = 0, b = 0, a = 0;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int ix = static_cast<int>(x0 + (i + 0.5f) * span / n);
            const int iy = static_cast<int>(y0 + (j + 0.5f) * span / n);
            if (ix < 0 || iy < 0 || ix >= car->w || iy >= car->h) continue;
            const Uint8* s = static_cast<const Uint8*>(car->pixels) + iy * car->pitch + ix * 4;
            const float sa = s[3] / 255.0f;
            r += s[0] / 255.0f * sa;
            g += s[1] / 255.0f * sa;
            b += s[2] / 255.0f * sa;
            a += sa;
        }
    }
    if (a <= 0.0f) return {0, 0, 0, 0};
    return {r / a, g / a, b / a, a / static_cast<float>(n * n)};
}

}  // namespace

SDL_Surface* Draw(const SDL_Surface* car, int size, Look look) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!icon) return nullptr;
    SDL_memset(icon->pixels, 0, static_cast<size_t>(icon->pitch) * size);
    const Rgba top = hex(0xFFE27A), bottom = hex(0xF5A623), rim = hex(0xD98A12),
               line = hex(0xFFFFFF);
    const float unit = size / DESIGN;  // icon pixels per design pixel
    const float c = DESIGN / 2.0f;
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < size; ++x) {
            // The pixel's centre in design pixels; distances are turned back into icon pixels
            // for the coverage, so every size is anti-aliased over one of its own pixels.
            const float px = (x + 0.5f) / unit, py = (y + 0.5f) / unit;
            Uint8* p = row + x * 4;
            const float t = py / DESIGN;
            const Rgba fill = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                               top.b + (bottom.b - top.b) * t, 1.0f};
            if (look.filled) {
                blend(p, fill, 1.0f);
            } else {
                // The rim is the tile's own shape shifted down, like the menu's raised buttons.
                blend(p, rim, coverage(roundedBox(px, py, c, c + 6, 118, 114, 50) * unit));
                blend(p, fill, coverage(roundedBox(px, py, c, c - 2, 118, 114, 50) * unit));
            }
            const float k = look.carScale;
            for (float lx : {36.0f, 220.0f}) {
                const float d = roundedBox(px, py, c + (lx - c) * k, c, 6 * k, 86 * k, 6 * k);
                blend(p, line, 0.9f * coverage(d * unit));
            }
        }
    }
    // The car, centred: one icon pixel covers `span` sprite pixels.
    const float span = 1.0f / (unit * look.carScale);
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < size; ++x) {
            const float sx = (x - size / 2.0f) * span + car->w / 2.0f;
            const float sy = (y - size / 2.0f) * span + car->h / 2.0f;
            blend(row + x * 4, sampleCar(car, sx, sy, span), 1.0f);
        }
    }
    return icon;
}

}  // namespace app_icon
