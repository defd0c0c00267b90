/*
 * Scores how well a text's colour stands out: each layer is blended over the background, turned
 * into linear light and luminance, and compared as a ratio. At most one effect enters the score,
 * the outline before the shadow.
 */
#include "engine/ui/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float linear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 over(const glm::vec4& top, const glm::vec3& below) {
    return glm::mix(below, glm::vec3(top), std::clamp(top.a, 0.0f, 1.0f));
}

}  // namespace

float RelativeLuminance(const glm::vec3& c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float ContrastRatio(const glm::vec3& a, const glm::vec3& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float TextContrast(const TextColours& colours, const glm::vec3& background) {
    const glm::vec3 text = over(colours.text, background);
    const float plain = ContrastRatio(text, background);
    if (colours.outlinePixels > 0 && colours.outline.a > 0.0f)
        return std::max(plain, ContrastRatio(text, over(colours.outline, background)));
    // With a plain ratio of 2 and a shadowed one of 8 the mean is sqrt(16) = 4; the max keeps a
    // shadow close to the text's colour from lowering the score.
    if (colours.shadow.a > 0.0f)
        return std::max(plain,
                        std::sqrt(plain * ContrastRatio(text, over(colours.shadow, background))));
    return plain;
}

}  // namespace engine
