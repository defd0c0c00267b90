#pragma once
// The drawing primitives of the icon generators, in the flat style of the menu sprites: shapes
// as signed distances (negative inside), anti-aliased over one pixel, blended onto RGBA bytes.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace flatdraw {

struct Rgba {
    float r, g, b, a;
};

inline Rgba hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// Straight-alpha source-over of `c` with coverage `k` onto pixel `p` (RGBA bytes).
inline void blend(Uint8* p, Rgba c, float k) {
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

// Anti-aliased coverage of a signed distance, one pixel wide.
inline float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

inline float circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// A rounded box centred at (cx, cy) with half sizes hw, hh.
inline float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::abs(x - cx) - hw + radius;
    const float qy = std::abs(y - cy) - hh + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace flatdraw
