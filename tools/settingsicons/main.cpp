// Draws the sprites of the settings page in the flat style of the menu icons: the gear button
// ("UI/icon_settings", a slate disc with a white gear), the slider knob ("UI/slider_knob") and
// the keyboard focus ring ("UI/focus_ring", a nine-sliced rounded outline).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tools/common/FlatDraw.h"

namespace {

using namespace flatdraw;

constexpr float kPi = 3.14159265358979f;

// A gear of `teeth` rounded teeth around a hub with a hole, centred at (cx, cy).
float gear(float x, float y, float cx, float cy, float outer, float inner, float hole, int teeth) {
    const float dx = x - cx, dy = y - cy;
    const float r = std::hypot(dx, dy);
    const float sector = 2.0f * kPi / teeth;
    float a = std::atan2(dy, dx) + sector * 0.5f;
    a = a - sector * std::floor(a / sector) - sector * 0.5f;  // angle to the nearest tooth's axis
    // The tooth: a rounded box along the axis in the tooth's own frame.
    const float tx = r * std::cos(a), ty = r * std::sin(a);
    const float toothHalfWidth = outer * 0.17f;
    const float tooth =
        roundedBox(tx, ty, (inner + outer) * 0.5f, 0.0f, (outer - inner) * 0.5f + 2.0f,
                   toothHalfWidth, toothHalfWidth * 0.45f);
    const float body = r - inner;
    const float solid = std::min(tooth, body);
    return std::max(solid, hole - r);
}

using Shape = std::function<void(Uint8* pixel, float x, float y)>;

bool save(const std::filesystem::path& file, int w, int h, const Shape& draw) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * h);
    for (int y = 0; y < h; ++y) {
        Uint8* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) draw(row + x * 4, x + 0.5f, y + 0.5f);
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok)
        std::fprintf(stderr, "settingsicons: cannot write %s: %s\n", file.string().c_str(),
                     IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// The menu icons' disc: a soft shadow, a darker rim at the bottom, the face and a light top.
void iconDisc(Uint8* p, float x, float y, float c, float r, Rgba face, Rgba rim) {
    blend(p, hex(0x000000, 0.22f), coverage(circle(x, y, c, c + 5.0f, r) / 3.0f));
    blend(p, rim, coverage(circle(x, y, c, c + 4.0f, r)));
    blend(p, face, coverage(circle(x, y, c, c, r)));
    blend(p, hex(0xFFFFFF, 0.18f),
          coverage(circle(x, y, c, c - r * 0.55f, r * 0.6f)) *
              coverage(circle(x, y, c, c, r - 4.0f)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: settingsicons ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path ui = std::filesystem::path(argv[1]) / "UI";
    bool ok = true;

    ok &= save(ui / "icon_settings.png", 144, 144, [](Uint8* p, float x, float y) {
        iconDisc(p, x, y, 72.0f, 62.0f, hex(0x5B6B82), hex(0x3E4A5C));
        blend(p, hex(0x2C3442, 0.35f), coverage(gear(x, y, 72.0f, 75.0f, 44.0f, 31.0f, 13.0f, 8)));
        blend(p, hex(0xFFFFFF), coverage(gear(x, y, 72.0f, 72.0f, 44.0f, 31.0f, 13.0f, 8)));
    });

    ok &= save(ui / "slider_knob.png", 72, 72, [](Uint8* p, float x, float y) {
        blend(p, hex(0x000000, 0.25f), coverage(circle(x, y, 36.0f, 39.0f, 30.0f) / 2.0f));
        blend(p, hex(0xC9CED8), coverage(circle(x, y, 36.0f, 38.0f, 30.0f)));
        blend(p, hex(0xFFFFFF), coverage(circle(x, y, 36.0f, 35.0f, 29.0f)));
        blend(p, hex(0x4CAF50), coverage(circle(x, y, 36.0f, 35.0f, 11.0f)));
    });

    // A gold outline with a dark edge so it reads on light panels and dark shades alike; the
    // corners (36 pixels) stay whole when the ring is stretched round a button.
    ok &= save(ui / "focus_ring.png", 96, 96, [](Uint8* p, float x, float y) {
        const float outer = roundedBox(x, y, 48.0f, 48.0f, 46.0f, 46.0f, 30.0f);
        blend(p, hex(0x2C3442, 0.55f), coverage(std::max(outer, -(outer + 13.0f))));
        blend(p, hex(0xFFD54A), coverage(std::max(outer + 1.5f, -(outer + 10.5f))));
    });
    std::ofstream(ui / "focus_ring.border") << "36 36 36 36\n";
    return ok ? 0 : 1;
}
