#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Rounds to the nearest whole size and never goes below 1, so 31.5 gives 32 and 0.3 gives 1
// instead of 0.
int pixelSizeOf(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool isHangul(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

// The CJK face draws a Hangul syllable in a full em cell with wide side bearings, so the gap
// between two syllables of a word (about 0.2 em) nearly equals a word space (0.28 em plus the
// bearings). Syllables of one word move closer and a space after Hangul widens, so that words
// read as words.
constexpr float kHangulTightening = 0.08f;    // ems between syllables
constexpr float kHangulSpaceWidening = 0.1f;  // ems added to a space after a syllable

struct Measured {
    char32_t codepoint;
    int face;
    float advance;
    float kerning;  // towards the previous character of the same face; dropped at a line start
};

// One paragraph (no line breaks inside) broken into lines no wider than wrapWidth (0: no limit).
void breakParagraph(const std::vector<Measured>& chars, float wrapWidth,
                    std::vector<TextLayoutResult::Line>& out) {
    // An empty paragraph still passes through the loop once and pushes one line without glyphs,
    // which is how blank lines keep their height.
    const size_t n = chars.size();
    size_t start = 0;
    while (true) {
        float x = 0.0f;
        size_t end = start;
        size_t lastBreak = start;  // the line may end before this index
        // Finds the first character that no longer fits. The overflow test needs end > start, so a
        // line takes at least one character even in a box narrower than it, and the outer loop
        // always advances.
        for (; end < n; ++end) {
            const Measured& c = chars[end];
            const float step = c.advance + (end > start ? c.kerning : 0.0f);
            const char32_t previous = end > start ? chars[end - 1].codepoint : 0;
            // A line may end at the first space of a run or on either side of a CJK character.
            // With advances of 10, no kerning and a width of 35, "ab cd" records a break at index
            // 2, overflows at "c" (30 + 10), and yields "ab" and "cd".
            if (end > start && ((isSpace(c.codepoint) && !isSpace(previous)) ||
                                BreaksAnywhere(c.codepoint) || BreaksAnywhere(previous)))
                lastBreak = end;
            // Spaces may hang past the edge; they are dropped at the break.
            if (wrapWidth > 0.0f && end > start && !isSpace(c.codepoint) &&
                x + step > wrapWidth + 0.01f)
                break;
            x += step;
        }
        // Break at the last opportunity; a word wider than the box is cut where it overflows.
        const size_t stop = end < n && lastBreak > start ? lastBreak : end;
        TextLayoutResult::Line line;
        // Positions are summed afresh because the scan may have run past the break; the first
        // character's kerning is left out, as it refers to a character on the previous line.
        float pen = 0.0f;
        for (size_t i = start; i < stop; ++i) {
            if (i > start) pen += chars[i].kerning;
            line.glyphs.push_back({chars[i].codepoint, chars[i].face, {pen, 0.0f}});
            pen += chars[i].advance;
            // Only a visible character updates the width, so trailing spaces do not shift centred
            // or right-aligned text, and a line of spaces has width 0.
            if (!isSpace(chars[i].codepoint)) line.width = pen;
        }
        out.push_back(std::move(line));
        // Spaces are skipped only after a break, so those opening a paragraph stay. If nothing but
        // spaces remains, no further line is made.
        size_t next = stop;
        while (next < n && isSpace(chars[next].codepoint)) ++next;
        if (stop >= n || next >= n) break;
        start = next;
    }
}

}  // namespace

bool BreaksAnywhere(char32_t c) {
    // Korean is written with spaces between words and breaks there, like Latin text.
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, Han
           (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // Han extensions
}

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, int pixelSize,
                            glm::vec2 boxSize) {
    TextLayoutResult result;
    result.pixelSize = pixelSize;
    FontLibrary& fonts = FontLibrary::Get();
    if (!fonts.Available()) return result;
    const std::u32string codepoints = DecodeUtf8(text);
    if (codepoints.empty()) return result;
    const float wrapWidth = style.wrap ? boxSize.x : 0.0f;

    std::vector<Measured> paragraph;
    auto flush = [&] {
        breakParagraph(paragraph, wrapWidth, result.lines);
        paragraph.clear();
    };
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const char32_t c = codepoints[i];
        if (c == U'\r' && i + 1 < codepoints.size() && codepoints[i + 1] == U'\n') continue;
        if (c == U'\n' || c == U'\r') {
            flush();
            continue;
        }
        const int face = fonts.FaceFor(c, style.bold);
        float advance = fonts.GlyphOf(face, pixelSize, c).advance;
        // Kerning only within one face.
        float kerning = !paragraph.empty() && paragraph.back().face == face
                            ? fonts.Kerning(face, pixelSize, paragraph.back().codepoint, c)
                            : 0.0f;
        const bool afterHangul = !paragraph.empty() && isHangul(paragraph.back().codepoint);
        if (afterHangul && isHangul(c))
            kerning -= kHangulTightening * static_cast<float>(pixelSize);
        if (afterHangul && isSpace(c))
            advance += kHangulSpaceWidening * static_cast<float>(pixelSize);
        paragraph.push_back({c, face, advance, kerning});
    }
    flush();

    const FontLibrary::FaceMetrics metrics = fonts.LineMetrics(pixelSize, style.bold);
    const float lineHeight = metrics.lineSkip * style.lineSpacing;
    const float totalHeight = lineHeight * static_cast<float>(result.lines.size());
    const float vertical = style.vertical == VerticalAlign::Top ? 0.0f
                           : style.vertical == VerticalAlign::Middle
                               ? (boxSize.y - totalHeight) * 0.5f
                               : boxSize.y - totalHeight;
    for (size_t i = 0; i < result.lines.size(); ++i) {
        TextLayoutResult::Line& line = result.lines[i];
        const float horizontal = style.horizontal == HorizontalAlign::Left ? 0.0f
                                 : style.horizontal == HorizontalAlign::Center
                                     ? (boxSize.x - line.width) * 0.5f
                                     : boxSize.x - line.width;
        line.baseline = vertical + lineHeight * static_cast<float>(i) + metrics.ascent;
        for (auto& glyph : line.glyphs) glyph.pen += glm::vec2(horizontal, line.baseline);
        result.size.x = std::max(result.size.x, line.width);
    }
    result.size.y = totalHeight;
    return result;
}

