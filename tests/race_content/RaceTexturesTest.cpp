/*
 * Checks that the race's picture and sound files exist and that the loaders find them. Pictures
 * are reduced to short strings by Fingerprint and collected in sets, so both a repeated picture
 * and a missing one show up as a wrong count. The material and music tests go through the loaders
 * instead and need the assets folder set first.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/tuning/AssetRequest.h"
#include "core/tuning/MusicManager.h"
#include "engine/core/AppPaths.h"
#include "engine/render/ImageIO.h"
#include "race/content/RoadMaterials.h"

namespace {
// A coarse fingerprint of a picture: its mean colour on a 4 x 4 grid.
std::string Fingerprint(const std::string& file) {
    auto img = engine::LoadImageFile(file);
    EXPECT_FALSE(img.Empty()) << file;
    // Stops before the sampling below, which would index into an empty pixel buffer. EXPECT is
    // used above because ASSERT can't be used in a function that returns a value.
    if (img.Empty()) return {};
    std::string f;
    for (int gy = 0; gy < 4; ++gy)
        for (int gx = 0; gx < 4; ++gx) {
            // Picks the single pixel at the centre of each grid cell: for a width of 64, x is 8,
            // 24, 40 and 56.
            int x = (gx * 2 + 1) * img.width / 8, y = (gy * 2 + 1) * img.height / 8;
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            // Dividing by 16 leaves 16 steps per channel, so 100 and 111 both become 6 and small
            // differences vanish. Alpha is not looked at.
            f += std::to_string(p[0] / 16) + "," + std::to_string(p[1] / 16) + "," +
                 std::to_string(p[2] / 16) + ";";
        }
    return f;
}
}  // namespace

TEST(RaceTexturesTest, RoadSurfacesAndBackgroundsExistAndDiffer) {
    std::filesystem::path dir = SKIDLOT_TEST_ASSETS_DIR;
    std::set<std::string> roads, backgrounds;
    for (int id = 0; id < RoadMaterials::COUNT; ++id)
        roads.insert(Fingerprint(
            (dir / (RoadMaterials::PATH_PREFIX + std::to_string(id) + ".png")).string()));
    EXPECT_EQ(roads.size(), static_cast<size_t>(RoadMaterials::COUNT));
    for (int b = 0; b < 6; ++b)
        for (int v = 0; v < 10; ++v)
            backgrounds.insert(Fingerprint((dir / ("AndroidTextureBG/BG" + std::to_string(b) + "-" +
                                                   std::to_string(v) + ".png"))
                                               .string()));
    // Six backgrounds with ten variants each, and all 60 must differ, also across backgrounds.
    EXPECT_EQ(backgrounds.size(), 60u);
}

TEST(RaceTexturesTest, RoadMaterialsLoadByIdAndPathAndRefuseOthers) {
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    auto seven = RoadMaterials::Load(7);
    ASSERT_NE(seven, nullptr);
    // Loading by path must give the same material as loading by id. The spelling of the folder is
    // part of the path, and the prefix spelled differently below is refused.
    EXPECT_EQ(RoadMaterials::LoadPath("Matreial/NewRoadMaterial/7"), seven);
    EXPECT_EQ(RoadMaterials::LoadPath("Matreial/NewRoadMaterial/26"), nullptr);
    EXPECT_EQ(RoadMaterials::LoadPath("Matreial/NewRoadMaterial/x"), nullptr);
    EXPECT_EQ(RoadMaterials::LoadPath("Material/NewRoadMaterial/1"), nullptr);
    EXPECT_NE(RoadMaterials::Load(26), nullptr);  // out of range: a plain surface, not a crash
}

TEST(RaceTexturesTest, TheSoundAssetNamesEveryRaceClipAndTheClipsExist) {
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    auto asset =
        AssetRequest::LoadNow(MusicManager::PATH, [] { return std::make_unique<MusicManager>(); });
    // The request returns a general asset, so the cast also checks that it really is a
    // MusicManager; any other type gives null.
    auto* music = dynamic_cast<MusicManager*>(asset.get());
    ASSERT_NE(music, nullptr);
    for (const char* name : {"gold", "diamond", "clap", "bo", "woho", "wo", "count", "drift",
                             "gainGold", "gainDiamond"}) {
        const std::string& clip = music->Clip(name);
        ASSERT_FALSE(clip.empty()) << name;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SKIDLOT_TEST_ASSETS_DIR) /
                                            (clip + ".wav")))
            << clip;
    }
    // An unknown name gives an empty clip, which is why the loop above asserts that each clip is
    // not empty before testing its path.
    EXPECT_TRUE(music->Clip("honk").empty());
    EXPECT_EQ(music->musicName.size(), 4u);
}
