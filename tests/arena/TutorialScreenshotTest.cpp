/*
 * Renders the guided race and the how-to-play pop off screen and checks a few pixels of each
 * picture for the expected hint or button. One window and renderer serve the whole suite, while
 * the drawing systems are added anew for each test. A test steps the race to the wanted state,
 * then has a frame collected, drawn, read back and saved as a PNG. The pixel checks count picture
 * rows from the top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/world/WorldRenderSystem.h"
#include "race/GameController.h"
#include "race/PlayerTeach.h"
#include "race/TeachPanel.h"
#include "tests/arena/ArenaTestFixture.h"

namespace {

// The picture is half as high as the 1920 canvas, so canvas offsets halve into pixels: 560 becomes
// 280.
constexpr int kWidth = 540, kHeight = 960;

// The guided race drawn headless: the hint at the first corner over the frozen race. The
// picture is written beside the build's assets for a look.
class TutorialScreenshotTest : public ArenaTest {
protected:
    static void SetUpTestSuite() {
        window_ = engine::Window::CreateHeadless(kWidth, kHeight).release();
        if (window_) {
            // The renderer is built for the window's own GL flavour, so the window has to exist
            // first.
            auto renderer =
                engine::CreateGLRenderer(window_->IsGLES(), engine::FrameTarget::Offscreen);
            // This must be read before the move below, which leaves the local pointer null.
            ok_ = renderer != nullptr;
            engine::Renderer::Install(std::move(renderer));
        }
    }
    static void TearDownTestSuite() {
        // The renderer goes before the window, because its GL resources belong to the window's
        // context. The window was released from its smart pointer and is deleted by hand here.
        engine::Renderer::Install(nullptr);
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        ArenaTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no test draws without a context.
        ASSERT_TRUE(window_ && ok_) << "no headless OpenGL context";
        engine::Engine::AddSystem(std::make_shared<engine::WorldRenderSystem>());
        engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
    }
    void TearDown() override {
        // A test may end while a hint holds the race at scale 0; the scale is global and would
        // freeze the next test too.
        engine::Time::SetTimeScale(1.0f);
        ArenaTest::TearDown();
        engine::Engine::RemoveAllSystems();
    }
    engine::Bitmap Render(const std::string& file) {
        engine::FrameDrawData frame;
        frame.viewportWidth = kWidth;
        frame.viewportHeight = kHeight;
        engine::Engine::Draw(frame);
        engine::Renderer::Get().Render(frame);
        engine::Bitmap shot;
        // These are EXPECTs because an ASSERT returns without a value, which a function returning
        // a bitmap cannot do.
        EXPECT_TRUE(engine::Renderer::Get().ReadPixels(shot));
        EXPECT_TRUE(
            engine::SaveImagePng(std::string(SKIDLOT_TEST_ASSETS_DIR) + "/../" + file, shot));
        return shot;
    }
    static engine::Window* window_;
    static bool ok_;
};
engine::Window* TutorialScreenshotTest::window_ = nullptr;
bool TutorialScreenshotTest::ok_ = false;

}  // namespace

// Counts light (text) and dark (plate) pixels along the row through the hint's plate, which sits
// low in the picture (canvas y -560 of 1920).
void ExpectHintPlate(const engine::Bitmap& shot) {
    // Down from the middle: 480 + 560 * 960 / 1920 = row 760. The loop then takes every fourth
    // pixel from x 80 to 456, 95 samples in all.
    const int plateY = kHeight / 2 + 560 * kHeight / 1920;
    int light = 0, dark = 0;
    for (int x = 80; x < kWidth - 80; x += 4) {
        const uint8_t* p = &shot.rgba[(static_cast<size_t>(plateY) * shot.width + x) * 4];
        const int sum = p[0] + p[1] + p[2];
        if (sum > 600) ++light;
        if (sum < 200) ++dark;
    }
    EXPECT_GT(light, 3) << "the hint's text";
    EXPECT_GT(dark, 20) << "the hint's plate";
}

void Pointer(engine::PlatformEvent::Type type) {
    engine::PlatformEvent e;
    e.type = type;
    e.position = {270.0f, 200.0f};
    engine::Input::Push(e);
}

TEST_F(TutorialScreenshotTest, TheHintsShowOverTheFrozenRace) {
    LoadRunteach();
    StartDriving();
    PlayerTeach* teach = Teach();
    // Held on the straight: "do not press".
    Pointer(engine::PlatformEvent::Type::PointerDown);
    Step(2);
    ASSERT_TRUE(teach->teachPanel->notDown->activeSelf());
    ExpectHintPlate(Render("test_tutorial_not_down.png"));
    Pointer(engine::PlatformEvent::Type::PointerUp);
    // The release must have lifted the freeze before the loop below, which would otherwise stop at
    // once on the first hint's zero time scale.
    Step(2);
    // At the corner: "press and hold".
    for (int i = 0; i < 600 && engine::Time::timeScale() != 0.0f; ++i) Step(1);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(teach->teachPanel->down->activeSelf());
    ExpectHintPlate(Render("test_tutorial_down.png"));
}

TEST_F(TutorialScreenshotTest, TheHowToPlayPopShowsItsRoadCarAndStartButton) {
    SetLevel(1);
    LoadRace(GameType::Level);
    engine::GameObject* pop = ctrl()->popList.teaching.get();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(pop->activeInHierarchy());
    Step(30);
    const engine::Bitmap shot = Render("test_teaching_pop.png");
    // The start button is green, high in the middle (canvas y 485 of 1920), above the steering
    // taps.
    const int buttonY = kHeight / 2 - 485 * kHeight / 1920;
    // Row 480 - 242 = 238 (242.5 is cut to 242) and column 270 - 80 = 190, with four bytes to a
    // pixel.
    const uint8_t* p =
        &shot.rgba[(static_cast<size_t>(buttonY) * shot.width + kWidth / 2 - 80) * 4];
    EXPECT_GT(p[1], p[0] + 40) << "green";
    EXPECT_GT(p[1], p[2] + 40) << "green";
}
