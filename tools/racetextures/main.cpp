// Paints the race's pictures: the 26 road surfaces "Matreial/NewRoadMaterial/<n>.png" (one road
// tile each, v along the road) and the 60 backgrounds "AndroidTextureBG/BG<b>-<v>.png" (six
// scenery sets, ten skies each), plus a review sheet of both. Usage: racetextures ASSETS_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Components nominally run from 0 to 1, but Scale may push them above 1; nothing is clamped until
// Picture::Set packs the colour.
struct Color {
    float r, g, b;
};
Color Hex(uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f};
}
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Color Scale(Color a, float k) { return {a.r * k, a.g * k, a.b * k}; }

struct Picture {
    int w, h;
    std::vector<uint32_t> px;
    Picture(int width, int height)
        : w(width), h(height), px(static_cast<size_t>(width) * height, 0xFF000000u) {}
    // Points outside the picture are dropped here, while Get has no such check and relies on its
    // caller for valid coordinates.
    void Set(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        auto q = [](float f) {
            // Adding 0.5 before truncating rounds to the nearest byte: 0.5 becomes 127.5, then
            // 128.
            return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        px[static_cast<size_t>(y) * w + x] = 0xFF000000u | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
    }
    Color Get(int x, int y) const {
        uint32_t v = px[static_cast<size_t>(y) * w + x];
        return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
    }
    bool Save(const fs::path& file) const {
        // The surface borrows px instead of copying it, so px must stay alive and unresized until
        // SDL_FreeSurface, which leaves the pixels alone. The pitch is w * 4 because rows have no
        // padding, and ARGB8888 matches the way Set packs a pixel. The const_cast is there only
        // because SDL takes a non-const pointer.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px.data()), w, h,
                                                            32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return false;
        bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }
};

// Value noise, deterministic.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic makes overflow wrap in a defined way, and negative coordinates convert
    // cleanly too.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 982451653u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
// Blends the hashes of the four surrounding grid points, so the result stays within 0 to 1 and
// equals Hash at whole coordinates. The fractions pass through a smoothstep curve, which hides the
// grid lines: 0.25 becomes 0.156, while 0.5 stays 0.5.
float Noise(float x, float y, int seed) {
    // floor, unlike a plain cast, rounds negative coordinates down, which keeps the fractions in 0
    // to 1.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - xi, fy = y - yi;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed), c = Hash(xi, yi + 1, seed),
          d = Hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// ---- road surfaces ----

struct RoadStyle {
    // Both are 0xRRGGBB. Pattern 4 does not use line: its joints are a darkened base.
    uint32_t base, line;
    int pattern;  // 0 dashed centre, 1 solid double, 2 chevrons, 3 chequer edge, 4 bricks, 5
                  // stripes, 6 dots
};
// The index is the id passed to Road and the number in the file name, so reordering entries
// renumbers the pictures.
const RoadStyle kRoads[26] = {
    {0x4A4F5A, 0xF4F6F8, 0}, {0x3A3D44, 0xFFD23F, 1}, {0x5E6470, 0xF4F6F8, 2},
    {0x8A4B3A, 0xF4E3B0, 0}, {0x2F4A7A, 0x9FE8FF, 5}, {0xC9A46A, 0x8A5A33, 4},
    {0xDCE6EE, 0x3B7BEA, 0}, {0x3C6E47, 0xF2F4F7, 3}, {0x6B4A7E, 0xFFC2F0, 2},
    {0x2B2E33, 0xFF8A26, 1}, {0x7A7F8A, 0xE8453C, 3}, {0x9A6B3F, 0xFFE27A, 6},
    {0x1E3A3A, 0x6BFFE0, 0}, {0xB7BCC6, 0x2B3A67, 4}, {0x4D3A2A, 0xF2B630, 5},
    {0x3B4452, 0x7CFF6B, 2}, {0x5A2E38, 0xFFD0D8, 6}, {0x8E9AA8, 0xFFFFFF, 1},
    {0x26303F, 0x3CF3FF, 3}, {0xA85A3A, 0xFFFFFF, 5}, {0x4F5B3A, 0xE8F0A0, 0},
    {0x303848, 0xFF4FD8, 6}, {0xD7C29A, 0xE8453C, 2}, {0x6E7480, 0xFFD23F, 4},
    {0x1A1C22, 0xF4F6F8, 5}, {0x7D6A9A, 0xFFE680, 1}};

Picture Road(int id) {
    const RoadStyle& s = kRoads[id];
    Color base = Hex(s.base), line = Hex(s.line);
    Picture p(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // The weights add up to 1, so n stays in 0 to 1 and the brightness below in 0.85 to
            // 1.15. Coarse seeds are 0 to 25 and fine seeds 50 to 75, so no road's fine grain
            // repeats another's coarse grain.
            float n =
                Noise(x / 6.0f, y / 6.0f, id) * 0.6f + Noise(x / 1.5f, y / 1.5f, id + 50) * 0.4f;
            Color c = Scale(base, 0.85f + 0.3f * n);
            float u = x / 127.0f, v = y / 127.0f;
            bool mark = false;
            switch (s.pattern) {
                case 0:
                    // The dash stops 0.2 short of both ends, so tiles laid end to end show a gap
                    // of 0.4 between dashes.
                    mark = std::fabs(u - 0.5f) < 0.03f && v > 0.2f && v < 0.8f;
                    break;
                case 1:
                    // The nested fabs gives two lines, centred on u = 0.45 and 0.55.
                    mark = std::fabs(std::fabs(u - 0.5f) - 0.05f) < 0.018f;
                    break;
                case 2:
                    // The band repeats every half tile. Distance from the centre shifts it towards
                    // smaller v: it sits at v = 0.25 on the centre line, but at 0.09 where u =
                    // 0.7, which bends it into a chevron.
                    mark = std::fabs(std::fmod(v + std::fabs(u - 0.5f) * 0.8f, 0.5f) - 0.25f) <
                               0.05f &&
                           std::fabs(u - 0.5f) < 0.3f;
                    break;
                case 3:
                    mark = (u < 0.08f || u > 0.92f) && (static_cast<int>(v * 8) % 2 == 0);
                    break;
                case 4: {
                    // Eight rows of four bricks, with odd rows moved by half a brick. At u = 0.125
                    // row 1 gives bu = 0, a joint, while row 0 gives 0.5, the middle of a brick.
                    int row = static_cast<int>(v * 8);
                    float bu = std::fmod(u * 4 + (row % 2) * 0.5f, 1.0f);
                    mark = std::fmod(v * 8, 1.0f) < 0.08f || bu < 0.04f;
                    if (mark) c = Scale(base, 0.7f);
                    // Clearing mark keeps the shared step after the switch from painting the
                    // joints in the line colour.
                    mark = false;
                    break;
                }
                case 5:
                    mark = std::fabs(u - 0.5f) > 0.2f && std::fabs(u - 0.5f) < 0.24f;
                    break;
                default: {
                    // u and v are both scaled by 4, which keeps the dots round; the radius is
                    // about 7 pixels.
                    float dv = std::fmod(v * 4, 1.0f) - 0.5f, du = (u - 0.5f) * 4;
                    mark = du * du + dv * dv < 0.05f;
                    break;
                }
            }
            if (mark) c = Mix(c, line, 0.9f);
            // Darker edges keep tiles apart from the kerbs.
            if (u < 0.02f || u > 0.98f) c = Scale(c, 0.7f);
            p.Set(x, y, c);
        }
    return p;
}

// ---- backgrounds ----

struct Sky {
    // sun also colours the disc of night skies. The night flag swaps clouds for stars and darkens
    // the land.
    uint32_t top, bottom, sun;
    bool night;
};
// Background tests for entries 3 and 4 by index to dim their land, so the order matters beyond the
// file names.
const Sky kSkies[10] = {
    {0x4AA8F0, 0xCDEBFF, 0xFFF6C0, false}, {0x2F86E0, 0xA8DAFF, 0xFFFFFF, false},
    {0x6A7FD8, 0xFFC89A, 0xFFE08A, false}, {0xF08A5A, 0xFFD9A0, 0xFFF0B0, false},
    {0x3A3A78, 0xF07A6A, 0xFFB070, false}, {0x18204A, 0x4A4A8A, 0xF0F4FF, true},
    {0x7AC8E8, 0xE8F6FF, 0xFFFFFF, false}, {0x9A8AD8, 0xFFD0E8, 0xFFF0F8, false},
    {0x2A5A8A, 0x8AC0D8, 0xE0F0FF, false}, {0x0E1430, 0x2A3A6A, 0xFFF0C0, true}};

struct Land {
    uint32_t far, near, ground;
    int kind;  // 0 hills, 1 mesas, 2 peaks, 3 skyline, 4 sea, 5 forest
};
const Land kLands[6] = {{0x6FBF73, 0x3D9A3A, 0x4FA84A, 0}, {0xE0A96A, 0xC9825A, 0xE8C48A, 1},
                        {0xC8D8EC, 0x8AA0C0, 0xF4F8FF, 2}, {0x5A6785, 0x3A4560, 0x4A5060, 3},
                        {0x2A9AC8, 0x1E7AA8, 0xF0DCA0, 4}, {0xD9822B, 0x9A4A2A, 0x7A5A30, 5}};

// Returns the height as a fraction of the layer's amplitude: 0 to 1, except for peaks, which reach
// 1.2.
float Ridge(int kind, float x, int seed, float layer) {
    float n = Noise(x * (kind == 2 ? 0.02f : 0.012f), layer * 10, seed);
    switch (kind) {
        case 1:
            // Rounding down to quarters makes the flat tops: n = 0.6 becomes 0.5, then a height of
            // 0.5.
            return std::floor(n * 4) / 4 * 0.8f + 0.1f;  // flat-topped mesas
        case 2:
            return std::pow(n, 1.6f) * 1.2f;  // sharp peaks
        case 3:
            // The hash changes only every 28 pixels, giving blocks of constant width with heights
            // in sixths. The two layers read different hash rows, 0 and 4.
            return std::floor(Hash(static_cast<int>(x / 28), static_cast<int>(layer * 7), seed) *
                              6) /
                   6.0f;  // blocks
        case 4:
            return layer < 0.5f ? n * 0.25f : 0.02f;  // islands, then flat sea
        default:
            return n;
    }
}

// Paints from back to front: sky, far layer, near layer, ground. Each step overwrites what lies
// beneath it, so the order must stay.
Picture Background(int b, int v) {
    const Sky& sky = kSkies[v];
    const Land& land = kLands[b];
    Picture p(512, 1024);
    Color top = Hex(sky.top), bottom = Hex(sky.bottom);
    float horizon = 600;
    float sunX = 120 + 30 * v, sunY = 200 + 25 * (v % 4);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 512; ++x) {
            // Squaring t holds the top colour longer: halfway to the horizon only a quarter of the
            // bottom colour is mixed in.
            float t = std::min(1.0f, y / horizon);
            Color c = Mix(top, bottom, t * t);
            // Inside 42 pixels lies the solid disc. The glow around it fades from 0.35 at its rim
            // through 0.175 at 66 pixels to nothing at 90.
            float d = std::hypot(x - sunX, y - sunY);
            if (d < 42)
                c = Hex(sky.sun);
            else if (d < 90)
                c = Mix(c, Hex(sky.sun), (90 - d) / 48 * 0.35f);
            // About one pixel in 400 passes. The seed is v alone, so the same sky has the same
            // stars over all six lands.
            if (sky.night && Hash(x, y, v) > 0.9975f && y < horizon) c = Hex(0xFFFFFF);
            // Soft clouds by day.
            if (!sky.night && y < horizon - 100) {
                // Dividing x by 70 but y by 24 stretches the noise sideways into flat clouds.
                float cl = Noise(x / 70.0f + v * 3, y / 24.0f, b * 10 + v);
                if (cl > 0.68f) c = Mix(c, Hex(0xFFFFFF), std::min(1.0f, (cl - 0.68f) * 5) * 0.8f);
            }
            p.Set(x, y, c);
        }
    // Applies to the land and ground only; the sky is already painted.
    float dim = sky.night ? 0.45f : (v == 4 || v == 3 ? 0.8f : 1.0f);
    for (int layer = 0; layer < 2; ++layer) {
        Color col = Scale(Hex(layer ? land.near : land.far), dim * (layer ? 1.0f : 0.95f));
        float base = horizon + layer * 60, amp = layer ? 120 : 200;
        for (int x = 0; x < 512; ++x) {
            // The offset of 300 makes the near layer read another stretch of the noise, so the two
            // ridges do not run parallel.
            float top = base - Ridge(land.kind, x + layer * 300.0f, b * 7 + v, layer * 0.6f) * amp;
            for (int y = static_cast<int>(top); y < 1024; ++y) {
                Color c = col;
                if (land.kind == 2 && y < top + 20 && layer == 0) c = Hex(0xFFFFFF);
                // Windows are 5 by 8 pixels on a 14 by 22 grid. Hashing the grid cell lights each
                // window as a whole: about 60% at night, 20% by day.
                if (land.kind == 3 && layer == 0 && (x % 14 < 5) && (y % 22 < 8) &&
                    Hash(x / 14, y / 22, v) > (sky.night ? 0.4f : 0.8f))
                    c = Hex(0xFFE27A);
                p.Set(x, y, c);
            }
        }
    }
    Color ground = Scale(Hex(land.ground), dim);
    // The near layer's ridge is never below y = 660, so ground starting at 740 leaves no gap under
    // it.
    for (int y = static_cast<int>(horizon + 140); y < 1024; ++y)
        for (int x = 0; x < 512; ++x)
            p.Set(x, y, Scale(ground, 0.9f + 0.1f * Noise(x / 9.0f, y / 9.0f, b)));
    return p;
}

// Shrinks by taking every step-th pixel without averaging; step must be at least 1.
void Blit(Picture& dst, const Picture& src, int ox, int oy, int step) {
    for (int y = 0; y < src.h / step; ++y)
        for (int x = 0; x < src.w / step; ++x) dst.Set(ox + x, oy + y, src.Get(x * step, y * step));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: racetextures ASSETS_DIR\n");
        return 2;
    }
    fs::path out = argv[1];
    std::error_code ec;
    // Errors in ec are not checked here; a missing folder shows up when Save fails.
    fs::create_directories(out / "Matreial" / "NewRoadMaterial", ec);
    fs::create_directories(out / "AndroidTextureBG", ec);
    fs::create_directories(out / "Review", ec);
    bool ok = true;
    // Each 128-pixel tile gets a 130-pixel cell, which leaves a 2-pixel gap.
    Picture roads(13 * 130, 2 * 130);
    for (int id = 0; id < 26; ++id) {
        Picture r = Road(id);
        // Save stands before "&& ok" so that it still runs after an earlier failure; the other
        // order would skip the remaining files.
        ok = r.Save(out / "Matreial" / "NewRoadMaterial" / (std::to_string(id) + ".png")) && ok;
        Blit(roads, r, (id % 13) * 130, (id / 13) * 130, 1);
    }
    ok = roads.Save(out / "Review" / "RoadMaterials.png") && ok;
    Picture sheet(10 * 130, 6 * 258);
    for (int b = 0; b < 6; ++b)
        for (int v = 0; v < 10; ++v) {
            Picture bg = Background(b, v);
            ok = bg.Save(out / "AndroidTextureBG" /
                         ("BG" + std::to_string(b) + "-" + std::to_string(v) + ".png")) &&
                 ok;
            // Step 4 turns 512 by 1024 into 128 by 256, which fits the 130 by 258 cell.
            Blit(sheet, bg, v * 130, b * 258, 4);
        }
    ok = sheet.Save(out / "Review" / "Backgrounds.png") && ok;
    if (!ok) {
        std::fprintf(stderr, "racetextures: could not write every picture\n");
        return 1;
    }
    std::printf("racetextures: 26 road surfaces, 60 backgrounds\n");
    return 0;
}
