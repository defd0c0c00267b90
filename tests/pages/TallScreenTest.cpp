#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PagesTest.h"
#include "core/VKUtils.h"
#include "data/DBUtils.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/UISystem.h"
#include "platform/PlatformChoice.h"
#include "scenes/GameScenes.h"
#include "tests/support/WindowRect.h"

namespace {

struct Shape {
    int w, h;
};
std::string name(const Shape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// The real main menu, as the game builds it, in windows of several shapes: 9:16 (as the layout
// was drawn), a 19.5:9 phone in CSS pixels and at its pixel density, and a wide desktop window.
class TallScreenTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skidlot-tall-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
        engine::AppPaths::SetDataDir(root_ / "data");
        DBUtils::ResetForTesting();
        engine::SceneManager::ClearRegistry();
        engine::Engine::RemoveAllSystems();
        engine::Engine::AddSystem(std::make_shared<engine::AnimationSystem>());
        engine::InstallUISystems();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(GetParam().w, GetParam().h);
        VKUtils::GetInstance().IsStartMainMenu = false;
        RegisterGameScenes();
        InstallPlatformSide(ShowMenuNotice);
        PlatformSide::Install(std::make_shared<TestPlatformSide>());
        ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
        engine::Engine::Step(3);
        menu = engine::GameObject::FindObject("MainRootCanvas");
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        engine::Engine::RemoveAllSystems();
        PlatformSide::Install(nullptr);
        DBUtils::ResetForTesting();
        engine::Screen::SetSize(540, 960);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Window pixels per layout unit.
    static float Scale() { return std::min(GetParam().w / 1080.0f, GetParam().h / 1920.0f); }
    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* o = menu->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    void ExpectCoversTheWindow(const std::string& path) {
        const WindowRect r = WindowRectOf(Find(path));
        EXPECT_LE(r.min.x, 0.5f) << path;
        EXPECT_LE(r.min.y, 0.5f) << path;
        EXPECT_GE(r.max.x, GetParam().w - 0.5f) << path;
        EXPECT_GE(r.max.y, GetParam().h - 0.5f) << path;
    }

    engine::GameObject* menu = nullptr;

private:
    std::filesystem::path root_;
};

// The lot's picture fills the window, the wallet's top edge is the window's top, the races keep
// their distance from its bottom edge as in the layout, the lot stays in the middle, and the
// tutorial's dimming and a page's shade cover the whole window.
TEST_P(TallScreenTest, TheMenuFillsTheWindowWithItsBandsAtTheEdges) {
    const Shape shape = GetParam();
    const float s = Scale();
    // The lot's own picture covers the window but at the sides of a wide one, where it shows
    // dimmed.
    ExpectCoversTheWindow("BackgroundBeyond");
    const WindowRect picture = WindowRectOf(Find("Background"));
    EXPECT_LE(picture.min.y, 0.5f);
    EXPECT_GE(picture.max.y, shape.h - 0.5f);
    EXPECT_NEAR(picture.max.x - picture.min.x, std::min<float>(shape.w, 1080.0f * s), 0.5f);
    EXPECT_NEAR(WindowRectOf(Find("MainMenu/WalletBar")).min.y, 0.0f, 0.5f);
    // Layout units from the window's bottom edge to each race button's, as the layout has them.
    const struct {
        const char* path;
        float fromBottom;
    } races[] = {{"MainMenu/btnStart", 85.0f},
                 {"MainMenu/btnEndless", 95.0f},
                 {"MainMenu/btnArena", 95.0f},
                 {"MainMenu/currentLevel", 254.0f}};
    for (const auto& race : races)
        EXPECT_NEAR((shape.h - WindowRectOf(Find(race.path)).max.y) / s, race.fromBottom, 0.5f)
            << race.path;
    // The lot keeps its place from the window's middle.
    const WindowRect buy = WindowRectOf(Find("MainMenu/parkingCars/ParkingFastBuy"));
    EXPECT_NEAR(((buy.min.y + buy.max.y) * 0.5f - shape.h * 0.5f) / s, 500.0f, 0.5f);

    engine::GameObject* mask = Find("MainMenu/teachingZheZhao");
    mask->SetActive(true);
    engine::Engine::Step(1);
    EXPECT_LE(WindowRectOf(Find("MainMenu/teachingZheZhao/Top")).min.y, 0.0f);
    EXPECT_GE(WindowRectOf(Find("MainMenu/teachingZheZhao/Bottom")).max.y, shape.h);
    // Beside the layout on a wide window the dimming reaches the window's sides between the
    // bands (a phone has nothing beside it).
    const float beside = (shape.w - 1080.0f * s) * 0.5f;
    const WindowRect left = WindowRectOf(Find("MainMenu/teachingZheZhao/BeyondLeft"));
    const WindowRect right = WindowRectOf(Find("MainMenu/teachingZheZhao/BeyondRight"));
    EXPECT_NEAR(left.min.x, 0.0f, 0.5f);
    EXPECT_NEAR(left.max.x, beside, 0.5f);
    EXPECT_NEAR(right.min.x, shape.w - beside, 0.5f);
    EXPECT_NEAR(right.max.x, shape.w, 0.5f);
    EXPECT_NEAR(left.min.y, WindowRectOf(Find("MainMenu/teachingZheZhao/Top")).max.y, 0.5f);
    EXPECT_NEAR(left.max.y, WindowRectOf(Find("MainMenu/teachingZheZhao/Bottom")).min.y, 0.5f);
    mask->SetActive(false);

    engine::GameObject* store = Find("GoldStoreCanvas");
    store->SetActive(true);
    engine::Engine::Step(1);
    ExpectCoversTheWindow("GoldStoreCanvas/Shade");
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, TallScreenTest,
                         ::testing::Values(Shape{540, 960}, Shape{390, 844}, Shape{1080, 2340},
                                           Shape{1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return "w" + name(info.param);
                         });

}  // namespace
