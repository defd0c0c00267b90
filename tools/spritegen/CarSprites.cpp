#include <algorithm>
#include <cmath>

#include "Shapes.h"
#include "SpriteSet.h"
#include "Style.h"

// Top-down cars, nose up, one per catalogue id. Five body families follow the level ladder
// (hatch, sedan, muscle, sports, hyper); within a family the paint, stripes, spoiler and extras
// change, and the top levels glow.
namespace spritegen {

namespace {

constexpr int kCarCount = 39;
constexpr int kSize = 256;
constexpr float kCx = kSize * 0.5f;
constexpr float kCy = kSize * 0.5f;

struct Family {
    float halfLength;
    float frontHalfWidth;
    float midHalfWidth;
    float rearHalfWidth;
    float round;
    float cabinFront;  // cabin spans these offsets from the centre (negative = towards the nose)
    float cabinRear;
    float cabinHalfWidth;
    float wheelHalfWidth;
};

const Family kFamilies[] = {
    {78, 54, 58, 56, 30, -30, 42, 46, 12},   // hatch: short and round, big glasshouse
    {102, 46, 53, 51, 18, -30, 40, 42, 11},  // sedan: slim, three boxes
    {108, 57, 63, 63, 8, -4, 60, 45, 16},    // muscle: boxy, long hood, cabin set back
    {106, 38, 62, 62, 14, -16, 36, 36, 15},  // sports: wedge nose, low narrow cabin
    {110, 28, 66, 58, 12, -44, 34, 26, 15},  // hyper: needle nose, long bubble canopy
};

const uint32_t kPaints[] = {
    0xE8453C,  // red
    0x3B7BEA,  // blue
    0xFFC21F,  // yellow
    0x1E9A52,  // racing green
    0xFF8A26,  // orange
    0x9358EC,  // purple
    0x3C4150,  // graphite
    0xF2F4F7,  // white
    0xF25FA6,  // pink
    0x27C9E0,  // cyan
    0x8BD13E,  // lime
    0xAAB6C6,  // silver
};

const uint32_t kGlows[] = {0x3CF3FF, 0xFF4FD8, 0xFFE34D, 0x7CFF6B};

struct CarLook {
    int familyIndex;
    Rgba paint;
    Rgba trim;     // stripes and accents
    int stripes;   // 0 none, 1 twin racing stripes, 2 wide centre stripe, 3 side stripes, 4 roundel
    int spoiler;   // 0 none, 1 lip, 2 wing, 3 big wing with end plates
    bool scoop;    // hood scoop
    bool intakes;  // side intakes
    bool glow;     // neon halo for the top levels
    Rgba glowColor;
    bool golden;   // the last car
    int roof;      // 0 body colour, 1 white, 2 black
    Family shape;  // the family's proportions, nudged per car
};

CarLook LookFor(int id) {
    CarLook look{};
    look.familyIndex = std::min(id / 8, 4);
    int v = id % 8;
    // Each car nudges its family's proportions so that no two share a silhouette.
    look.shape = kFamilies[look.familyIndex];
    look.shape.halfLength += (v % 4 - 1.5f) * 4;
    float widen = ((v / 2) % 3 - 1) * 3.0f;
    look.shape.frontHalfWidth += widen;
    look.shape.midHalfWidth += widen;
    look.shape.rearHalfWidth += widen;
    look.roof = look.familyIndex == 4 ? 0 : (v * 2 + look.familyIndex) % 3;
    if (look.familyIndex == 0 && look.roof == 2) look.roof = 1;
    // Paints step by five through the table so neighbours never share a colour.
    uint32_t paint = kPaints[(id * 5 + look.familyIndex) % 12];
    look.paint = Hex(paint);
    bool lightPaint = paint == 0xF2F4F7 || paint == 0xFFC21F || paint == 0x8BD13E;
    look.trim = lightPaint ? Hex(0x2B3A67) : Hex(0xFFFFFF);
    if (id % 3 == 2 && !lightPaint) look.trim = Hex(0xFFD23F);
    look.stripes = (v * 3 + look.familyIndex) % 5;
    if (id == 0) look.stripes = 0;
    switch (look.familyIndex) {
        case 0:
            look.spoiler = v >= 5 ? 1 : 0;
            break;
        case 1:
            look.spoiler = v % 2 ? 1 : 0;
            break;
        case 2:
            look.spoiler = v >= 4 ? 2 : 1;
            break;
        case 3:
            look.spoiler = v >= 3 ? 3 : 2;
            break;
        default:
            look.spoiler = 3;
            break;
    }
    look.scoop = look.familyIndex == 2 || (look.familyIndex == 1 && v >= 6);
    look.intakes = look.familyIndex >= 3;
    look.glow = id >= 30;
    look.glowColor = Hex(kGlows[id % 4]);
    look.golden = id == kCarCount - 1;
    if (look.golden) {
        look.paint = Hex(0xF2B630);
        look.trim = Hex(0x2B2F3A);
        look.glowColor = Hex(0xFFE680);
    }
    return look;
}

// The body outline: a symmetric polygon through nose, shoulders and tail, rounded by `round`.
Shape Body(const Family& f) {
    float r = f.round, L = f.halfLength - f.round;  // the outline before rounding
    auto in = [r](float w) { return std::max(w - r, 2.0f); };
    Points pts{
        {kCx - in(f.frontHalfWidth), kCy - L},        {kCx + in(f.frontHalfWidth), kCy - L},
        {kCx + in(f.midHalfWidth), kCy - L * 0.45f},  {kCx + in(f.midHalfWidth), kCy + L * 0.2f},
        {kCx + in(f.rearHalfWidth), kCy + L * 0.7f},  {kCx + in(f.rearHalfWidth) * 0.96f, kCy + L},
        {kCx - in(f.rearHalfWidth) * 0.96f, kCy + L}, {kCx - in(f.rearHalfWidth), kCy + L * 0.7f},
        {kCx - in(f.midHalfWidth), kCy + L * 0.2f},   {kCx - in(f.midHalfWidth), kCy - L * 0.45f},
    };
    return Polygon(pts, r);
}

void DrawWheels(Canvas& c, const Family& f) {
    float L = f.halfLength;
    for (float wy : {kCy - L * 0.58f, kCy + L * 0.58f}) {
        float halfWidth = (wy < kCy ? f.midHalfWidth : std::max(f.midHalfWidth, f.rearHalfWidth));
        for (float side : {-1.0f, 1.0f}) {
            float wx = kCx + side * (halfWidth - f.wheelHalfWidth * 0.55f);
            Shape tyre = RoundRect(wx, wy, f.wheelHalfWidth, 22, 6);
            c.Fill(tyre, Hex(0x23262E));
            c.Fill(RoundRect(wx + side * 3, wy, f.wheelHalfWidth * 0.45f, 16, 3), Hex(0x4A505C));
        }
    }
}

void DrawSpoiler(Canvas& c, const CarLook& look) {
    const Family& f = look.shape;
    float rear = kCy + f.halfLength;
    Rgba wing = Hex(0x2E323E);
    if (look.spoiler == 0) return;
    if (look.spoiler == 1) {
        Shape lip = RoundRect(kCx, rear - 7, f.rearHalfWidth - 10, 5, 4);
        c.Fill(lip, Shade(look.paint, -0.35f));
        return;
    }
    float span = f.rearHalfWidth + (look.spoiler == 3 ? 10 : 4);
    float y = rear - 6;
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(RoundRect(kCx + side * span * 0.5f, y - 8, 4, 9, 2), Hex(0x2A2E3A));
    }
    Shape blade = RoundRect(kCx, y, span, look.spoiler == 3 ? 9 : 7, 5);
    c.Shadow(blade, 0, 4, 5, style::kShadow);
    c.Fill(blade, Linear(0, y - 8, Shade(wing, 0.25f), 0, y + 8, wing));
    c.Stroke(blade, 2.0f, Hex(0x1B1E26));
    if (look.spoiler == 3) {
        for (float side : {-1.0f, 1.0f}) {
            Shape plate = RoundRect(kCx + side * (span - 2), y, 4, 14, 2);
            c.Fill(plate, look.glow ? look.glowColor : look.paint);
            c.Stroke(plate, 1.5f, Hex(0x1B1E26));
        }
    }
}

void DrawStripes(Canvas& c, const CarLook& look, const Shape& body) {
    const Family& f = look.shape;
    Box b = body.bounds;
    switch (look.stripes) {
        case 1:
            for (float side : {-1.0f, 1.0f}) {
                c.FillClipped(RoundRectBox(kCx + side * 6 - 5, b.y0, kCx + side * 6 + 5, b.y1, 0),
                              Grow(body, -1), look.trim);
            }
            break;
        case 2:
            c.FillClipped(RoundRectBox(kCx - 11, b.y0, kCx + 11, b.y1, 0), Grow(body, -1),
                          look.trim);
            break;
        case 3:
            for (float side : {-1.0f, 1.0f}) {
                float x = kCx + side * (f.midHalfWidth - 9);
                c.FillClipped(RoundRectBox(x - 3, kCy - f.halfLength * 0.45f, x + 3,
                                           kCy + f.halfLength * 0.45f, 3),
                              Grow(body, -3), look.trim);
            }
            break;
        case 4: {
            // A roundel with a star on the hood, like a race number plate without the number.
            float hy = kCy - f.halfLength + (f.cabinFront + f.halfLength) * 0.5f + 6;
            c.Fill(Circle(kCx, hy, 15), look.trim);
            c.Fill(Star(kCx, hy, 11, 4.5f, 5),
                   look.trim.r > 0.9f && look.trim.b > 0.9f ? look.paint : Hex(0x2B3A67));
            break;
        }
        default:
            break;
    }
}

void DrawCabin(Canvas& c, const CarLook& look) {
    const Family& f = look.shape;
    float y0 = kCy + f.cabinFront, y1 = kCy + f.cabinRear, w = f.cabinHalfWidth;
    Rgba glass = Hex(0x27344F);
    if (look.familyIndex == 4) {
        // Bubble canopy.
        Shape canopy = Ellipse(kCx, (y0 + y1) * 0.5f, w, (y1 - y0) * 0.5f);
        c.Fill(Grow(canopy, 3), Shade(look.paint, -0.35f));
        c.Fill(canopy, Linear(0, y0, Hex(0x5C7FB8), 0, y1, glass));
        c.Fill(Rotate(Ellipse(kCx - w * 0.35f, y0 + (y1 - y0) * 0.3f, w * 0.18f, (y1 - y0) * 0.22f),
                      kCx, kCy, -0.15f),
               Hex(0xFFFFFF, 0.35f));
        return;
    }
    float len = y1 - y0;
    Shape cabin = Polygon({{kCx - w * 0.78f, y0},
                           {kCx + w * 0.78f, y0},
                           {kCx + w, y0 + len * 0.3f},
                           {kCx + w, y1 - 4},
                           {kCx - w, y1 - 4},
                           {kCx - w, y0 + len * 0.3f}},
                          5);
    c.Fill(cabin, glass);
    // Roof panel over the glass leaves the windscreen at the front and the rear window behind.
    float roofFront = y0 + len * (look.familyIndex == 0 ? 0.3f : 0.34f);
    float roofRear = y1 - len * (look.familyIndex == 0 ? 0.12f : 0.2f);
    Shape roof = RoundRectBox(kCx - w + 5, roofFront, kCx + w - 5, roofRear, 8);
    Rgba roofColor = look.paint;
    if (look.roof == 1) roofColor = Hex(0xF4F6F8);
    if (look.roof == 2) roofColor = Hex(0x30343F);
    c.Fill(roof, Linear(kCx - w, 0, Shade(roofColor, 0.12f), kCx + w, 0, Shade(roofColor, -0.12f)));
    c.Stroke(roof, 1.5f, Shade(roofColor, -0.3f));
    c.Fill(Polygon({{kCx - w * 0.55f, y0 + 4},
                    {kCx - w * 0.2f, y0 + 4},
                    {kCx - w * 0.45f, roofFront - 3},
                    {kCx - w * 0.8f, roofFront - 3}}),
           Hex(0xFFFFFF, 0.28f));
}

void DrawLights(Canvas& c, const CarLook& look) {
    const Family& f = look.shape;
    float front = kCy - f.halfLength, rear = kCy + f.halfLength;
    for (float side : {-1.0f, 1.0f}) {
        float fx = kCx + side * (f.frontHalfWidth - (look.familyIndex >= 3 ? 9 : 14));
        Shape head = look.familyIndex >= 3
                         ? Rotate(RoundRect(fx, front + 9, 8, 3, 3), fx, front + 9, side * 0.35f)
                         : Ellipse(fx, front + 8, 8, 5);
        c.Fill(Grow(head, 4), Hex(0xFFF6C0, 0.35f), 4);
        c.Fill(head, Hex(0xFFF8D8));
        float tx = kCx + side * (f.rearHalfWidth - 14);
        c.Fill(RoundRect(tx, rear - 5, 9, 3, 2), Hex(0xFF3B3B));
    }
}

}  // namespace

