/*
 * Turns a tree of track nodes into a flat picture seen from above. DrawMap has Collect walk the
 * tree and gather coloured rectangles in world units, measures their bounds, sorts them by drawing
 * level and blends them into a row-by-row ARGB buffer, then adds a number. Sheet packs finished
 * pictures into rows of one larger picture, and SavePng writes a picture to disk.
 */
#include "MapImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace trackgen {
namespace {
constexpr float kScale = 4.0f;
// Pixels kept free on each side; DrawMap adds 18 more rows at the top for the label, whose digits
// end at y 3 + 15 = 18.
constexpr int kMargin = 12;

struct Rect {
    float x0, z0, x1, z1;
    uint32_t color;
    int order;  // drawn low to high
};

// The tests run in order of priority: layer 9 wins over a tag, and a tag over a name. ObsHuman
// alone is translucent, with alpha 0x90, so what lies beneath shows through.
uint32_t ColorFor(const Node& n, const BoxShape& c) {
    if (n.layer == 9) return 0xFF5C6270;
    if (n.tag == "ObsGold") return 0xFFFFC21F;
    if (n.tag == "ObsDiamond") return 0xFF3CF3FF;
    if (n.tag == "ObsWall") return 0xFFE8453C;
    if (n.tag == "ObsRoadBlock") return 0xFFFF8A26;
    if (n.tag == "ObsHuman") return 0x90F25FA6;
    if (n.tag == "ForestEnd") return 0xFFF4F6F8;
    if (n.name == "SpeedUp") return 0xFF27E0A0;
    if (n.name == "SpeedDown") return 0xFF9358EC;
    (void)c;
    return 0xFF888888;
}

// Layer 9 goes to the bottom so that it can't cover anything else; Collect uses 3 for its markers,
// which puts them on top.
int OrderFor(const Node& n) {
    if (n.layer == 9) return 0;
    if (n.tag == "ObsHuman" || n.name == "SpeedUp") return 1;
    return 2;
}

// Positions add up from parent to child, while rotationY turns just the node's own colliders.
void Collect(const Node& n, glm::vec3 origin, std::vector<Rect>& out) {
    glm::vec3 at = origin + n.position;
    bool quarter = std::fmod(std::fabs(n.rotationY), 180.0f) == 90.0f;
    for (const BoxShape& c : n.colliders) {
        glm::vec3 size = c.size, center = c.center;
        if (quarter) {
            std::swap(size.x, size.z);
            // +90 turns local +z to +x, -90 to -x; the offset follows.
            float sgn = n.rotationY > 0 ? 1.0f : -1.0f;
            // A collider centre with x 2 and z 5 moves to x 5, z -2 at +90 and to x -5, z 2 at
            // -90.
            center = {sgn * c.center.z, c.center.y, -sgn * c.center.x};
        } else if (std::fabs(n.rotationY) == 180.0f) {
            // A half turn flips both offsets and leaves the size as it is.
            center = {-c.center.x, c.center.y, -c.center.z};
        }
        glm::vec3 m = at + center;
        out.push_back({m.x - size.x / 2, m.z - size.z / 2, m.x + size.x / 2, m.z + size.z / 2,
                       ColorFor(n, c), OrderFor(n)});
    }
    if (n.name == "OutputNode" || n.name == "RecoverPos" || n.name == "OutPos") {
        uint32_t col = n.name == "OutputNode" ? 0xFF2050FF
                       : n.name == "OutPos"   ? 0xFFFFFFFF
                                              : 0xFF20C040;
        float r = n.name == "OutPos" ? 0.6f : 1.0f;
        // Markers are squares around the node's own position, 2 or 1.2 units wide, and appear even
        // when the node has no collider.
        out.push_back({at.x - r, at.z - r, at.x + r, at.z + r, col, 3});
    }
    for (const Node& c : n.children) Collect(c, at, out);
}

// Pixels outside the picture are dropped, so callers needn't clip. The result is always opaque.
// Red 0xF2 at alpha 0x90 over background red 0x24 gives 242 * 0.565 + 36 * 0.435, cut to 152.
void Blend(Picture& p, int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    uint32_t& d = p.pixels[static_cast<size_t>(y) * p.width + x];
    float a = ((c >> 24) & 0xFF) / 255.0f;
    auto mix = [a](uint32_t s, uint32_t t, int sh) {
        float v = ((s >> sh) & 0xFF) * a + ((t >> sh) & 0xFF) * (1 - a);
        return static_cast<uint32_t>(v) << sh;
    };
    d = 0xFF000000u | mix(c, d, 16) | mix(c, d, 8) | mix(c, d, 0);
}

// 3x5 digits for the index labels.
const char* kDigits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

// Each 3x5 digit is enlarged three times to 9x15 and the next starts 12 pixels on, leaving a gap
// of 3. The number must not be negative, as there is no glyph for a minus sign.
void Label(Picture& p, int number, int x, int y) {
    std::string text = std::to_string(number);
    for (char ch : text) {
        const char* g = kDigits[ch - '0'];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (g[r * 3 + c] == '1')
                    for (int dy = 0; dy < 3; ++dy)
                        for (int dx = 0; dx < 3; ++dx)
                            Blend(p, x + c * 3 + dx, y + r * 3 + dy, 0xFFFFFFFF);
        x += 12;
    }
}
}  // namespace

