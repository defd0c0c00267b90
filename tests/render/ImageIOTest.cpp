/*
 * Checks reading and writing of pictures through real files. One test compares pixels byte for
 * byte after a PNG round trip, one passes input that cannot be read or written, and one compares
 * halving during the read with HalveImage applied to the whole picture. The last writes its files
 * with SDL_image instead of SaveImagePng, which lets it choose the pixel layout the loader meets.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/ImageIO.h"

// Colour must not be multiplied by alpha on the way: the third pixel is blue with alpha 0, and its
// 255 would be lost if it were. The two rows differ, so a flipped picture would fail too.
TEST(ImageIO, PngRoundTripKeepsStraightAlphaAndRowOrder) {
    engine::Bitmap image;
    image.width = 3;
    image.height = 2;
    image.rgba = {255, 0,  0,  255, 0,   255, 0,  128, 0, 0, 255, 0,  // top row
                  10,  20, 30, 40,  200, 100, 50, 255, 1, 2, 3,   4};
    const auto path = std::filesystem::temp_directory_path() /
                      ("skidlot_imageio_roundtrip_" + std::to_string(::getpid()) + ".png");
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
    // The size includes the string's closing zero byte; none of it forms a picture header.
    EXPECT_TRUE(engine::LoadImageBytes(junk, sizeof(junk)).Empty());
    EXPECT_FALSE(engine::SaveImagePng("/nonexistent-dir/x.png", engine::Bitmap{}));
    // A valid one-pixel picture, so this failure comes from the directory that does not exist and
    // not from an empty bitmap as above.
    engine::Bitmap one{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(engine::SaveImagePng("/nonexistent-dir/x.png", one));
}

// A picture read halved is the one read whole and then halved, for the layouts PNG files come in:
// RGBA, RGB (opaque pictures) and a palette, with odd sizes whose last column and row go.
TEST(ImageIO, APictureReadHalvedIsThePictureHalvedAfterReading) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("skidlot_imageio_halved_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Both sizes are odd, and 11 is odd again after one halving: 37x23 becomes 18x11 and then 9x5,
    // dropping the remainder each time.
    const int w = 37, h = 23;
    // Gives neighbouring pixels and channels different values, wrapping at 256: x = 36, y = 22, c
    // = 2 gives 252 + 286 + 100 = 638, stored as 126.
    auto pattern = [](int x, int y, int c) {
        return static_cast<uint8_t>((x * 7 + y * 13 + c * 50) % 256);
    };
    const struct {
        const char* name;
        Uint32 format;
    } layouts[] = {{"rgba", SDL_PIXELFORMAT_ABGR8888},
                   {"rgb", SDL_PIXELFORMAT_RGB24},
                   {"palette", SDL_PIXELFORMAT_INDEX8}};
    for (const auto& layout : layouts) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, layout.format);
        ASSERT_NE(surface, nullptr) << layout.name;
        // In the palette layout a pixel is an index, so the colours come from this table. The blue
        // value wraps in the cast: entry 100 is (100, 155, 44), as 300 - 256 = 44.
        if (layout.format == SDL_PIXELFORMAT_INDEX8) {
            SDL_Color colours[256];
            for (int i = 0; i < 256; ++i)
                colours[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i),
                              static_cast<Uint8>(i * 3), 255};
            SDL_SetPaletteColors(surface->format->palette, colours, 0, 256);
        }
        const int bytes = surface->format->BytesPerPixel;
        // Rows are stepped by pitch, since SDL may pad them beyond w * bytes. Only the four-byte
        // layout reaches c == 3, where alpha is x * 9 wrapped at 256, so halving also meets pixels
        // of unequal alpha.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < bytes; ++c)
                    static_cast<uint8_t*>(surface->pixels)[y * surface->pitch + x * bytes + c] =
                        c == 3 ? static_cast<uint8_t>(x * 9 % 256) : pattern(x, y, c);
        const std::string path = (dir / (std::string(layout.name) + ".png")).string();
        ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << layout.name;
        SDL_FreeSurface(surface);

        const engine::Bitmap whole = engine::LoadImageFile(path);
        ASSERT_EQ(whole.width, w) << layout.name;
        // The second argument is the number of halvings.
        const engine::Bitmap once = engine::LoadImageFileHalved(path, 1);
        const engine::Bitmap expected = engine::HalveImage(whole);
        EXPECT_EQ(once.width, 18);
        EXPECT_EQ(once.height, 11);
        EXPECT_TRUE(once.rgba == expected.rgba) << layout.name;
        const engine::Bitmap twice = engine::LoadImageFileHalved(path, 2);
        EXPECT_EQ(twice.width, 9);
        EXPECT_EQ(twice.height, 5);
        EXPECT_TRUE(twice.rgba == engine::HalveImage(expected).rgba) << layout.name;
        // With no halvings the result is the plain read.
        EXPECT_TRUE(engine::LoadImageFileHalved(path, 0).rgba == whole.rgba) << layout.name;
    }
    EXPECT_TRUE(engine::LoadImageFileHalved((dir / "missing.png").string(), 1).Empty());
    std::filesystem::remove_all(dir);
}