int OutlinePixels(const TextStyle& style, float scale) {
    if (style.outlineColor.a <= 0.0f || style.outlineWidth <= 0.0f) return 0;
    return std::clamp(static_cast<int>(std::lround(style.outlineWidth * scale)), 1,
                      FontLibrary::kMaxHalo);
}

float MeasureAdvance(char32_t codepoint, float size, bool bold) {
    return FontLibrary::Get().MeasureAdvance(codepoint, pixelSizeOf(size), bold);
}

// Alignment moves glyphs but does not enter the size, so a box height of 0 is enough here.
glm::vec2 MeasureText(std::string_view text, float size, bool bold, float wrapWidth) {
    TextStyle style;
    style.bold = bold;
    style.wrap = wrapWidth > 0.0f;
    return LayoutText(text, style, pixelSizeOf(size), {wrapWidth, 0.0f}).size;
}

TextLayoutResult DrawText(UIDrawList& list, std::string_view text, const TextStyle& style,
                          glm::vec2 boxPosition, glm::vec2 boxSize, float scale,
                          const ScissorRect& scissor) {
    const TextLayoutResult layout =
        LayoutText(text, style, pixelSizeOf(style.size * scale), boxSize);
    FontLibrary& fonts = FontLibrary::Get();
    auto emit = [&](glm::vec2 shift, const glm::vec4& color, int halo) {
        for (const auto& line : layout.lines) {
            for (const auto& placed : line.glyphs) {
                const FontLibrary::Glyph& glyph =
                    fonts.GlyphWithBitmap(placed.face, layout.pixelSize, placed.codepoint, halo);
                if (glyph.texture == 0) continue;
                // Whole pixels keep the rasterised glyph sharp.
                const glm::vec2 topLeft =
                    glm::round(boxPosition + placed.pen + shift) + glyph.offset;
                const glm::vec2 bottomRight = topLeft + glyph.size;
                const glm::vec2 corners[4] = {
                    topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
                const glm::vec2 uvs[4] = {
                    glyph.uv0, {glyph.uv1.x, glyph.uv0.y}, glyph.uv1, {glyph.uv0.x, glyph.uv1.y}};
                list.AddQuad(glyph.texture, corners, uvs, color, scissor);
            }
        }
    };
    // The outline is the glyph grown on every side, one quad under each glyph; the shadow is
    // the outlined shape moved, so it reads as the shadow of what is drawn.
    const int halo = OutlinePixels(style, scale);
    if (style.shadowColor.a > 0.0f) emit(style.shadowOffset * scale, style.shadowColor, halo);
    if (halo > 0) emit(glm::vec2(0.0f), style.outlineColor, halo);
    emit(glm::vec2(0.0f), style.color, 0);
    return layout;
}

}  // namespace engine
