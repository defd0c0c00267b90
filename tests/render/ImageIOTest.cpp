/*
 * Saves a small bitmap as PNG and compares the reloaded bytes with it, then checks that bad input
 * yields an empty bitmap or false.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ImageIO.h"

TEST(ImageIO, PngRoundTripKeepsStraightAlphaAndRowOrder) {
    engine::Bitmap image;
    image.width = 3;
    image.height = 2;
    // The third pixel keeps blue 255 under alpha 0: multiplying colour by alpha would lose it. The
    // rows differ, so a flip shows.
    image.rgba = {255, 0,  0,  255, 0,   255, 0,  128, 0, 0, 255, 0,  // top row
                  10,  20, 30, 40,  200, 100, 50, 255, 1, 2, 3,   4};
    const auto path = std::filesystem::temp_directory_path() / "skidlot_imageio_roundtrip.png";
    ASSERT_TRUE(engine::SaveImagePng(path.string(), image));
    const engine::Bitmap back = engine::LoadImageFile(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(ImageIO, BadInputGivesEmptyImageOrFalse) {
    EXPECT_TRUE(engine::LoadImageFile("/nonexistent/skidlot.png").Empty());
    const char junk[] = "not a picture at all";
    EXPECT_TRUE(engine::LoadImageBytes(junk, sizeof(junk)).Empty());
    EXPECT_FALSE(engine::SaveImagePng("/nonexistent-dir/x.png", engine::Bitmap{}));
    // One valid pixel, so the missing directory alone has to make this save fail.
    engine::Bitmap one{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(engine::SaveImagePng("/nonexistent-dir/x.png", one));
}
