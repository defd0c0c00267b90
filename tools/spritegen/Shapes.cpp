/*
 * Builds shapes as signed distance functions, each paired with a bounding box: the value is
 * negative inside, zero on the outline and positive outside. Primitives compute the distance from
 * captured numbers, and combinators wrap copies of their operands' functions, so a result does not
 * depend on the operands staying alive. A new shape must return a box that encloses all of its
 * inside. Boxes may be larger than needed, and after a combination the value can differ from the
 * true distance while its sign stays right.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spritegen {

namespace {

Box Union(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box Pad(Box b, float p) { return {b.x0 - p, b.y0 - p, b.x1 + p, b.y1 + p}; }

}  // namespace

Shape Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; },
            {cx - r, cy - r, cx + r, cy + r}};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance: exact enough for anti-aliasing at moderate eccentricity.
    float m = std::min(rx, ry);
    // Both radii must be non-zero. The distance is exact along the short axis but too small along
    // the long one: with radii 46 and 10, a point 5 pixels beyond the long end yields about 1.1.
    return {[=](float x, float y) {
                float nx = (x - cx) / rx, ny = (y - cy) / ry;
                return (std::sqrt(nx * nx + ny * ny) - 1.0f) * m;
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape RoundRect(float cx, float cy, float hw, float hh, float r) {
    // A radius beyond the shorter half size is cut down to it, which gives a pill: half sizes 7
    // and 10 with radius 20 use 7.
    r = std::min({r, hw, hh});
    return {[=](float x, float y) {
                // Measured from the rectangle shrunk by r, then grown back by subtracting r. At
                // the centre of a 46 x 24 half-size box with r = 20, q is (-26, -4), so the result
                // is -4 - 20 = -24, the distance to the top edge.
                float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
                float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                return outside + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {cx - hw, cy - hh, cx + hw, cy + hh}};
}

Shape RoundRectBox(float x0, float y0, float x1, float y1, float r) {
    // Expects x0 <= x1 and y0 <= y1, as swapped corners would give negative half sizes.
    return RoundRect((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f, r);
}

Shape Capsule(float ax, float ay, float bx, float by, float r) {
    return {
        [=](float x, float y) {
            float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
            // The floor avoids 0 / 0 when both ends coincide; the capsule is then a plain circle.
            float len2 = std::max(dx * dx + dy * dy, 1e-6f);
            float h = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
            return std::hypot(px - dx * h, py - dy * h) - r;
        },
        {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}};
}

Shape Polygon(const Points& pts, float round) {
    // Starts inside out so that the first point replaces all four sides.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto [x, y] : pts) b = Union(b, {x, y, x, y});
    // The points are copied into the function because callers often pass a temporary list.
    return {[pts, round](float x, float y) {
                // Exact polygon distance with the even-odd sign rule.
                float d = 1e30f;
                bool inside = false;
                size_t n = pts.size();
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    auto [xi, yi] = pts[i];
                    auto [xj, yj] = pts[j];
                    float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
                    float len2 = std::max(ex * ex + ey * ey, 1e-9f);
                    // The clamp keeps the nearest point on the edge itself, not on its extension.
                    // Squared distances are compared, so one root at the end is enough.
                    float h = std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f);
                    float bx = wx - ex * h, by = wy - ey * h;
                    d = std::min(d, bx * bx + by * by);
                    // Counts the edges crossed to the right of the sample. The first test holds
                    // only when yi and yj differ, so the division cannot be by zero, and a vertex
                    // level with the sample is not counted twice.
                    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                        inside = !inside;
                    }
                }
                return (inside ? -std::sqrt(d) : std::sqrt(d)) - round;
            },
            Pad(b, round)};
}

Shape Star(float cx, float cy, float outer, float inner, int points, float rotation) {
    Points pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so a step is half a point: 36 degrees for five points. Sine
        // for x and minus cosine for y put angle 0 at the top and run clockwise.
        float a = rotation + i * std::numbers::pi_v<float> / points;
        float r = (i % 2 == 0) ? outer : inner;
        pts.emplace_back(cx + std::sin(a) * r, cy - std::cos(a) * r);
    }
    return Polygon(pts);
}

Shape Sector(float cx, float cy, float r, float a0, float a1) {
    Points pts{{cx, cy}};
    // About 24 chords per radian, at least 4. A 60 degree slice gets 25, which at radius 302 stays
    // within a tenth of a pixel of the true arc.
    int steps = std::max(4, static_cast<int>((a1 - a0) * 24));
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * i / steps;
        pts.emplace_back(cx + std::sin(a) * r, cy - std::cos(a) * r);
    }
    return Intersect(Polygon(pts), Circle(cx, cy, r));
}

Shape Unite(const Shape& a, const Shape& b) {
    return {[sa = a.sdf, sb = b.sdf](float x, float y) { return std::min(sa(x, y), sb(x, y)); },
            Union(a.bounds, b.bounds)};
}

Shape Subtract(const Shape& a, const Shape& b) {
    // Negating b swaps its inside and outside. The result never leaves a, so a's box is enough.
    return {[sa = a.sdf, sb = b.sdf](float x, float y) { return std::max(sa(x, y), -sb(x, y)); },
            a.bounds};
}

Shape Intersect(const Shape& a, const Shape& b) {
    // Operands whose boxes do not meet give an inverted box, with x0 > x1 or y0 > y1.
    Box box{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
            std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    return {[sa = a.sdf, sb = b.sdf](float x, float y) { return std::max(sa(x, y), sb(x, y)); },
            box};
}

Shape Grow(const Shape& s, float amount) {
    // A negative amount shrinks the shape; the box then keeps its old size, which is loose but
    // valid.
    return {[f = s.sdf, amount](float x, float y) { return f(x, y) - amount; },
            Pad(s.bounds, std::max(amount, 0.0f))};
}

Shape Ring(const Shape& s, float width) {
    float h = width * 0.5f;
    // The absolute value folds inside onto outside, so the band is centred on the outline with
    // half the width on each side.
    return {[f = s.sdf, h](float x, float y) { return std::fabs(f(x, y)) - h; }, Pad(s.bounds, h)};
}

Shape Move(const Shape& s, float dx, float dy) {
    return {[f = s.sdf, dx, dy](float x, float y) { return f(x - dx, y - dy); },
            {s.bounds.x0 + dx, s.bounds.y0 + dy, s.bounds.x1 + dx, s.bounds.y1 + dy}};
}

Shape Rotate(const Shape& s, float cx, float cy, float angle) {
    float c = std::cos(angle), sn = std::sin(angle);
    // The rotated bounds: the box around the rotated corners.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (float x : {s.bounds.x0, s.bounds.x1}) {
        for (float y : {s.bounds.y0, s.bounds.y1}) {
            float rx = cx + (x - cx) * c - (y - cy) * sn, ry = cy + (x - cx) * sn + (y - cy) * c;
            b = Union(b, {rx, ry, rx, ry});
        }
    }
    return {[f = s.sdf, cx, cy, c, sn](float x, float y) {
                float dx = x - cx, dy = y - cy;
                // The sample is turned back by the angle, the inverse of the corner rotation
                // above; the signs of sn must stay opposite in the two.
                return f(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
            },
            b};
}

}  // namespace spritegen
