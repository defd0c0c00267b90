#include <gtest/gtest.h>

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
