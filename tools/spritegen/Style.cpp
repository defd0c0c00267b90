/*
 * Draws the shared pieces of the menu look straight onto a canvas. Most are built up in layers: a
 * soft shadow, a darker base or rim, a gradient face, highlights and finally an outline, so the
 * order of the calls decides what stays visible. Lighter and darker tones are derived from the
 * colour passed in, except for the coin and the diamond, which have fixed palettes. Nothing is
 * stored between calls, and most measures are fractions of the given size, so a piece keeps its
 * proportions when scaled.
 */
#include "Style.h"

#include <cmath>

namespace spritegen::style {

void Raised(Canvas& c, Box face, float radius, Rgba color, float lip) {
    Shape top = RoundRectBox(face.x0, face.y0, face.x1, face.y1, radius);
    // The base is the face moved down by `lip`, so only a strip of that depth shows below it. The
    // piece therefore reaches below face.y1, and the caller has to leave room for the lip and the
    // shadow.
    Shape base = Move(top, 0, lip);
    c.Shadow(base, 0, lip * 0.5f + 2, 8, kShadow);
    c.Fill(base, Shade(color, -0.3f));
    c.Fill(top, Linear(0, face.y0, Shade(color, 0.18f), 0, face.y1, color));
    // A soft gloss on the upper half keeps the flat look lively.
    float h = face.y1 - face.y0;
    // The gloss spans 8% to 42% of the height and is inset by half the radius at the sides, which
    // keeps it off the rounded corners.
    Shape gloss = RoundRectBox(face.x0 + radius * 0.5f, face.y0 + h * 0.08f,
                               face.x1 - radius * 0.5f, face.y0 + h * 0.42f, radius * 0.6f);
    c.Fill(gloss, Hex(0xFFFFFF, 0.22f), 2.0f);
    c.Stroke(top, 2.0f, Shade(color, -0.35f));
}

void Disc(Canvas& c, float cx, float cy, float r, Rgba color) {
    Shape top = Circle(cx, cy, r);
    // The lip grows with the disc: 9% of the radius, or 6.3 pixels at r = 70.
    Shape base = Circle(cx, cy + r * 0.09f, r);
    c.Shadow(base, 0, r * 0.08f, r * 0.14f, kShadow);
    c.Fill(base, Shade(color, -0.3f));
    c.Fill(top, Linear(0, cy - r, Shade(color, 0.2f), 0, cy + r, color));
    c.Fill(Ellipse(cx, cy - r * 0.45f, r * 0.62f, r * 0.3f), Hex(0xFFFFFF, 0.2f), 2.0f);
    c.Stroke(top, 2.0f, Shade(color, -0.35f));
}

void Panel(Canvas& c, Box box, float radius, Rgba fill, Rgba rim, float rimWidth) {
    Shape outer = RoundRectBox(box.x0, box.y0, box.x1, box.y1, radius);
    c.Shadow(outer, 0, 6, 10, kShadow);
    c.Fill(outer, Linear(0, box.y0, Shade(rim, 0.15f), 0, box.y1, Shade(rim, -0.1f)));
    // Shrinking the outer shape, not building a second box, keeps the rim equally wide round the
    // corners. The rim is first filled across the whole panel and shows only where this inner fill
    // leaves it.
    Shape inner = Grow(outer, -rimWidth);
    c.Fill(inner, Linear(0, box.y0, Shade(fill, 0.3f), 0, box.y1, fill));
    c.Stroke(outer, 2.0f, Shade(rim, -0.35f));
}

void Coin(Canvas& c, float cx, float cy, float r) {
    c.Shadow(Circle(cx, cy, r), 0, r * 0.06f, r * 0.12f, kShadow);
    // The same circle 8% lower forms the coin's visible edge once the face covers the rest.
    c.Fill(Circle(cx, cy + r * 0.08f, r), Hex(0xD98A12));
    c.Fill(Circle(cx, cy, r), Linear(0, cy - r, Hex(0xFFE27A), 0, cy + r, Hex(0xF5A623)));
    c.Stroke(Circle(cx, cy, r * 0.76f), r * 0.07f, Hex(0xE39418));
    c.Fill(Star(cx, cy, r * 0.48f, r * 0.22f, 5), Hex(0xFFF3B8));
    c.Stroke(Star(cx, cy, r * 0.48f, r * 0.22f, 5), r * 0.04f, Hex(0xE39418));
    c.Fill(Ellipse(cx - r * 0.32f, cy - r * 0.5f, r * 0.26f, r * 0.12f), Hex(0xFFFFFF, 0.6f), 1.5f);
    // The outline is at least 1.5 pixels wide so that it survives on small coins; the minimum
    // applies below a radius of 37.5.
    c.Stroke(Circle(cx, cy, r), std::max(1.5f, r * 0.04f), Hex(0xB8700E));
}

void Diamond(Canvas& c, float cx, float cy, float r) {
    // Three levels fix the cut: flat top, widest line and tip. The gem is 2 r wide and 1.47 r
    // high, and sits slightly low around cy.
    float top = cy - r * 0.62f, girdle = cy - r * 0.2f, tip = cy + r * 0.85f;
    Points outline{
        {cx - r * 0.5f, top}, {cx + r * 0.5f, top}, {cx + r, girdle}, {cx, tip}, {cx - r, girdle}};
    Shape gem = Polygon(outline, 1.0f);
    c.Shadow(gem, 0, r * 0.08f, r * 0.14f, kShadow);
    c.Fill(gem, Linear(0, top, Hex(0x9BF2FF), 0, tip, Hex(0x1E8EF0)));
    // Facets: a crown band and the pavilion split into lighter and darker halves.
    c.Fill(Polygon({{cx - r * 0.5f, top}, {cx - r * 0.15f, girdle}, {cx - r, girdle}}),
           Hex(0xC9F8FF, 0.9f));
    c.Fill(Polygon({{cx + r * 0.5f, top}, {cx + r * 0.15f, girdle}, {cx + r, girdle}}),
           Hex(0x5CC8FF, 0.9f));
    c.Fill(Polygon({{cx - r * 0.5f, top},
                    {cx + r * 0.5f, top},
                    {cx + r * 0.15f, girdle},
                    {cx - r * 0.15f, girdle}}),
           Hex(0xE6FCFF, 0.85f));
    c.Fill(Polygon({{cx - r * 0.15f, girdle}, {cx + r * 0.15f, girdle}, {cx, tip}}),
           Hex(0x7FDBFF, 0.9f));
    c.Fill(Polygon({{cx + r * 0.15f, girdle}, {cx + r, girdle}, {cx, tip}}), Hex(0x1A6FD0, 0.6f));
    c.Stroke(gem, std::max(1.5f, r * 0.05f), Hex(0x1559B8));
    Sparkle(c, cx - r * 0.35f, top + r * 0.12f, r * 0.22f, Hex(0xFFFFFF, 0.95f));
}

void Gift(Canvas& c, Box b, Rgba body, Rgba ribbon) {
    float w = b.x1 - b.x0, h = b.y1 - b.y0, cx = (b.x0 + b.x1) * 0.5f;
    // For a box 100 high, the body runs from 28 to 100 and the lid from 12 to 36. The top 12 are
    // left for the bow, and the body is 6% narrower on each side so the lid overhangs.
    float lidY = b.y0 + h * 0.28f;
    Shape box = RoundRectBox(b.x0 + w * 0.06f, lidY, b.x1 - w * 0.06f, b.y1, w * 0.07f);
    Shape lid = RoundRectBox(b.x0, b.y0 + h * 0.12f, b.x1, lidY + h * 0.08f, w * 0.07f);
    c.Shadow(box, 0, h * 0.04f, h * 0.06f, kShadow);
    c.Fill(box, Linear(b.x0, 0, body, b.x1, 0, Shade(body, -0.22f)));
    // A soft dark strip just under the lid, the shade it throws on the body.
    c.Fill(RoundRectBox(b.x0 + w * 0.06f, lidY + h * 0.08f, b.x1 - w * 0.06f, lidY + h * 0.14f, 0),
           Hex(0x000000, 0.15f), 3.0f);
    c.Fill(lid, Linear(0, b.y0, Shade(body, 0.2f), 0, lidY, body));
    // Painted after body and lid so that it crosses both. The clip is needed because the strip
    // starts at the top of the box, where there is only room for the bow.
    c.FillClipped(RoundRectBox(cx - w * 0.09f, b.y0, cx + w * 0.09f, b.y1, 0), Unite(box, lid),
                  ribbon);
    // The bow: two loops and a knot above the lid.
    float by = b.y0 + h * 0.12f;
    for (float side : {-1.0f, 1.0f}) {
        // Mirrored angles of 0.35 radians about the knot make the outer ends of both loops droop.
        Shape loop = Rotate(Ellipse(cx + side * w * 0.16f, by - h * 0.02f, w * 0.16f, h * 0.09f),
                            cx, by, side * 0.35f);
        c.Fill(loop, Shade(ribbon, -0.1f));
        c.Fill(Grow(loop, -w * 0.05f), Shade(ribbon, -0.35f));
        c.Stroke(loop, 2.0f, Shade(ribbon, -0.45f));
    }
    // The knot comes after the loops to cover the place where they meet.
    c.Fill(Circle(cx, by + h * 0.01f, w * 0.07f), ribbon);
    c.Stroke(box, 2.5f, Shade(body, -0.45f));
    c.Stroke(lid, 2.5f, Shade(body, -0.45f));
}

void Lock(Canvas& c, float cx, float cy, float s, Rgba body) {
    // The corner radius equals the half width, so the ring has a round arch. Its lower part
    // reaches cy + 0.19 s and is hidden by the body, which starts at cy - 0.12 s and must be
    // painted later.
    Shape shackle = Ring(RoundRect(cx, cy - s * 0.18f, s * 0.26f, s * 0.32f, s * 0.26f), s * 0.1f);
    Shape lower = Intersect(shackle, RoundRectBox(cx - s, cy - s, cx + s, cy, 0));
    c.Shadow(RoundRect(cx, cy + s * 0.18f, s * 0.4f, s * 0.3f, s * 0.1f), 0, s * 0.04f, s * 0.08f,
             kShadow);
    c.Fill(Unite(lower, Intersect(shackle, RoundRectBox(cx - s, cy - s, cx + s, cy + s, 0))),
           Hex(0xC9D1DD));
    c.Stroke(shackle, 2.0f, Hex(0x6E7A8C));
    Shape bodyShape = RoundRect(cx, cy + s * 0.18f, s * 0.4f, s * 0.3f, s * 0.1f);
    c.Fill(bodyShape, Linear(0, cy - s * 0.1f, Shade(body, 0.2f), 0, cy + s * 0.5f, body));
    c.Stroke(bodyShape, 2.5f, Shade(body, -0.45f));
    // A circle and a narrow slot overlap to form the keyhole, in the same dark tone so that no
    // seam shows.
    c.Fill(Circle(cx, cy + s * 0.12f, s * 0.07f), Shade(body, -0.55f));
    c.Fill(RoundRect(cx, cy + s * 0.24f, s * 0.03f, s * 0.08f, s * 0.03f), Shade(body, -0.55f));
}

void Check(Canvas& c, float cx, float cy, float s, Rgba color, float width) {
    // Both strokes share the point (cx - 0.12 s, cy + 0.32 s), where their round ends make a
    // smooth corner. They are filled as one shape so that a translucent colour is not laid down
    // twice at the joint.
    Shape a = Capsule(cx - s * 0.45f, cy, cx - s * 0.12f, cy + s * 0.32f, width * 0.5f);
    Shape b = Capsule(cx - s * 0.12f, cy + s * 0.32f, cx + s * 0.5f, cy - s * 0.35f, width * 0.5f);
    c.Fill(Unite(a, b), color);
}

void Cross(Canvas& c, float cx, float cy, float s, Rgba color, float width) {
    // The width adds to the reach: with s = 50 and width 10, each arm extends 20 + 5 pixels along
    // either axis.
    Shape a = Capsule(cx - s * 0.4f, cy - s * 0.4f, cx + s * 0.4f, cy + s * 0.4f, width * 0.5f);
    Shape b = Capsule(cx + s * 0.4f, cy - s * 0.4f, cx - s * 0.4f, cy + s * 0.4f, width * 0.5f);
    c.Fill(Unite(a, b), color);
}

void Sparkle(Canvas& c, float cx, float cy, float r, Rgba color) {
    // The halo takes 35% of the colour's own alpha, so a fainter sparkle also glows less: 0.95
    // gives about 0.33.
    c.Fill(Circle(cx, cy, r * 0.9f), WithAlpha(color, color.a * 0.35f), r * 0.9f);
    // An inner radius of only 0.22 r pinches the four points into thin spikes.
    c.Fill(Star(cx, cy, r, r * 0.22f, 4), color, 1.2f);
}

}  // namespace spritegen::style
