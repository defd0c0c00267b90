/*
 * Paints full-screen backgrounds and larger props as layered fills on a Canvas and hands them out
 * as a table of sprite definitions. SceneSprites only stores the drawing functions with their
 * paths and sizes; pixels appear when one is called with a canvas. The functions work in pixel
 * coordinates chosen for the size in that table, so changing a size means reworking the matching
 * numbers too. Fills composite source-over, so the order of calls is the stacking order. The grain
 * comes from noise that depends only on its coordinates, so it repeats exactly from run to run.
 */
#include <cmath>
#include <cstdint>
#include <numbers>

#include "Shapes.h"
#include "SpriteSet.h"
#include "Style.h"

// Full-screen pictures and the larger set pieces: the menu's parking lot, the splash, the
// lottery wheel, the drone and the merge flash.
namespace spritegen {

namespace {

using namespace style;
constexpr float kPi = std::numbers::pi_v<float>;
// Ints on purpose of the arithmetic below: kScreenH / 60 counts whole kerb periods, while y /
// kScreenH with a float y gives a fraction from 0 to 1.
constexpr int kScreenW = 1080, kScreenH = 1920;

// Deterministic value noise in 0..1 (integer hash, smooth interpolation).
float Hash(int x, int y) {
    // Unsigned arithmetic wraps by definition, so large products and negative cell indices are
    // well defined here.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits divided by 65535 reach both ends of the range, 0 and 1 included.
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Blends the hashes of the four lattice corners around the point, so one noise cell is one unit
// wide. Callers set the grain by dividing: x / 6 gives cells of 6 pixels, x / 40 broad patches.
float Noise(float x, float y) {
    // floor, not a plain cast, keeps fx and fy in 0..1 for negative coordinates too: -0.25 belongs
    // to cell -1 with fraction 0.75.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // The smoothstep curve has zero slope at 0 and 1, which hides creases at cell borders. A
    // fraction of 0.25 becomes 0.0625 * 2.5 = 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

Shape Screen() { return RoundRectBox(0, 0, kScreenW, kScreenH, 0); }

// Three circles, each smaller, lighter and shifted further up and left, suggest light from the
// upper left; the shadow falls down and right to match. Only the parity of `variant` matters, and
// it picks the leaf colour.
void Tree(Canvas& c, float x, float y, float r, int variant) {
    Rgba leaf = variant % 2 ? Hex(0x3FAE4F) : Hex(0x4CBF5A);
    c.Shadow(Circle(x, y, r), r * 0.25f, r * 0.3f, r * 0.4f, Hex(0x0E2A12, 0.45f));
    c.Fill(Circle(x, y, r), Shade(leaf, -0.25f));
    c.Fill(Circle(x - r * 0.12f, y - r * 0.12f, r * 0.8f), leaf);
    c.Fill(Circle(x - r * 0.3f, y - r * 0.3f, r * 0.4f), Shade(leaf, 0.2f));
}

void Bush(Canvas& c, float x, float y, float r) {
    Rgba leaf = Hex(0x58C465);
    // The lobes are united first so that the shadow and the fill treat them as one outline; drawn
    // one by one, each lobe would cast a shadow on its neighbour.
    Shape b = Unite(Unite(Circle(x - r * 0.6f, y, r * 0.7f), Circle(x + r * 0.6f, y, r * 0.7f)),
                    Circle(x, y - r * 0.3f, r * 0.8f));
    c.Shadow(b, r * 0.15f, r * 0.25f, r * 0.3f, Hex(0x0E2A12, 0.4f));
    c.Fill(b, leaf);
    c.Fill(Circle(x - r * 0.2f, y - r * 0.5f, r * 0.3f), Shade(leaf, 0.25f));
    for (int i = 0; i < 3; ++i)
        c.Fill(Circle(x - r * 0.5f + i * r * 0.5f, y + r * 0.05f * i, r * 0.1f), Hex(0xFF7BA8));
}

void MenuBackground(Canvas& c) {
    // Asphalt with a faint grain and a darker rim.
    c.Fill(Screen(), [](float x, float y) {
        // The weights add up to 1, so n stays in 0..1 and the grain shifts the shade by at most
        // 0.06 either way.
        float n = Noise(x / 6, y / 6) * 0.6f + Noise(x / 40, y / 40) * 0.4f;
        Rgba base = Mix(Hex(0x545E73), Hex(0x4A5366), y / kScreenH);
        Rgba col = Shade(base, (n - 0.5f) * 0.12f);
        float dx = (x - kScreenW * 0.5f) / kScreenW, dy = (y - kScreenH * 0.5f) / kScreenH;
        // The rim darkens with the squared distance from the centre. Halfway along a side the sum
        // is 0.25, giving 0.55 of the full effect; in a corner it is 0.5, and 1.1 is capped at 1.
        return Shade(col, -0.25f * std::min(1.0f, (dx * dx + dy * dy) * 2.2f));
    });
    // Grass verges left and right, with a kerb.
    for (float side : {0.0f, 1.0f}) {
        float x0 = side ? kScreenW - 70.0f : 0.0f, x1 = side ? kScreenW : 70.0f;
        Shape grass = RoundRectBox(x0, 0, x1, kScreenH, 0);
        c.Fill(grass, [](float x, float y) {
            return Shade(Hex(0x5DBB5A), (Noise(x / 9, y / 9) - 0.5f) * 0.18f);
        });
        // The kerb straddles the inner edge of the verge: x = 70 on the left, 1010 on the right.
        float kx = side ? x0 : x1;
        c.Fill(RoundRectBox(kx - 7, 0, kx + 7, kScreenH, 0), Hex(0xD8DCE3));
        // Red blocks of 30 pixels repeat every 60, letting the pale strip beneath show through as
        // the other half.
        for (int i = 0; i < kScreenH / 60 + 1; ++i) {
            c.Fill(RoundRectBox(kx - 7, i * 60.0f, kx + 7, i * 60.0f + 30, 0),
                   Hex(0xE2574C, 0.85f));
        }
    }
    // A garden at the top with trees and flower beds, behind the counters.
    Shape garden = RoundRectBox(0, 0, kScreenW, 150, 0);
    c.Fill(garden, [](float x, float y) {
        return Shade(Hex(0x62C35E), (Noise(x / 9, y / 9) - 0.5f) * 0.18f);
    });
    // The strip starts 4 pixels above the garden's lower edge to cover the join. Its own lower
    // edge, 164, is also the top slice inset in SceneSprites, so the two must move together.
    c.Fill(RoundRectBox(0, 146, kScreenW, 164, 0), Hex(0xD8DCE3));
    for (int i = 0; i < 7; ++i)
        Tree(c, 70 + i * 160.0f + (i % 2) * 20, 70 + (i % 3) * 12, 58 - (i % 3) * 6, i);
    // The right-hand row sits 60 pixels lower and takes the next variant, so the two sides don't
    // mirror each other.
    for (int i = 0; i < 14; ++i) {
        float y = 260 + i * 125.0f;
        Tree(c, 34, y, 30 + (i % 3) * 4, i);
        Tree(c, kScreenW - 34, y + 60, 30 + ((i + 1) % 3) * 4, i + 1);
    }
    // Painted bays along both kerbs and a driving lane with arrows down the middle.
    for (int k = 0; k < 9; ++k) {
        // Nine lines from y = 250 to 1570 bound eight bays a side. The long yellow lines below
        // span the same 8 * 165 pixels, so a new count or pitch has to change in both places.
        float y = 250 + k * 165.0f;
        c.Fill(RoundRectBox(80, y - 5, 250, y + 5, 4), Hex(0xFFFFFF, 0.55f));
        c.Fill(RoundRectBox(kScreenW - 250.0f, y - 5, kScreenW - 80.0f, y + 5, 4),
               Hex(0xFFFFFF, 0.55f));
    }
    for (float x : {262.0f, kScreenW - 262.0f}) {
        c.Fill(RoundRectBox(x - 4, 250, x + 4, 250 + 8 * 165.0f, 4), Hex(0xFFD23F, 0.45f));
    }
    for (float y : {520.0f, 1180.0f}) {
        float x = 540;
        Shape arrow = Polygon({{x, y - 60},
                               {x + 34, y - 18},
                               {x + 12, y - 18},
                               {x + 12, y + 50},
                               {x - 12, y + 50},
                               {x - 12, y - 18},
                               {x - 34, y - 18}},
                              3);
        c.Fill(arrow, Hex(0xFFFFFF, 0.2f));
    }
    // Oil stains give the lot some life.
    for (auto [x, y, r] : {std::tuple{240.f, 760.f, 40.f},
                           {860.f, 980.f, 34.f},
                           {420.f, 1500.f, 46.f},
                           {700.f, 560.f, 28.f}}) {
        // The edge softness grows with the stain, 24 pixels for a radius of 40, so it fades out
        // instead of ending in a rim.
        c.Fill(Ellipse(x, y, r, r * 0.7f), Hex(0x20242E, 0.22f), r * 0.6f);
    }
    // Pavement and a zebra crossing at the bottom, behind the mode buttons.
    Shape pavement = RoundRectBox(0, kScreenH - 250.0f, kScreenW, kScreenH, 0);
    c.Fill(pavement, [](float x, float y) {
        // Integer division numbers the 60-pixel tiles, and the parity of column plus row makes the
        // chequer: (130, 1700) is in column 2, row 28, an even sum, so it gets the lighter colour.
        bool tile = (static_cast<int>(x) / 60 + static_cast<int>(y) / 60) % 2 == 0;
        return Shade(tile ? Hex(0xC9CDD6) : Hex(0xBEC3CD), (Noise(x / 5, y / 5) - 0.5f) * 0.08f);
    });
    // Covers the pavement's upper edge at kScreenH - 250. The strip begins at kScreenH - 262,
    // which is the bottom slice inset in SceneSprites; keep them equal.
    c.Fill(RoundRectBox(0, kScreenH - 262.0f, kScreenW, kScreenH - 246.0f, 0), Hex(0xE6E9EE));
    for (int i = 0; i < 7; ++i) {
        float x = 140 + i * 120.0f;
        c.Fill(RoundRectBox(x, kScreenH - 380.0f, x + 70, kScreenH - 280.0f, 6),
               Hex(0xFFFFFF, 0.55f));
    }
    for (int i = 0; i < 6; ++i) Bush(c, 90 + i * 180.0f, kScreenH - 60.0f, 34);
}

void SplashBackground(Canvas& c) {
    // Sky, sun, ground and road all hang on this height. The sun reaches 200 pixels below it, and
    // the ground painted later hides that part.
    float horizon = 1130;
    c.Fill(Screen(), Linear(0, 0, Hex(0x3A2C8C), 0, horizon, Hex(0xFF8A5B)));
    // The sun sits on the horizon, striped like a retro poster.
    Shape sun = Circle(540, horizon - 60, 260);
    c.Fill(Grow(sun, 80), Hex(0xFFD36B, 0.35f), 120);
    Shape stripes = Circle(0, 0, 0);
    c.Fill(sun, Linear(0, horizon - 320, Hex(0xFFE680), 0, horizon, Hex(0xFF5E7E)));
    // The bars use the sky's colour at the horizon, so they read as gaps cut through the sun. They
    // thicken downwards from 6 to 16 pixels.
    for (int i = 0; i < 5; ++i) {
        float y = horizon - 150 + i * 26.0f;
        c.FillClipped(RoundRectBox(0, y, kScreenW, y + 6 + i * 2.5f, 0), sun, Hex(0xFF8A5B));
    }
    (void)stripes;
    // Ground and a road running to the horizon.
    c.Fill(RoundRectBox(0, horizon, kScreenW, kScreenH, 0),
           Linear(0, horizon, Hex(0x2C2350), 0, kScreenH, Hex(0x171433)));
    // The road is 80 pixels wide at the horizon and runs past both sides of the canvas at the
    // bottom, which gives the steep perspective.
    Shape road =
        Polygon({{500, horizon}, {580, horizon}, {1080 + 300, kScreenH}, {-300, kScreenH}});
    c.Fill(road, Linear(0, horizon, Hex(0x3B3566), 0, kScreenH, Hex(0x26224A)));
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(Polygon({{540 + side * 40, horizon},
                        {540 + side * 44, horizon},
                        {540 + side * 880, kScreenH},
                        {540 + side * 830, kScreenH}}),
               Hex(0xFF5ED1, 0.8f));
    }
    // The power 1.6 squeezes the dashes together near the horizon: the first is about 7 pixels
    // long, the last about 60. Each one covers 45 percent of its step before the curve is applied,
    // and its width grows with the same t.
    for (int i = 0; i < 9; ++i) {
        float t0 = std::pow(i / 9.0f, 1.6f), t1 = std::pow((i + 0.45f) / 9.0f, 1.6f);
        float y0 = horizon + t0 * (kScreenH - horizon), y1 = horizon + t1 * (kScreenH - horizon);
        float w0 = 2 + t0 * 22, w1 = 2 + t1 * 22;
        c.Fill(Polygon({{540 - w0, y0}, {540 + w0, y0}, {540 + w1, y1}, {540 - w1, y1}}),
               Hex(0xFFE680, 0.9f));
    }
    // The emblem: a shield with a chequered band and a drift swoosh, room above it for the title.
    float ex = 540, ey = 820;
    Shape shield = Polygon({{ex - 190, ey - 170},
                            {ex + 190, ey - 170},
                            {ex + 170, ey + 60},
                            {ex, ey + 200},
                            {ex - 170, ey + 60}},
                           26);
    c.Shadow(shield, 0, 18, 30, Hex(0x0B0820, 0.55f));
    // The larger white shape under the blue one leaves a 12-pixel border around the shield.
    c.Fill(Grow(shield, 12), kWhite);
    c.Fill(shield, Linear(0, ey - 190, Hex(0x4FC3FF), 0, ey + 220, Hex(0x2F55E0)));
    // The band is wider than the shield and exactly 16 by 2 cells of 30 by 35 pixels; clipping
    // each cell to the intersection trims the chequer to the shield's outline.
    Shape band = RoundRectBox(ex - 240, ey - 60, ex + 240, ey + 10, 0);
    for (int k = 0; k < 16; ++k) {
        for (int r = 0; r < 2; ++r) {
            float x = ex - 240 + k * 30.0f, y = ey - 60 + r * 35.0f;
            Rgba cell = (k + r) % 2 ? Hex(0x1B2340) : kWhite;
            c.FillClipped(RoundRectBox(x, y, x + 30, y + 35, 0), Intersect(shield, band), cell);
        }
    }
    c.Stroke(Grow(shield, 12), 4, Hex(0x1B2340, 0.6f));
    for (int i = 0; i < 6; ++i) {
        float y = 1400 + i * 70.0f;
        c.Fill(Capsule(80 + i * 20.0f, y, 300 + i * 10.0f, y, 4), Hex(0xFFFFFF, 0.18f));
        c.Fill(Capsule(kScreenW - 80 - i * 20.0f, y + 30, kScreenW - 300 - i * 10.0f, y + 30, 4),
               Hex(0xFFFFFF, 0.18f));
    }
    // The best car races off towards the sun.
    Canvas car(256, 256);
    // DrawCar centres the car on a 256-pixel canvas, so it is drawn apart and then enlarged to 460
    // pixels. Id 30 is the lowest id that gets the neon glow.
    DrawCar(car, 30);
    c.Draw(car, {540 - 230, 1330, 540 + 230, 1790});
}

// Sector i is centred i * 60 degrees clockwise from the top.
void Wheel(Canvas& c) {
    const float cx = 360, cy = 360, r = 340;
    const Rgba sectors[] = {Hex(0xFFD23F), Hex(0xFF7AA8), Hex(0x5CC4FF),
                            Hex(0x6EDB78), Hex(0xFF9F43), Hex(0xB38CFF)};
    c.Shadow(Circle(cx, cy, r), 0, 8, 14, kShadow);
    c.Fill(Circle(cx, cy, r), Linear(0, cy - r, Hex(0x7B4BD8), 0, cy + r, Hex(0x4E2A9E)));
    float inner = r - 38;
    for (int i = 0; i < 6; ++i) {
        // Angles run clockwise from the top, hence sin for x and minus cos for y below. Sector 0
        // spans -30 to 30 degrees.
        float a0 = (i * 60 - 30) * kPi / 180, a1 = (i * 60 + 30) * kPi / 180;
        Rgba col = sectors[i];
        c.Fill(Sector(cx, cy, inner, a0, a1), Radial(cx, cy, inner, Shade(col, 0.35f), col));
    }
    // The spokes lie on the sector borders at 30, 90, 150 degrees and so on, covering the seams;
    // the ring stroked afterwards covers their outer ends.
    for (int i = 0; i < 6; ++i) {
        float a = (i * 60 + 30) * kPi / 180;
        c.Fill(Capsule(cx, cy, cx + std::sin(a) * inner, cy - std::cos(a) * inner, 4), kWhite);
    }
    c.Stroke(Circle(cx, cy, inner), 8, Hex(0xFFFFFF, 0.9f));
    for (int i = 0; i < 18; ++i) {
        // Bulbs sit every 20 degrees starting at 10, midway across the 38-pixel rim. An even count
        // keeps the two colours alternating all the way round.
        float a = i * kPi / 9 + kPi / 18;
        float x = cx + std::sin(a) * (r - 19), y = cy - std::cos(a) * (r - 19);
        Rgba bulb = i % 2 ? Hex(0xFFFFFF) : Hex(0xFFE066);
        c.Fill(Circle(x, y, 14), WithAlpha(bulb, 0.4f), 8);
        c.Fill(Circle(x, y, 9), bulb);
    }
}

void Drone(Canvas& c) {
    Rgba body = Hex(0x3E9BFF);
    // The hanging gift first so the strings run behind the body.
    c.Fill(Capsule(110, 92, 100, 132, 2), Hex(0x2B3A67));
    c.Fill(Capsule(146, 92, 156, 132, 2), Hex(0x2B3A67));
    Gift(c, {86, 118, 170, 190}, Hex(0xF0484E), Hex(0xFFD23F));
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(Capsule(128, 70, 128 + side * 86, 44, 7), Hex(0x2B3A67));
        float rx = 128 + side * 88;
        c.Fill(Ellipse(rx, 34, 46, 10), Hex(0xFFFFFF, 0.45f));
        c.Stroke(Ellipse(rx, 34, 46, 10), 2, Hex(0xFFFFFF, 0.8f));
        c.Fill(RoundRect(rx, 42, 7, 10, 3), Hex(0x2B3A67));
    }
    // The hull comes after the strings and arms to hide their inner ends, just as the gift, whose
    // top is at 118, overlaps the strings' lower ends at 132.
    Shape hull = RoundRect(128, 76, 46, 24, 20);
    c.Shadow(hull, 0, 6, 8, kShadow);
    c.Fill(hull, Linear(0, 52, Shade(body, 0.25f), 0, 100, body));
    c.Stroke(hull, 2.5f, Shade(body, -0.4f));
    c.Fill(Ellipse(128, 72, 16, 10), Hex(0x27344F));
    c.Fill(Circle(122, 69, 4), Hex(0xFFFFFF, 0.7f));
    c.Fill(Circle(96, 82, 4), Hex(0x5BE37A));
    c.Fill(Circle(160, 82, 4), Hex(0xFF5A5F));
}

void MergeFlash(Canvas& c) {
    const float cx = 128, cy = 128;
    for (int i = 0; i < 12; ++i) {
        // Here w is half the ray's angle in radians. Even rays are wider and longer, and their 122
        // pixels stay inside the 128 available from the centre.
        float a = i * kPi / 6, w = (i % 2 ? 0.07f : 0.12f), len = i % 2 ? 96.0f : 122.0f;
        Shape ray = Polygon({{cx, cy},
                             {cx + std::sin(a - w) * len, cy - std::cos(a - w) * len},
                             {cx + std::sin(a + w) * len, cy - std::cos(a + w) * len}});
        // The outer colour is transparent at the ray's own length, so long and short rays alike
        // fade out at their tips.
        c.Fill(ray, Radial(cx, cy, len, Hex(0xFFF3B0, 0.95f), Hex(0xFFD23F, 0.0f)), 3);
    }
    c.Fill(Circle(cx, cy, 70), Hex(0xFFFFFF, 0.55f), 60);
    c.Fill(Circle(cx, cy, 30), Hex(0xFFFFFF, 0.95f), 20);
}

}  // namespace

// The four numbers after the menu's drawing function are its slice insets; 164 and 262 match the
// strips that border the asphalt in MenuBackground.
std::vector<SpriteDef> SceneSprites() {
    auto cut = AlphaKind::Cutout;
    return {
        // Sliced above the asphalt and below it: on a taller screen the garden stays at the top
        // and the pavement at the bottom, and only the asphalt between them grows.
        {"UI/bg_menu", kScreenW, kScreenH, AlphaKind::Opaque, MenuBackground, {0, 164, 0, 262}},
        {"UI/bg_splash", kScreenW, kScreenH, AlphaKind::Opaque, SplashBackground},
        {"UI/turntable_wheel", 720, 720, cut, Wheel},
        {"UI/turntable_pointer", 96, 128, cut,
         [](Canvas& c) {
             Shape pin = Unite(Circle(48, 44, 34), Polygon({{20, 60}, {76, 60}, {48, 120}}, 2));
             c.Shadow(pin, 0, 5, 6, kShadow);
             c.Fill(pin, Linear(0, 10, Hex(0xFF7B7F), 0, 120, Hex(0xE0343A)));
             c.Stroke(pin, 3, Hex(0xA31F25));
             c.Fill(Circle(48, 44, 13), kWhite);
         }},
        {"UI/turntable_center", 200, 200, cut,
         [](Canvas& c) {
             c.Fill(Circle(100, 96, 86), Linear(0, 10, Hex(0xFFE27A), 0, 182, Hex(0xF2A516)));
             Disc(c, 100, 94, 70, kRed);
         }},
        {"UI/drone", 256, 192, cut, Drone},
        {"UI/merge_flash", 256, 256, cut, MergeFlash},
    };
}

}  // namespace spritegen
