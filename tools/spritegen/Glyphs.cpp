/*
 * Draws flat icons on a Canvas by stacking simple filled shapes around a centre (cx, cy).
 * Positions, sizes and corner radii are fractions of s, so an icon keeps its proportions at any
 * scale, and y grows downwards. Within a function the order of fills is the layering: details in
 * the accent colour go over the base, and parts in the base colour may go over those again.
 * Nothing is remembered between calls; only the canvas changes.
 */
#include "Glyphs.h"

#include <cmath>
#include <numbers>

#include "Shapes.h"

namespace spritegen::glyph {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

void Speaker(Canvas& c, float cx, float cy, float s, Rgba color, bool on) {
    // The loudspeaker sits left of centre to leave room on the right for the waves or the cross.
    float x = cx - s * 0.18f;
    c.Fill(Polygon({{x - s * 0.28f, cy - s * 0.12f},
                    {x - s * 0.1f, cy - s * 0.12f},
                    {x + s * 0.12f, cy - s * 0.32f},
                    {x + s * 0.12f, cy + s * 0.32f},
                    {x - s * 0.1f, cy + s * 0.12f},
                    {x - s * 0.28f, cy + s * 0.12f}},
                   s * 0.03f),
           color);
    if (on) {
        for (float r : {s * 0.2f, s * 0.36f}) {
            // Each wave is a full ring cut down by a triangle that opens to the right, so only the
            // arc facing away from the loudspeaker remains.
            Shape arc = Intersect(
                Ring(Circle(x + s * 0.1f, cy, r), s * 0.07f),
                Polygon({{x + s * 0.14f, cy}, {x + s, cy - s * 0.7f}, {x + s, cy + s * 0.7f}}));
            c.Fill(arc, color);
        }
    } else {
        float ox = cx + s * 0.24f;
        c.Fill(Capsule(ox - s * 0.12f, cy - s * 0.12f, ox + s * 0.12f, cy + s * 0.12f, s * 0.045f),
               color);
        c.Fill(Capsule(ox + s * 0.12f, cy - s * 0.12f, ox - s * 0.12f, cy + s * 0.12f, s * 0.045f),
               color);
    }
}

void Share(Canvas& c, float cx, float cy, float s, Rgba color) {
    float ax = cx + s * 0.22f, ay = cy - s * 0.24f, bx = cx - s * 0.22f, by = cy,
          dx = cx + s * 0.22f, dy = cy + s * 0.24f;
    c.Fill(Capsule(ax, ay, bx, by, s * 0.04f), color);
    c.Fill(Capsule(dx, dy, bx, by, s * 0.04f), color);
    // The first element spells out std::pair so that the list's type can be deduced; the bare
    // braces after it rely on that. The discs come after the links and cover their ends.
    for (auto [x, y] : {std::pair{ax, ay}, {bx, by}, {dx, dy}})
        c.Fill(Circle(x, y, s * 0.11f), color);
}

void Shop(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent) {
    c.Fill(RoundRectBox(cx - s * 0.3f, cy - s * 0.05f, cx + s * 0.3f, cy + s * 0.32f, s * 0.04f),
           color);
    c.Fill(RoundRectBox(cx - s * 0.08f, cy + s * 0.08f, cx + s * 0.08f, cy + s * 0.32f, s * 0.02f),
           accent);
    // The striped awning.
    for (int i = 0; i < 4; ++i) {
        // Four scallops of 0.18s tile the awning from -0.36s to +0.36s. They reach below the
        // wall's top edge, so they must be drawn after the wall.
        float x0 = cx - s * 0.36f + i * s * 0.18f;
        Shape scallop =
            Unite(RoundRectBox(x0, cy - s * 0.3f, x0 + s * 0.18f, cy - s * 0.08f, s * 0.02f),
                  Circle(x0 + s * 0.09f, cy - s * 0.08f, s * 0.09f));
        c.Fill(scallop, i % 2 ? accent : color);
    }
}

void Calendar(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent) {
    Shape page =
        RoundRectBox(cx - s * 0.32f, cy - s * 0.26f, cx + s * 0.32f, cy + s * 0.32f, s * 0.07f);
    c.Fill(page, color);
    // The strip is far wider than the page and is cut by it, so the header takes on the page's
    // rounded top corners. It colours the top 0.18s of the page.
    c.FillClipped(RoundRectBox(cx - s, cy - s, cx + s, cy - s * 0.08f, 0), page, accent);
    for (float x : {cx - s * 0.16f, cx + s * 0.16f}) {
        // The binder rings straddle the page's top edge and are drawn after the header, so their
        // lower parts stand out against the accent.
        c.Fill(RoundRect(x, cy - s * 0.28f, s * 0.04f, s * 0.09f, s * 0.04f), color);
    }
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 3; ++k) {
            // With s = 100 the day marks are centred at x offsets -17, 0 and 17 and y offsets 4
            // and 18, below the header, which ends at -8.
            c.Fill(RoundRect(cx - s * 0.17f + k * s * 0.17f, cy + s * 0.04f + r * s * 0.14f,
                             s * 0.05f, s * 0.045f, s * 0.02f),
                   accent);
        }
    }
}

