#include "engine/text/GlyphGrow.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Tap {
    int dx, dy;  // the source pixel lies at (x - dx, y - dy)
    float weight;
};

// Each output pixel is the strongest weighted source pixel under the kernel (a grey dilation):
// strokes grow without their inside getting darker than full coverage.
Coverage dilate(const Coverage& in, const std::vector<Tap>& taps, int growLeft, int growTop,
                int growRight, int growBottom) {
    Coverage out;
    out.width = in.width + growLeft + growRight;
    out.height = in.height + growTop + growBottom;
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float best = 0.0f;
            for (const Tap& t : taps)
                best = std::max(best, t.weight * in.at(x - growLeft - t.dx, y - growTop - t.dy));
            out.alpha[static_cast<size_t>(y) * out.width + x] =
                static_cast<uint8_t>(std::lround(std::min(best, 255.0f)));
        }
    return out;
}

}  // namespace

Coverage Embolden(const Coverage& glyph, float right, float up) {
    right = std::max(0.0f, right);
    up = std::max(0.0f, up);
    const int cols = static_cast<int>(std::ceil(right)), rows = static_cast<int>(std::ceil(up));
    std::vector<Tap> taps;
    for (int dy = 0; dy <= rows; ++dy)
        for (int dx = 0; dx <= cols; ++dx) {
            // The last column and row count by the fraction of a pixel they reach.
            const float wx = std::clamp(right - static_cast<float>(dx) + 1.0f, 0.0f, 1.0f);
            const float wy = std::clamp(up - static_cast<float>(dy) + 1.0f, 0.0f, 1.0f);
            if (wx * wy > 0.0f) taps.push_back({dx, -dy, wx * wy});
        }
    return dilate(glyph, taps, 0, rows, cols, 0);
}

Coverage Halo(const Coverage& glyph, int radius) {
    radius = std::max(0, radius);
    std::vector<Tap> taps;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            const float weight =
                std::clamp(static_cast<float>(radius) + 1.0f - distance, 0.0f, 1.0f);
            if (weight > 0.0f) taps.push_back({dx, dy, weight});
        }
    return dilate(glyph, taps, radius, radius, radius, radius);
}

}  // namespace engine
