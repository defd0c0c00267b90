#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A one-channel coverage bitmap (row 0 at the top).
struct Coverage {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    uint8_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height
                   ? 0
                   : alpha[static_cast<size_t>(y) * width + x];
    }
};

// Thickens strokes by `right` pixels towards the right and `up` pixels upwards (fractions give a
// partial edge), the way a synthetic bold widens a face that has no bold of its own. The bitmap
// grows by ceil(right) columns on the right and ceil(up) rows at the top.
Coverage Embolden(const Coverage& glyph, float right, float up);

// The glyph grown by `radius` pixels on every side, with a round edge: the outline drawn under
// a text. The bitmap grows by `radius` on each side.
Coverage Halo(const Coverage& glyph, int radius);

}  // namespace engine
