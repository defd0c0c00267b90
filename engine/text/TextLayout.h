#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32.0f;  // pixel size of the em at scale 1 (layout units)
    bool bold = false;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;          // break lines at the box width (words; CJK between any characters)
    float lineSpacing = 1.0f;  // times the face's line height
    glm::vec4 color{1.0f};
    // Optional effects, drawn under the text: an outline of outlineWidth (layout units; at least
    // a pixel) around every glyph, and a shadow of the outlined text moved by shadowOffset.
    glm::vec4 shadowColor{0.0f};
    glm::vec2 shadowOffset{0.0f};
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;
};

// A text broken into lines and placed in a box, in the pixels it was laid out at.
struct TextLayoutResult {
    struct PlacedGlyph {
        char32_t codepoint;
        int face;
        glm::vec2 pen;  // on the baseline, box-relative
    };
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0.0f;     // ink advance, trailing spaces left out
        float baseline = 0.0f;  // box-relative y
    };
    int pixelSize = 0;
    std::vector<Line> lines;
    glm::vec2 size{0.0f};  // widest line, all lines' height
};

// Lays `text` out at `pixelSize` in a box of `boxSize` pixels (wrapWidth = boxSize.x when
// style.wrap; boxSize.y only aligns vertically; text overflowing the box is not cut).
TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, int pixelSize,
                            glm::vec2 boxSize);

// Horizontal advance of one character at `size` (what per-character width checks need).
float MeasureAdvance(char32_t codepoint, float size, bool bold = false);
// Size of a text at `size`, wrapped at `wrapWidth` when it is > 0.
glm::vec2 MeasureText(std::string_view text, float size, bool bold = false, float wrapWidth = 0.0f);

// Appends the glyph quads of `text` laid out in the box (window pixels) at style.size * scale
// pixels, so text is rasterised at the size it is shown. Returns the laid-out result.
TextLayoutResult DrawText(UIDrawList& list, std::string_view text, const TextStyle& style,
                          glm::vec2 boxPosition, glm::vec2 boxSize, float scale = 1.0f,
                          const ScissorRect& scissor = {});

// The outline's width in whole pixels at `scale` (0: none).
int OutlinePixels(const TextStyle& style, float scale);

// True for characters after or before which a line may break without a space (Chinese and
// Japanese; Korean breaks at its spaces).
bool BreaksAnywhere(char32_t codepoint);

}  // namespace engine
