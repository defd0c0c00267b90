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

namespace {

// The application icon is drawn on a 256 px square; every size here scales that layout.
constexpr float DESIGN = 256.0f;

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

// How an icon is laid out: the rounded tile or a ground that fills the square, and how large
// the car and its lines are against the application icon's.
struct Look {
    bool filled = false;
    float carScale = 1.0f;
};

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

SDL_Surface* drawIcon(const SDL_Surface* car, int size, Look look) {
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
    bool ok = save(drawIcon(car, 192, tile), out + "/icon-192.png") &&
              save(drawIcon(car, 512, tile), out + "/icon-512.png") &&
              save(drawIcon(car, 512, maskable), out + "/icon-maskable-512.png") &&
              save(drawIcon(car, 180, homeScreen), out + "/apple-touch-icon.png");
    std::vector<IcoImage> images;
    for (int size : {16, 32, 48}) {
        if (!ok) break;
        const std::string png = out + "/favicon-" + std::to_string(size) + ".png";
        IcoImage image;
        image.size = size;
        ok = save(drawIcon(car, size, tile), png) && ReadWholeFile(png, image.png);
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