Picture DrawMap(const Node& piece, int label) {
    std::vector<Rect> rects;
    Collect(piece, glm::vec3(0.0f), rects);
    // The bounds start inside out, so the first rectangle replaces all four. With no rectangles
    // they become 0, which gives a 24 by 42 picture with just the label.
    float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
    for (const Rect& r : rects) {
        x0 = std::min(x0, r.x0);
        z0 = std::min(z0, r.z0);
        x1 = std::max(x1, r.x1);
        z1 = std::max(z1, r.z1);
    }
    if (rects.empty()) x0 = z0 = x1 = z1 = 0;
    Picture p;
    p.width = static_cast<int>((x1 - x0) * kScale) + 2 * kMargin;
    p.height = static_cast<int>((z1 - z0) * kScale) + 2 * kMargin + 18;
    p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0xFF24402C);
    // A stable sort keeps tree order within a level, so later nodes still cover earlier ones.
    std::stable_sort(rects.begin(), rects.end(),
                     [](const Rect& a, const Rect& b) { return a.order < b.order; });
    for (const Rect& r : rects) {
        int px0 = kMargin + static_cast<int>((r.x0 - x0) * kScale);
        // The start is rounded down and the end up, so a sliver such as 0.1 units still fills a
        // pixel.
        int px1 = kMargin + static_cast<int>(std::ceil((r.x1 - x0) * kScale));
        // +z is up in the picture.
        int py0 = 18 + kMargin + static_cast<int>((z1 - r.z1) * kScale);
        int py1 = 18 + kMargin + static_cast<int>(std::ceil((z1 - r.z0) * kScale));
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) Blend(p, x, y, r.color);
    }
    Label(p, label, 4, 3);
    return p;
}

Picture Sheet(const std::vector<Picture>& maps, int maxWidth) {
    int x = 0, y = 0, rowH = 0, w = 0;
    std::vector<std::pair<int, int>> at;
    for (const Picture& m : maps) {
        // The x > 0 test lets a picture wider than maxWidth stand alone in its row instead of
        // leaving an empty row before it.
        if (x > 0 && x + m.width > maxWidth) {
            x = 0;
            y += rowH + 6;
            rowH = 0;
        }
        at.push_back({x, y});
        x += m.width + 6;
        rowH = std::max(rowH, m.height);
        w = std::max(w, x);
    }
    Picture s;
    // At least one pixel each way, so an empty list still yields a valid picture.
    s.width = std::max(w, 1);
    s.height = std::max(y + rowH, 1);
    s.pixels.assign(static_cast<size_t>(s.width) * s.height, 0xFF101418);
    for (size_t i = 0; i < maps.size(); ++i)
        for (int yy = 0; yy < maps[i].height; ++yy)
            std::copy_n(&maps[i].pixels[static_cast<size_t>(yy) * maps[i].width], maps[i].width,
                        &s.pixels[static_cast<size_t>(at[i].second + yy) * s.width + at[i].first]);
    return s;
}

bool SavePng(const Picture& picture, const std::string& file) {
    // The surface uses the picture's own pixels without copying them, so freeing it leaves the
    // buffer alone. The pitch is in bytes, four per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace trackgen