void DrawCar(Canvas& c, int id) {
    CarLook look = LookFor(id);
    const Family& f = look.shape;
    Shape body = Body(f);

    c.Shadow(body, 0, 8, 12, Hex(0x101528, 0.45f));
    if (look.glow) {
        c.Fill(Grow(body, 10), WithAlpha(look.glowColor, 0.55f), 16);
        c.Fill(Grow(body, 3), WithAlpha(look.glowColor, 0.8f), 5);
    }
    DrawWheels(c, f);

    Rgba paint = look.paint;
    Rgba edge = Shade(paint, -0.38f);
    Rgba shine = Shade(paint, 0.25f);
    auto sdf = body.sdf;
    c.Fill(body, [=](float x, float y) {
        // Darker towards the edge, a light sheen along the left of the centre line.
        float inset = std::clamp(-sdf(x, y) / 16.0f, 0.0f, 1.0f);
        Rgba col = Mix(edge, paint, std::sqrt(inset));
        float sheen = std::exp(-(x - kCx + 14) * (x - kCx + 14) / 260.0f) * 0.35f * inset;
        return Mix(col, shine, sheen);
    });
    if (look.golden) {
        c.FillClipped(RoundRectBox(kCx - 3, kCy - f.halfLength, kCx + 3, kCy + f.halfLength, 0),
                      body, Hex(0xFFF2B0, 0.6f));
    }
    DrawStripes(c, look, body);
    if (look.scoop) {
        float sy = kCy - f.halfLength * 0.5f;
        Shape scoop = RoundRect(kCx, sy, 12, 16, 5);
        c.Fill(scoop, Shade(paint, -0.25f));
        c.Fill(RoundRect(kCx, sy - 10, 8, 3, 2), Hex(0x1B1E26));
    }
    if (look.intakes) {
        for (float side : {-1.0f, 1.0f}) {
            float ix = kCx + side * (f.midHalfWidth - 12);
            Shape intake = Rotate(RoundRect(ix, kCy + 18, 4, 14, 3), ix, kCy + 18, side * -0.2f);
            c.Fill(intake, Hex(0x1B1E26, 0.85f));
        }
    }
    DrawCabin(c, look);
    DrawLights(c, look);
    // Side mirrors for the cars with a glasshouse.
    if (look.familyIndex < 4) {
        float my = kCy + f.cabinFront + 10;
        for (float side : {-1.0f, 1.0f}) {
            float mx = kCx + side * (f.midHalfWidth + 2);
            c.Fill(Rotate(Ellipse(mx, my, 7, 4), mx, my, side * 0.4f), Shade(paint, -0.2f));
        }
    }
    c.Stroke(body, 2.5f, Shade(paint, -0.55f));
    DrawSpoiler(c, look);
    if (look.glow) {
        // Neon strip along the sides.
        for (float side : {-1.0f, 1.0f}) {
            float x = kCx + side * (f.midHalfWidth - 4);
            c.Fill(Capsule(x, kCy - f.halfLength * 0.35f, x, kCy + f.halfLength * 0.3f, 2.0f),
                   look.glowColor);
        }
    }
}

std::vector<SpriteDef> CarSprites() {
    std::vector<SpriteDef> cars;
    for (int id = 0; id < kCarCount; ++id) {
        cars.push_back({"Car/Car2D/car" + std::to_string(id), kSize, kSize, AlphaKind::Cutout,
                        [id](Canvas& c) { DrawCar(c, id); }});
    }
    return cars;
}

}  // namespace spritegen