void Clipboard(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent) {
    c.Fill(RoundRectBox(cx - s * 0.28f, cy - s * 0.3f, cx + s * 0.28f, cy + s * 0.36f, s * 0.06f),
           color);
    c.Fill(RoundRectBox(cx - s * 0.12f, cy - s * 0.38f, cx + s * 0.12f, cy - s * 0.24f, s * 0.05f),
           accent);
    for (int i = 0; i < 3; ++i) {
        // With s = 100 the three rows fall at y offsets -10, 5 and 20, each a bullet and a line
        // sharing the same y.
        float y = cy - s * 0.1f + i * s * 0.15f;
        c.Fill(Circle(cx - s * 0.15f, y, s * 0.035f), accent);
        c.Fill(Capsule(cx - s * 0.06f, y, cx + s * 0.17f, y, s * 0.03f), accent);
    }
}

void Trophy(Canvas& c, float cx, float cy, float s, Rgba color) {
    // The bowl is the lower half of a circle, kept by intersecting it with a box that starts at
    // the circle's centre. The straight rim reaches 0.02s below that cut, so the two parts join
    // without a seam.
    Shape cup =
        Unite(Intersect(Circle(cx, cy - s * 0.2f, s * 0.26f),
                        RoundRectBox(cx - s, cy - s * 0.2f, cx + s, cy + s, 0)),
              RoundRectBox(cx - s * 0.26f, cy - s * 0.34f, cx + s * 0.26f, cy - s * 0.18f, 0));
    c.Fill(cup, color);
    for (float side : {-1.0f, 1.0f}) {
        // The handle rings are centred just outside the cup's side at 0.26s, so their inner halves
        // merge into it and only the outer loops show.
        c.Fill(Ring(Circle(cx + side * s * 0.27f, cy - s * 0.16f, s * 0.1f), s * 0.05f), color);
    }
    c.Fill(RoundRectBox(cx - s * 0.05f, cy + s * 0.04f, cx + s * 0.05f, cy + s * 0.22f, 0), color);
    c.Fill(RoundRectBox(cx - s * 0.2f, cy + s * 0.2f, cx + s * 0.2f, cy + s * 0.32f, s * 0.03f),
           color);
}

void Garage(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent) {
    c.Fill(Polygon({{cx - s * 0.38f, cy - s * 0.08f},
                    {cx, cy - s * 0.36f},
                    {cx + s * 0.38f, cy - s * 0.08f},
                    {cx + s * 0.34f, cy + s * 0.32f},
                    {cx - s * 0.34f, cy + s * 0.32f}},
                   s * 0.03f),
           color);
    Shape door =
        RoundRectBox(cx - s * 0.22f, cy - s * 0.02f, cx + s * 0.22f, cy + s * 0.32f, s * 0.02f);
    c.Fill(door, accent);
    for (int i = 1; i < 4; ++i) {
        // The door is 0.34s high, so a step of 0.085s places three slats that divide it into four
        // equal panels.
        float y = cy - s * 0.02f + i * s * 0.085f;
        c.Fill(RoundRectBox(cx - s * 0.22f, y - s * 0.012f, cx + s * 0.22f, y + s * 0.012f, 0),
               color);
    }
}

void Wheel(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent) {
    float r = s * 0.34f;
    for (int i = 0; i < 6; ++i) {
        // Six sectors of 60 degrees, in radians, close the circle. The count has to stay even, or
        // the first and last sectors would get the same colour and touch.
        float a0 = i * kPi / 3, a1 = a0 + kPi / 3;
        c.Fill(Sector(cx, cy, r, a0, a1), i % 2 ? accent : color);
    }
    c.Stroke(Circle(cx, cy, r), s * 0.05f, color);
    c.Fill(Circle(cx, cy, s * 0.08f), color);
    // The pointer hangs from above the wheel with its tip inside the rim: for s = 100 the rim is
    // at y offset -34, the pointer's base at -44 and its tip at -28.
    c.Fill(Polygon({{cx - s * 0.07f, cy - r - s * 0.1f},
                    {cx + s * 0.07f, cy - r - s * 0.1f},
                    {cx, cy - r + s * 0.06f}}),
           color);
}

