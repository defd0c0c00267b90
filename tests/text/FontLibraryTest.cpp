#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

using engine::FontLibrary;

// Every character the game shows must come from a face that really has it, or SDL_ttf draws
// its placeholder box without complaint.
TEST(FontLibrary, ChainCoversMixedScripts) {
    FontLibrary& fonts = FontLibrary::Get();
    ASSERT_TRUE(fonts.Available());
    const std::string sample =
        "Skid Lot 0123456789 +-%.,:!?()/ Привет мир 你好世界领取奖励 안녕하세요 こんにちは "
        "カタカナ ÄÖÜßéñ €";
    for (bool bold : {false, true}) {
        for (char32_t c : engine::DecodeUtf8(sample)) {
            const int face = fonts.FaceFor(c, bold);
            EXPECT_TRUE(fonts.Provides(face, c))
                << "U+" << std::hex << static_cast<uint32_t>(c) << " bold " << bold;
        }
    }
}

TEST(FontLibrary, ScriptsGoToTheExpectedFamilies) {
    FontLibrary& fonts = FontLibrary::Get();
    ASSERT_TRUE(fonts.Available());
    const struct {
        char32_t c;
        const char* family;
    } cases[] = {{U'A', "Liberation Sans"},
                 {U'Ж', "Liberation Sans"},
                 {U'你', "WenQuanYi Micro Hei"},
                 {U'안', "WenQuanYi Micro Hei"},
                 {U'カ', "WenQuanYi Micro Hei"}};
    for (const auto& c : cases) EXPECT_EQ(fonts.FamilyOf(fonts.FaceFor(c.c, false)), c.family);
    // Bold Latin is a different face from regular Latin.
    EXPECT_NE(fonts.FaceFor(U'A', true), fonts.FaceFor(U'A', false));
}

TEST(FontLibrary, TextAtEverNewSizesKeepsTheCacheBounded) {
    // A label scaled by an animation or a name plate nearing the camera asks for a new pixel
    // size nearly every frame; frame after frame the atlas and the open sizes stay bounded and
    // text still draws after the cache starts again.
    FontLibrary& fonts = FontLibrary::Get();
    ASSERT_TRUE(fonts.Available());
    const std::u32string sample = U"Level 12 你好世界领取奖励 Привет";
    const long long flushesBefore = fonts.Flushes();
    int mostPages = 0, mostSizes = 0;
    for (int frame = 0; frame < 240; ++frame) {
        fonts.TrimCache();
        const int size = 12 + frame % 88;
        for (char32_t c : sample) fonts.GlyphWithBitmap(fonts.FaceFor(c, frame % 2 == 1), size, c);
        mostPages = std::max(mostPages, fonts.AtlasPageCount());
        mostSizes = std::max(mostSizes, fonts.OpenSizeCount());
    }
    EXPECT_GT(fonts.Flushes(), flushesBefore);
    EXPECT_LE(mostPages, 5) << "at most one page past the bound before the next frame trims";
    EXPECT_LE(mostSizes, 64);
    fonts.TrimCache();
    const int face = fonts.FaceFor(U'你', false);
    EXPECT_NE(fonts.GlyphWithBitmap(face, 40, U'你').texture, 0u);
}

// Closing the faces (as a scene switch does) keeps every glyph measured and drawn; a size opens
// again when text needs it, and measures and draws as before.
TEST(FontLibrary, ClosedFacesOpenAgainWhenTextNeedsThem) {
    FontLibrary& fonts = FontLibrary::Get();
    ASSERT_TRUE(fonts.Available());
    const int latin = fonts.FaceFor(U'A', false), han = fonts.FaceFor(U'你', false);
    const FontLibrary::Glyph drawn = fonts.GlyphWithBitmap(han, 31, U'你');
    const float advance = fonts.MeasureAdvance(U'A', 31);
    const float kerning = fonts.Kerning(latin, 31, U'A', U'V');
    const float lineSkip = fonts.LineMetrics(31, false).lineSkip;
    ASSERT_GT(fonts.OpenSizeCount(), 0);

    fonts.CloseFonts();
    EXPECT_EQ(fonts.OpenSizeCount(), 0);
    const FontLibrary::Glyph again = fonts.GlyphWithBitmap(han, 31, U'你');
    EXPECT_EQ(again.texture, drawn.texture) << "a drawn glyph was drawn again";
    EXPECT_EQ(again.uv0, drawn.uv0);
    EXPECT_EQ(fonts.OpenSizeCount(), 0) << "a face opened for a glyph already drawn";
    EXPECT_EQ(fonts.MeasureAdvance(U'A', 31), advance);
    EXPECT_EQ(fonts.Kerning(latin, 31, U'A', U'V'), kerning);
    EXPECT_EQ(fonts.LineMetrics(31, false).lineSkip, lineSkip);
    EXPECT_GT(fonts.OpenSizeCount(), 0);
    EXPECT_NE(fonts.GlyphWithBitmap(han, 33, U'你').texture, 0u) << "a new size draws";
}

// A face file is opened once and set to each size text asks for: every size opened as a face of
// its own held the file's tables, its shaping data and a cache of glyph images (megabytes for
// the sizes of one screen). Set to a size, the face measures exactly as one opened at that size.
TEST(FontLibrary, OneOpenFacePerFileServesEverySize) {
    FontLibrary& fonts = FontLibrary::Get();
    ASSERT_TRUE(fonts.Available());
    const int latin = fonts.FaceFor(U'A', false), bold = fonts.FaceFor(U'A', true),
              han = fonts.FaceFor(U'你', false), hanBold = fonts.FaceFor(U'你', true);
    struct Seen {
        FontLibrary::FaceMetrics metrics;
        float kerning;
    };
    std::vector<Seen> seen;
    fonts.CloseFonts();
    for (int size = 12; size <= 60; size += 4) {
        for (int face : {latin, bold, han, hanBold}) {
            seen.push_back({fonts.Metrics(face, size), fonts.Kerning(face, size, U'A', U'V')});
            fonts.GlyphWithBitmap(face, size, face == latin || face == bold ? U'W' : U'你');
        }
    }
    EXPECT_GT(fonts.OpenSizeCount(), 40);
    EXPECT_LE(fonts.OpenFaceCount(), 3) << "Liberation Sans, its bold and WenQuanYi Micro Hei";

    // Each size measured after the others equals the face opened afresh at that size.
    size_t i = 0;
    for (int size = 12; size <= 60; size += 4) {
        for (int face : {latin, bold, han, hanBold}) {
            fonts.CloseFonts();
            const FontLibrary::FaceMetrics fresh = fonts.Metrics(face, size);
            const Seen& s = seen[i++];
            EXPECT_EQ(fresh.ascent, s.metrics.ascent) << "size " << size << " face " << face;
            EXPECT_EQ(fresh.descent, s.metrics.descent) << "size " << size << " face " << face;
            EXPECT_EQ(fresh.lineSkip, s.metrics.lineSkip) << "size " << size << " face " << face;
            EXPECT_EQ(fonts.Kerning(face, size, U'A', U'V'), s.kerning) << "size " << size;
        }
    }
}
