/*
 * Checks the generated sprites in two stages: first the manifest's list of paths, then the PNG
 * files themselves. Sprites() from ContentManifest.h supplies the entries, and LoadRgba turns each
 * file into one fixed pixel layout that Pixel reads. The file tests compare those pixels with the
 * entry's size, alpha kind and slice borders, and compare the car pictures with each other. Each
 * test loads what it needs and shares no surfaces with the others.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "ContentManifest.h"

using namespace content_test;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The sprite as RGBA bytes (R, G, B, A in memory order).
SurfacePtr LoadRgba(const std::string& path) {
    SDL_Surface* raw = IMG_Load((kAssets + "/" + path + ".png").c_str());
    // A null result still needs its deleter, since SurfacePtr holds a function pointer and has no
    // default one. Callers must test the pointer before they read a pixel; a failed conversion
    // below comes back as null too.
    if (!raw) return {nullptr, SDL_FreeSurface};
    // The format name gives the order inside a 32-bit value, alpha highest. On a little-endian
    // machine the bytes therefore lie as R, G, B, A, which is why index 3 is alpha in the tests.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    return {rgba, SDL_FreeSurface};
}

// Rows are stepped by pitch, not by width times 4, because SDL may pad them. The coordinates are
// not checked, and the pointer is good only while the surface lives.
const uint8_t* Pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

std::set<std::string> SpritePaths() {
    std::set<std::string> paths;
    for (const auto& e : Sprites()) paths.insert(e.path);
    return paths;
}

}  // namespace

// Every sprite path the menu's screens ask for by name must be generated.
TEST(SpriteManifest, HoldsEveryPathTheMenuNames) {
    std::set<std::string> paths = SpritePaths();
    std::vector<std::string> required = {"UI/img_trans",
                                         "UI/UI_pop_gift1",
                                         "UI/UI_pop_gift2",
                                         "UI/UI_btn_level",
                                         "UI/UI_btn_sound_open",
                                         "UI/UI_btn_sound_off",
                                         "UI/UI_garage_icon_show_gray",
                                         "UI/UI_garage_icon_show_yellow",
                                         "UI/UI_garage_icon_show_blue",
                                         "UI/UI_task_btn_gray",
                                         "UI/UI_task_btn_yellow",
                                         "UI/UI_bg2_day1",
                                         "UI/UI_shop_btn_lv",
                                         "UI/UI_icon_gold",
                                         "UI/UI_btn_3beilingqu",
                                         "UI/button_biaoti_3",
                                         "UI/button_biaoti_4",
                                         "UI/bg_menu",
                                         "UI/bg_splash",
                                         "UI/panel",
                                         "UI/btn_close",
                                         "UI/turntable_wheel",
                                         "UI/progress_bg",
                                         "UI/progress_fill",
                                         "UI/toast_bg",
                                         "UI/hand_pointer",
                                         "UI/drone",
                                         "UI/red_dot"};
    for (int id = 0; id <= 38; ++id) required.push_back("Car/Car2D/car" + std::to_string(id));
    for (const auto& p : required) EXPECT_TRUE(paths.count(p)) << p << " is not generated";
    // The set drops duplicates, so its size falls below the manifest's as soon as one path occurs
    // twice.
    EXPECT_EQ(paths.size(), Sprites().size()) << "a path is listed twice";
}

class SpriteFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

// Each listed file exists with the listed size, and its alpha matches its kind: fully clear,
// a cut-out shape with clear corners, or an opaque picture.
TEST_F(SpriteFiles, MatchTheirManifestSizeAndAlpha) {
    auto sprites = Sprites();
    ASSERT_FALSE(sprites.empty()) << "no sprite manifest under " << kAssets;
    for (const auto& e : sprites) {
        SCOPED_TRACE(e.path);
        SurfacePtr s = LoadRgba(e.path);
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, e.width);
        EXPECT_EQ(s->h, e.height);
        // Both start at the opposite extreme, so the first pixel replaces them.
        int minAlpha = 255, maxAlpha = 0;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                minAlpha = std::min<int>(minAlpha, Pixel(s.get(), x, y)[3]);
                maxAlpha = std::max<int>(maxAlpha, Pixel(s.get(), x, y)[3]);
            }
        }
        if (e.alpha == "empty") {
            EXPECT_EQ(maxAlpha, 0);
        } else if (e.alpha == "opaque") {
            EXPECT_EQ(minAlpha, 255);
        } else {
            ASSERT_EQ(e.alpha, "cutout");
            for (auto [x, y] :
                 {std::pair{0, 0}, {s->w - 1, 0}, {0, s->h - 1}, {s->w - 1, s->h - 1}}) {
                EXPECT_EQ(Pixel(s.get(), x, y)[3], 0) << "corner " << x << "," << y;
            }
            EXPECT_GE(maxAlpha, 64) << "nothing drawn";
        }
    }
}

// A nine-sliced sprite stretches only its middle bands, so the rounded corners must lie inside
// the borders: along the middle bands the shape's edge is straight (equal coverage at both ends).
TEST_F(SpriteFiles, NineSliceCornersLieInsideTheBorders) {
    // Counts the sprites really checked, so that a manifest without borders fails instead of
    // passing with nothing compared.
    int sliced = 0;
    for (const auto& e : Sprites()) {
        if (e.left + e.top + e.right + e.bottom == 0) continue;
        ++sliced;
        SCOPED_TRACE(e.path);
        // Leaves at least one pixel of middle band. With width 40 and borders of 12, columns 12
        // and 27 are compared, the first and last that stretch.
        ASSERT_LT(e.left + e.right, e.width);
        ASSERT_LT(e.top + e.bottom, e.height);
        SurfacePtr s = LoadRgba(e.path);
        ASSERT_TRUE(s);
        auto alpha = [&](int x, int y) { return static_cast<int>(Pixel(s.get(), x, y)[3]); };
        for (int y = 0; y < s->h; ++y) {
            EXPECT_NEAR(alpha(e.left, y), alpha(s->w - e.right - 1, y), 4) << "row " << y;
        }
        for (int x = 0; x < s->w; ++x) {
            EXPECT_NEAR(alpha(x, e.top), alpha(x, s->h - e.bottom - 1), 4) << "column " << x;
        }
    }
    EXPECT_GT(sliced, 0);
}

// Every level's car must be told apart at a glance: compared on a coarse 16 x 16 grid of colours,
// no two cars are near copies.
TEST_F(SpriteFiles, CarsDifferFromEachOther) {
    constexpr int kGrid = 16;
    std::vector<std::vector<float>> signatures;
    for (int id = 0; id <= 38; ++id) {
        SurfacePtr s = LoadRgba("Car/Car2D/car" + std::to_string(id));
        ASSERT_TRUE(s) << id;
        // One cell holds red, green, blue and alpha: 16 x 16 x 4 = 1024 values per car.
        std::vector<float> sig(kGrid * kGrid * 4, 0.0f);
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* p = Pixel(s.get(), x, y);
                // Integer division maps a pixel to its cell: in a sprite 128 wide, x = 127 gives
                // 127 x 16 / 128 = 15, the last column.
                float* cell = &sig[((y * kGrid / s->h) * kGrid + x * kGrid / s->w) * 4];
                float a = p[3] / 255.0f;
                // Colour is weighted by alpha, so the colour stored in fully clear pixels adds
                // nothing.
                for (int k = 0; k < 3; ++k) cell[k] += p[k] * a;
                cell[3] += p[3];
            }
        }
        // Pixels per cell on average; dividing by it turns the sums into means on a scale of about
        // 0 to 255, whatever the sprite's size.
        float area = static_cast<float>(s->w * s->h) / (kGrid * kGrid);
        for (float& v : sig) v /= area;
        signatures.push_back(sig);
    }
    for (size_t a = 0; a < signatures.size(); ++a) {
        // Starting at a + 1 takes each pair once and never compares a car with itself.
        for (size_t b = a + 1; b < signatures.size(); ++b) {
            double diff = 0;
            for (size_t k = 0; k < signatures[a].size(); ++k) {
                diff += std::fabs(signatures[a][k] - signatures[b][k]);
            }
            // The mean runs over all 1024 values, and cells clear in both cars count as no
            // difference. To exceed 6, the summed differences must pass 6 x 1024 = 6144.
            diff /= signatures[a].size();
            EXPECT_GT(diff, 6.0) << "car" << a << " and car" << b << " look alike (difference "
                                 << diff << ")";
        }
    }
}
