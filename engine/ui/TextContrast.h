#pragma once
#include <glm/glm.hpp>

namespace engine {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them
// (sRGB colours in 0..1; the ratio runs from 1 for equal colours to 21 for black on white).
float RelativeLuminance(const glm::vec3& srgb);
float ContrastRatio(const glm::vec3& a, const glm::vec3& b);

// How a text stands out from `background` (the average colour behind its glyphs): its colour
// blended over the background by its alpha against the background itself; an outline counts as
// the glyphs' background, a shadow (one side of each stroke only) for half, as the geometric
// mean of the plain and the shadowed ratio.
struct TextColours {
    glm::vec4 text{1.0f};
    glm::vec4 outline{0.0f};
    int outlinePixels = 0;
    glm::vec4 shadow{0.0f};
};
float TextContrast(const TextColours& colours, const glm::vec3& background);

// The least a player reads without effort at the game's sizes (bold, 11 dp and up): the ratio
// asked of large text.
constexpr float kMinimumTextContrast = 3.0f;

}  // namespace engine
