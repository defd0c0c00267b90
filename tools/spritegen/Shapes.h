#pragma once

#include <utility>
#include <vector>

#include "Canvas.h"

namespace spritegen {

using Points = std::vector<std::pair<float, float>>;

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
// Rectangle centred at (cx, cy) with half sizes hw, hh and corner radius r.
Shape RoundRect(float cx, float cy, float hw, float hh, float r);
Shape RoundRectBox(float x0, float y0, float x1, float y1, float r);
// A line from a to b with round ends.
Shape Capsule(float ax, float ay, float bx, float by, float r);
// Any simple polygon; `round` grows it outwards with round corners.
Shape Polygon(const Points& pts, float round = 0.0f);
Shape Star(float cx, float cy, float outer, float inner, int points, float rotation = 0.0f);
// A pie slice of a circle between two angles (radians, 0 = up, clockwise).
Shape Sector(float cx, float cy, float r, float a0, float a1);

Shape Unite(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Grow(const Shape& s, float amount);
Shape Ring(const Shape& s, float width);
Shape Move(const Shape& s, float dx, float dy);
Shape Rotate(const Shape& s, float cx, float cy, float angle);

}  // namespace spritegen
