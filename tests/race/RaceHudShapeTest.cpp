#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/ui/UISystem.h"
#include "tests/race/RaceTestFixture.h"
#include "tests/support/WindowRect.h"

namespace {

WindowRect windowRect(const std::string& path) {
    engine::GameObject* o = engine::GameObject::FindObject(path);
    EXPECT_NE(o, nullptr) << path;
    return WindowRectOf(o);
}

bool Overlap(const WindowRect& a, const WindowRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class RaceHudShapeTest : public RaceTest {
protected:
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::Engine::RemoveAllSystems();
        engine::Screen::SetSize(540, 960);
        RaceTest::TearDown();
    }
};

// The race's counters sit in the window's top corners, its caption at the top edge and its tap
// hint at the bottom edge, whatever the window's shape, as far from those edges as the layout
// has them on a 9:16 phone; on a wide desktop window they are drawn larger (the layout fitted
// to the window's height leaves them small there).
TEST_F(RaceHudShapeTest, TheHudKeepsToTheWindowsEdgesAndGrowsOnAWideWindow) {
    const struct {
        int w, h;
        float larger;  // how much larger than the layout at the window's scale
    } cases[] = {{540, 960, 1.0f}, {390, 844, 1.0f}, {1080, 2340, 1.0f}, {1280, 720, 1.5833f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        engine::Engine::RemoveAllSystems();
        engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
        LoadRace(GameType::Level);
        Step(2);
        const float s = std::min(c.w / 1080.0f, c.h / 1920.0f), k = c.larger;
        const WindowRect distance = windowRect("Canvas/RealtimeData/Distance");
        EXPECT_NEAR(distance.min.x, 45.0f * s, 0.5f);
        EXPECT_NEAR(distance.min.y, 112.0f * s, 0.5f);
        EXPECT_NEAR(distance.max.y - distance.min.y, 96.0f * s * k, 0.5f);
        const WindowRect people = windowRect("Canvas/RealtimeData/ImgPeople");
        EXPECT_NEAR(c.w - people.max.x, 50.0f * s, 0.5f);
        EXPECT_NEAR(people.min.y, 112.0f * s, 0.5f);
        const WindowRect top = windowRect("Canvas/TopBar");
        EXPECT_NEAR(top.min.y, 230.0f * s, 0.5f);
        EXPECT_NEAR(top.max.x - top.min.x, 900.0f * s * k, 0.5f);
        EXPECT_NEAR((top.min.x + top.max.x) * 0.5f, c.w * 0.5f, 0.5f);
        const WindowRect pointer = windowRect("Canvas/Pointer");
        EXPECT_NEAR(c.h - pointer.max.y, 190.0f * s, 0.5f);
        EXPECT_NEAR(pointer.max.y - pointer.min.y, 260.0f * s * k, 0.5f);
        // The caption and the counters never meet, however large they are drawn.
        EXPECT_FALSE(Overlap(distance, top));
        EXPECT_FALSE(Overlap(people, top));
        engine::SceneManager::UnloadAll();
    }
}

}  // namespace
