// Draws the application icon: a generated car sprite parked between two white lines on a
// rounded golden tile, 256 x 256, in the flat style of the menu sprites.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int SIZE = 256;

struct Rgba {
    float r, g, b, a;
};

Rgba hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            1.0f};
}

// Signed distance to a rounded box centred at (cx, cy) with half sizes hw, hh.
float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::abs(x - cx) - hw + radius;
    const float qy = std::abs(y - cy) - hh + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Straight-alpha source-over of `c` with coverage `k` onto pixel `p` (RGBA bytes).
void blend(Uint8* p, Rgba c, float k) {
    const float sa = c.a * k;
    if (sa <= 0.0f) return;
    const float da = p[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    auto mix = [&](int i, float s) {
        const float d = p[i] / 255.0f;
        p[i] = static_cast<Uint8>(std::lround((s * sa + d * da * (1.0f - sa)) / oa * 255.0f));
    };
    mix(0, c.r);
    mix(1, c.g);
    mix(2, c.b);
    p[3] = static_cast<Uint8>(std::lround(oa * 255.0f));
}

float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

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
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!car || !icon) {
        std::fprintf(stderr, "skidlot_icon: %s\n", SDL_GetError());
        return 1;
    }
    SDL_memset(icon->pixels, 0, static_cast<size_t>(icon->pitch) * SIZE);
    const Rgba top = hex(0xFFE27A), bottom = hex(0xF5A623), rim = hex(0xD98A12),
               line = hex(0xFFFFFF);
    const float c = SIZE / 2.0f;
    for (int y = 0; y < SIZE; ++y) {
        auto* row = static_cast<Uint8*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < SIZE; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            Uint8* p = row + x * 4;
            const float t = py / SIZE;
            const Rgba fill = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                               top.b + (bottom.b - top.b) * t, 1.0f};
            // The rim is the tile's own shape shifted down, like the menu's raised buttons.
            blend(p, rim, coverage(roundedBox(px, py, c, c + 6, 118, 114, 50)));
            blend(p, fill, coverage(roundedBox(px, py, c, c - 2, 118, 114, 50)));
            for (float lx : {36.0f, 220.0f})
                blend(p, line, 0.9f * coverage(roundedBox(px, py, lx, c, 6, 86, 6)));
        }
    }
    // The car at the sprite's own size, centred (nearest sample).
    const float scale = 1.0f;
    for (int y = 0; y < SIZE; ++y) {
        auto* row = static_cast<Uint8*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < SIZE; ++x) {
            const float sx = (x + 0.5f - c) / scale + car->w / 2.0f;
            const float sy = (y + 0.5f - c) / scale + car->h / 2.0f;
            const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
            if (ix < 0 || iy < 0 || ix >= car->w || iy >= car->h) continue;
            const Uint8* s = static_cast<const Uint8*>(car->pixels) + iy * car->pitch + ix * 4;
            blend(row + x * 4, {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f}, 1.0f);
        }
    }
    const bool ok = IMG_SavePNG(icon, argv[2]) == 0;
    if (!ok) std::fprintf(stderr, "skidlot_icon: cannot write %s: %s\n", argv[2], IMG_GetError());
    SDL_FreeSurface(car);
    SDL_FreeSurface(icon);
    return ok ? 0 : 1;
}