void Play(Canvas& c, float cx, float cy, float s, Rgba color) {
    // The triangle reaches further right than left to look centred: for s = 100 its corners lie at
    // x offsets -20, -20 and 32, a mean of about -3.
    c.Fill(
        Polygon(
            {{cx - s * 0.2f, cy - s * 0.3f}, {cx + s * 0.32f, cy}, {cx - s * 0.2f, cy + s * 0.3f}},
            s * 0.05f),
        color);
}

void Infinity(Canvas& c, float cx, float cy, float s, Rgba color) {
    // A lemniscate traced by short round-ended strokes.
    float a = s * 0.42f;
    // At t = 0 the point is the right tip (cx + a, cy), at pi / 2 it passes through the centre,
    // and at pi it is the left tip. The divisor stays between 1 and 2, so it can't reach zero.
    auto point = [&](float t) {
        float d = 1.0f + std::sin(t) * std::sin(t);
        return std::pair{cx + a * std::cos(t) / d, cy + a * std::sin(t) * std::cos(t) / d};
    };
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        auto [x0, y0] = point(2 * kPi * i / kSteps);
        auto [x1, y1] = point(2 * kPi * (i + 1) / kSteps);
        // Neighbouring strokes share an end point, and the round ends hide the bends. Fills
        // composite source-over, so a translucent colour would show darker or denser spots at
        // these overlaps.
        c.Fill(Capsule(x0, y0, x1, y1, s * 0.055f), color);
    }
}

void Flag(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent) {
    float x0 = cx - s * 0.24f, y0 = cy - s * 0.32f;
    c.Fill(Capsule(x0, y0, x0, cy + s * 0.36f, s * 0.035f), color);
    Shape cloth = RoundRectBox(x0, y0, cx + s * 0.3f, cy + s * 0.06f, s * 0.02f);
    c.Fill(cloth, color);
    float cell = s * 0.11f;
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 5; ++k) {
            if ((r + k) % 2) continue;
            float x = x0 + k * cell, y = y0 + r * (s * 0.38f / 4);
            // Five cells of 0.11s make 0.55s, slightly more than the cloth's 0.54s, so clipping
            // trims the last column and also keeps the corners rounded. Rows fit exactly, four to
            // the 0.38s height.
            c.FillClipped(RoundRectBox(x, y, x + cell, y + s * 0.38f / 4, 0), cloth, accent);
        }
    }
}

void Camera(Canvas& c, float cx, float cy, float s, Rgba color) {
    c.Fill(RoundRectBox(cx - s * 0.36f, cy - s * 0.2f, cx + s * 0.14f, cy + s * 0.2f, s * 0.07f),
           color);
    // The lens widens to the right, from 0.04s to 0.32s high between its corner points, and starts
    // 0.04s beyond the body's edge so that it reads as a separate part.
    c.Fill(Polygon({{cx + s * 0.18f, cy - s * 0.02f},
                    {cx + s * 0.38f, cy - s * 0.16f},
                    {cx + s * 0.38f, cy + s * 0.16f},
                    {cx + s * 0.18f, cy + s * 0.02f}},
                   s * 0.03f),
           color);
}

void Trash(Canvas& c, float cx, float cy, float s, Rgba color, Rgba slots) {
    c.Fill(Polygon({{cx - s * 0.24f, cy - s * 0.16f},
                    {cx + s * 0.24f, cy - s * 0.16f},
                    {cx + s * 0.19f, cy + s * 0.34f},
                    {cx - s * 0.19f, cy + s * 0.34f}},
                   s * 0.03f),
           color);
    c.Fill(RoundRectBox(cx - s * 0.32f, cy - s * 0.28f, cx + s * 0.32f, cy - s * 0.2f, s * 0.03f),
           color);
    c.Fill(RoundRectBox(cx - s * 0.09f, cy - s * 0.36f, cx + s * 0.09f, cy - s * 0.27f, s * 0.03f),
           color);
    // Slot bottoms are pulled towards the centre to follow the tapering can: for s = 100 the outer
    // slots run from x offset 10 to 8.5 on either side, while the middle one stays upright.
    for (float dx : {-0.1f, 0.0f, 0.1f}) {
        c.Fill(
            Capsule(cx + dx * s, cy - s * 0.06f, cx + dx * s * 0.85f, cy + s * 0.24f, s * 0.025f),
            slots);
    }
}

}  // namespace spritegen::glyph
