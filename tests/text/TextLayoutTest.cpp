/*
 * Checks how text is measured, broken into lines, aligned and turned into quads, using the real
 * fonts. Box widths and expected positions are mostly computed from measurements taken in the test
 * itself, so they follow the installed faces instead of fixed pixel numbers. Most tests read the
 * lines and pens that LayoutText returns; the last one goes through DrawText and inspects the
 * vertices it adds to a draw list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so missing fonts show up as one clear failure
    // instead of many wrong widths.
    void SetUp() override { ASSERT_TRUE(FontLibrary::Get().Available()); }

    // Turns every character outside ASCII into a single '#', so expected lines can be plain
    // strings that still count characters: two Han characters read as "##".
    static std::string lineText(const TextLayoutResult::Line& line) {
        std::string s;
        for (const auto& g : line.glyphs)
            s += static_cast<char>(g.codepoint < 128 ? g.codepoint : '#');
        return s;
    }
    static std::vector<std::string> lines(const TextLayoutResult& r) {
        std::vector<std::string> out;
        for (const auto& line : r.lines) out.push_back(lineText(line));
        return out;
    }
};

}  // namespace

TEST_F(TextLayoutTest, AdvancesGrowWithSizeAndDifferPerCharacter) {
    EXPECT_GT(MeasureAdvance(U'W', 40), MeasureAdvance(U'i', 40));
    // Doubling the size need not double the advance exactly, hence the tolerance of two pixels.
    EXPECT_NEAR(MeasureAdvance(U'W', 80), 2.0f * MeasureAdvance(U'W', 40), 2.0f);
    EXPECT_GT(MeasureAdvance(U'你', 40), 30.0f);  // full-width
    EXPECT_GT(MeasureAdvance(U'W', 40, true), 0.0f);
    const float single = MeasureText("Skid", 40).x;
    float sum = 0;
    for (char32_t c : {U'S', U'k', U'i', U'd'}) sum += MeasureAdvance(c, 40);
    // The run may differ a little from the sum of its characters, for instance through kerning
    // between pairs.
    EXPECT_NEAR(single, sum, 3.0f);
    // Empty text has no height either, not the height of one empty line.
    EXPECT_EQ(MeasureText("", 40), glm::vec2(0.0f));
}

TEST_F(TextLayoutTest, WrapsAtWordsCjkAnywhereAndExplicitBreaks) {
    TextStyle style;
    const int px = 40;
    const float word = MeasureText("aaa", px).x, space = MeasureAdvance(U' ', px);
    const float twoWords = word * 2 + space;
    const float han = MeasureAdvance(U'你', px);
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> expected;
    };
    // Widths sit one pixel to either side of a measured fit, so each case tests the break itself.
    // With room for two words and a pixel, "aaa aaa aaa" gives two lines; two pixels less and
    // every word stands alone. "\r\n" counts as one break, so the "\n" after it leaves one empty
    // line. In the last case one Han character still fits beside the Latin word and the next moves
    // down.
    const Case cases[] = {
        {"aaa aaa aaa", twoWords + 1.0f, {"aaa aaa", "aaa"}},
        {"aaa aaa aaa", twoWords - 1.0f, {"aaa", "aaa", "aaa"}},
        {"aaa   aaa", word + 1.0f, {"aaa", "aaa"}},         // spaces at the break are dropped
        {"aaaaaaaaa", word + 1.0f, {"aaa", "aaa", "aaa"}},  // a long word is cut
        {"aaa\naaa", 1000.0f, {"aaa", "aaa"}},
        {"aaa\r\n\naaa", 1000.0f, {"aaa", "", "aaa"}},
        {"你好世界领取", han * 4 + 1.0f, {"####", "##"}},  // CJK breaks between any characters
        {"aaa你好", word + han + 1.0f, {"aaa#", "#"}},
    };
    for (const Case& c : cases) {
        // The box height of 0 does not limit the layout; all lines are still returned.
        const TextLayoutResult r = LayoutText(c.text, style, px, {c.width, 0});
        EXPECT_EQ(lines(r), c.expected) << c.text;
        // The reported width must fit too, so spaces dropped at a break may not be counted in it.
        for (const auto& line : r.lines) EXPECT_LE(line.width, c.width) << c.text;
    }
    style.wrap = false;
    EXPECT_EQ(LayoutText("aaa aaa aaa", style, px, {10, 0}).lines.size(), 1u);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    const glm::vec2 box(600, 400);
    const int px = 40;
    const auto metrics = FontLibrary::Get().LineMetrics(px, false);
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float x;  // of the first pen, as a fraction of the free width
        float y;  // of the first line's top, as a fraction of the free height
    };
    const Case cases[] = {{HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
                          {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
                          {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1}};
    for (const Case& c : cases) {
        TextStyle style;
        style.horizontal = c.h;
        style.vertical = c.v;
        const TextLayoutResult r = LayoutText("Hello\nWorld!", style, px, box);
        ASSERT_EQ(r.lines.size(), 2u);
        // The height comes from the line skip, whatever the ink of the letters.
        EXPECT_NEAR(r.size.y, 2 * metrics.lineSkip, 0.01f);
        // Each line is aligned by its own width, so "Hello" and the wider "World!" start at
        // different places unless they are left-aligned.
        for (const auto& line : r.lines)
            EXPECT_NEAR(line.glyphs.front().pen.x, (box.x - line.width) * c.x, 0.01f);
        // Baseline minus ascent is the top of the line. The two lines move as one block, so the
        // free height is the box minus both.
        EXPECT_NEAR(r.lines[0].baseline - metrics.ascent, (box.y - r.size.y) * c.y, 0.01f);
        EXPECT_NEAR(r.lines[1].baseline - r.lines[0].baseline, metrics.lineSkip, 0.01f);
    }
}

TEST_F(TextLayoutTest, MixedFacesShareOneBaseline) {
    TextStyle style;
    const TextLayoutResult r = LayoutText("Ab你안", style, 40, {1000, 0});
    ASSERT_EQ(r.lines.size(), 1u);
    ASSERT_EQ(r.lines[0].glyphs.size(), 4u);
    // Makes sure the sample really mixes faces; otherwise the shared baseline below would prove
    // nothing.
    EXPECT_NE(r.lines[0].glyphs[0].face, r.lines[0].glyphs[2].face);
    for (const auto& g : r.lines[0].glyphs) EXPECT_FLOAT_EQ(g.pen.y, r.lines[0].baseline);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_GT(r.lines[0].glyphs[i].pen.x, r.lines[0].glyphs[i - 1].pen.x);
}

TEST_F(TextLayoutTest, DrawEmitsScaledQuadsInsideTheBox) {
    // With no renderer installed, the result is judged purely by the vertices collected in the
    // list.
    Renderer::Install(nullptr);
    TextStyle style;
    style.size = 40;
    style.horizontal = HorizontalAlign::Center;
    style.vertical = VerticalAlign::Middle;
    style.color = {1, 0, 0, 1};
    const glm::vec2 pos(100, 200), size(400, 300);
    UIDrawList list;
    const TextLayoutResult r = DrawText(list, "Skid Lot 你好", style, pos, size, 0.5f);
    // Style size 40 at scale 0.5 gives glyphs of 20 pixels.
    EXPECT_EQ(r.pixelSize, 20);
    // Seven Latin letters and two Han characters make 9 quads, or 36 vertices; the two spaces add
    // none.
    EXPECT_EQ(list.vertices.size(), 4u * 9);  // one quad per non-space character
    for (const UIVertex& v : list.vertices) {
        EXPECT_EQ(v.color, style.color);
        EXPECT_GE(v.position.x, pos.x);
        EXPECT_LE(v.position.x, pos.x + size.x);
        EXPECT_GE(v.position.y, pos.y);
        EXPECT_LE(v.position.y, pos.y + size.y);
    }
    // Rendered at the scaled size: glyphs of the half-scale text are half as wide as at full scale.
    UIDrawList full;
    // The box grows with the scale, so both layouts have the same room in proportion and their
    // widths can be compared.
    const TextLayoutResult big = DrawText(full, "Skid Lot 你好", style, pos, size * 2.0f, 1.0f);
    EXPECT_NEAR(big.size.x, 2 * r.size.x, 4.0f);
    // A shadow adds one copy of every quad under the text, an outline one more (the glyph grown
    // on every side).
    style.shadowColor = {0, 0, 0, 0.5f};
    style.shadowOffset = {2, 2};
    style.outlineColor = {0, 0, 0, 1};
    style.outlineWidth = 1;
    UIDrawList effects;
    DrawText(effects, "Skid", style, pos, size);
    // Four letters, four corners each, drawn three times as shadow, outline and text: 48 vertices.
    EXPECT_EQ(effects.vertices.size(), 4u * 4 * 3);
    // Both effects are black and the text is red, so the colour of the last vertex tells which
    // layer came last.
    EXPECT_EQ(effects.vertices.back().color, style.color) << "the text itself is drawn last";
}
