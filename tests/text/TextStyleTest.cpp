#include <gtest/gtest.h>

#include <numeric>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphGrow.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

Coverage stem(int width, int height, int thickness) {
    Coverage c;
    c.width = width;
    c.height = height;
    c.alpha.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < thickness; ++x) c.alpha[static_cast<size_t>(y) * width + x] = 255;
    return c;
}

int inkedColumns(const Coverage& c, int row) {
    int n = 0;
    for (int x = 0; x < c.width; ++x) n += c.at(x, row) >= 128;
    return n;
}

}  // namespace

// A synthetic bold widens a stroke by the asked amount towards the right and upwards; a halo
// grows it on every side with a round corner.
TEST(GlyphGrow, EmboldenAndHaloGrowStrokesByTheirWidth) {
    const Coverage one = stem(1, 4, 1);
    const Coverage bold = Embolden(one, 2.0f, 1.0f);
    EXPECT_EQ(bold.width, 3);
    EXPECT_EQ(bold.height, 5);
    EXPECT_EQ(inkedColumns(bold, 2), 3);
    EXPECT_EQ(bold.at(0, 0), 255) << "the stroke also grew one row up";
    // Half a pixel gives the new column half the coverage.
    const Coverage half = Embolden(one, 0.5f, 0.0f);
    EXPECT_EQ(half.width, 2);
    EXPECT_NEAR(half.at(1, 1), 128, 1);
    EXPECT_EQ(half.at(0, 1), 255);

    const Coverage halo = Halo(stem(2, 2, 2), 2);
    EXPECT_EQ(halo.width, 6);
    EXPECT_EQ(halo.height, 6);
    EXPECT_EQ(halo.at(2, 0), 255) << "straight above grows the full radius";
    EXPECT_EQ(halo.at(0, 2), 255) << "straight beside too";
    EXPECT_LT(halo.at(0, 0), 64) << "the corner is rounded off";
}

// The bold chain draws Chinese, Japanese and Korean as heavy as Latin: the CJK face is thickened
// (wider ink and advance than the regular chain), while Liberation Sans Bold, a real bold, is
// drawn as designed.
TEST(TextStyle, BoldCjkIsThickenedAndLatinBoldIsDrawnAsDesigned) {
    FontLibrary& fonts = FontLibrary::Get();
    ASSERT_TRUE(fonts.Available());
    const int size = 40;
    for (char32_t c : {U'车', U'자', U'カ'}) {
        SCOPED_TRACE(static_cast<uint32_t>(c));
        const int regular = fonts.FaceFor(c, false), bold = fonts.FaceFor(c, true);
        EXPECT_EQ(fonts.FamilyOf(bold), "WenQuanYi Micro Hei");
        EXPECT_NE(regular, bold);
        EXPECT_GT(fonts.EmboldenOf(bold), 0.0f);
        EXPECT_NEAR(fonts.GlyphOf(bold, size, c).advance - fonts.GlyphOf(regular, size, c).advance,
                    fonts.EmboldenOf(bold) * size, 0.01f);
        const float regularInk = fonts.GlyphWithBitmap(regular, size, c).size.x;
        EXPECT_GE(fonts.GlyphWithBitmap(bold, size, c).size.x, regularInk + 1.0f);
    }
    EXPECT_EQ(fonts.EmboldenOf(fonts.FaceFor(U'A', true)), 0.0f);
    // A halo glyph is the drawn glyph grown on every side.
    const int face = fonts.FaceFor(U'A', true);
    const FontLibrary::Glyph plain = fonts.GlyphWithBitmap(face, size, U'A');
    const FontLibrary::Glyph grown = fonts.GlyphWithBitmap(face, size, U'A', 2);
    EXPECT_EQ(grown.size, plain.size + glm::vec2(4.0f));
    EXPECT_EQ(grown.offset, plain.offset - glm::vec2(2.0f));
}

// Korean words must read as words: the gap between two syllables of a word is well under the
// gap a space leaves between words (the CJK face's wide side bearings made them nearly equal).
TEST(TextStyle, HangulWordGapsAreClearlyWiderThanGapsInsideWords) {
    FontLibrary& fonts = FontLibrary::Get();
    ASSERT_TRUE(fonts.Available());
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold);
        TextStyle style;
        style.bold = bold;
        style.wrap = false;
        const int size = 40;
        const TextLayoutResult r = LayoutText("진행 중 구매를", style, size, {0, 0});
        ASSERT_EQ(r.lines.size(), 1u);
        std::vector<float> left, right;
        for (const auto& g : r.lines[0].glyphs) {
            if (g.codepoint == U' ') continue;
            const FontLibrary::Glyph& glyph = fonts.GlyphWithBitmap(g.face, size, g.codepoint);
            left.push_back(g.pen.x + glyph.offset.x);
            right.push_back(g.pen.x + glyph.offset.x + glyph.size.x);
        }
        ASSERT_EQ(left.size(), 6u);
        // 진|행 and 구|매|를 lie inside words; 행 중 and 중 구 across a space.
        const float inside = std::max({left[1] - right[0], left[4] - right[3], left[5] - right[4]});
        const float between = std::min(left[2] - right[1], left[3] - right[2]);
        EXPECT_GE(between, 2.5f * std::max(inside, 1.0f))
            << "inside a word " << inside << " px, between words " << between << " px";
    }
}

// Korean is written with spaces between words and breaks at them like Latin text, never inside a
// word ("않 / 습니다"); Chinese and Japanese still break between any two characters.
TEST(TextStyle, KoreanWrapsAtSpacesAndChineseBetweenCharacters) {
    ASSERT_TRUE(FontLibrary::Get().Available());
    TextStyle style;
    style.bold = true;
    const int size = 30;
    auto linesOf = [&](const char* text, float width) {
        std::vector<std::u32string> lines;
        for (const auto& line : LayoutText(text, style, size, {width, 0}).lines) {
            std::u32string s;
            for (const auto& g : line.glyphs) s += g.codepoint;
            lines.push_back(s);
        }
        return lines;
    };
    // Room for a little more than the first two words.
    const float width = MeasureText("아직 판매하지 않", static_cast<float>(size), true).x + 2.0f;
    EXPECT_EQ(linesOf("아직 판매하지 않습니다", width),
              (std::vector<std::u32string>{U"아직 판매하지", U"않습니다"}));
    const float han = MeasureText("还没有开", static_cast<float>(size), true).x + 2.0f;
    EXPECT_EQ(linesOf("还没有开始出售", han),
              (std::vector<std::u32string>{U"还没有开", U"始出售"}));
}
