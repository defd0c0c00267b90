#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UITestFixture.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/WideWindowScale.h"
#include "tests/support/WindowRect.h"

using namespace engine;

namespace {

WindowRect windowRect(GameObject* o) {
    WindowRect r;
    EXPECT_TRUE(WindowRectOf(o, r));
    return r;
}

class CanvasShapeTest : public UITest {
protected:
    void TearDown() override {
        Screen::SetSafeArea({});
        UITest::TearDown();
    }
    void Resize(int w, int h) {
        Screen::SetSize(w, h);
        Engine::Tick();  // the layout pass fits the canvas to the window
    }
    // A box anchored at `anchorY` of the canvas (0 bottom, 0.5 middle, 1 top), `offset` from it.
    GameObject* Anchored(const char* name, GameObject* parent, float anchorY, float offset,
                         glm::vec2 size) {
        GameObject* o = GameObject::Create(name, parent);
        RectTransform::Of(o)->Set({0.5f, anchorY}, {0.5f, anchorY}, {0.5f, 0.5f}, {0, offset},
                                  size);
        return o;
    }
    GameObject* Fill(const char* name, GameObject* parent) {
        GameObject* o = GameObject::Create(name, parent);
        RectTransform::Of(o)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return o;
    }
};

// The canvas takes the window's shape: the side that limits the scale keeps the reference's
// length to the last bit (so a 9:16 window's canvas is exactly the reference), the other grows.
TEST_F(CanvasShapeTest, TheCanvasTakesTheWindowsShapeAndIsTheReferenceAt9By16) {
    const struct {
        int w, h;
        glm::vec2 size;
    } cases[] = {
        {540, 960, {1080, 1920}},     {360, 640, {1080, 1920}},   {1080, 1920, {1080, 1920}},
        {390, 844, {1080, 2337.23f}}, {1080, 2340, {1080, 2340}}, {1280, 720, {3413.33f, 1920}},
        {0, 0, {1080, 1920}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const glm::vec2 size = Canvas::SizeFor(c.w, c.h);
        EXPECT_NEAR(size.x, c.size.x, 0.01f);
        EXPECT_NEAR(size.y, c.size.y, 0.01f);
        if (c.w * 16 == c.h * 9) {
            EXPECT_EQ(size, glm::vec2(1080, 1920)) << "exactly";
        }
        if (c.w == 0) continue;
        Resize(c.w, c.h);
        EXPECT_EQ(RectTransform::Of(canvasObject)->rect().size, size);
        // So a box that fills the canvas fills the window, and the layout check's canvas is it.
        GameObject* fill = Fill("Fill", canvasObject);
        Engine::Tick();
        const WindowRect r = windowRect(fill);
        EXPECT_NEAR(r.min.x, 0.0f, 0.05f);
        EXPECT_NEAR(r.min.y, 0.0f, 0.05f);
        EXPECT_NEAR(r.max.x, static_cast<float>(c.w), 0.05f);
        EXPECT_NEAR(r.max.y, static_cast<float>(c.h), 0.05f);
        glm::vec2 canvasMin, canvasMax;
        CanvasInWindow(canvasMin, canvasMax);
        EXPECT_NEAR(canvasMin.y, 0.0f, 0.05f);
        EXPECT_NEAR(canvasMax.y, static_cast<float>(c.h), 0.05f);
        GameObject::Destroy(fill);
        Engine::Tick();
    }
}

// On a tall phone what is anchored to the top follows the top edge, what is anchored to the
// bottom the bottom edge, and the middle stays in the middle at the reference's scale; turning
// the window back to 9:16 puts everything where the reference has it.
TEST_F(CanvasShapeTest, EdgeAnchoredBoxesFollowTheirEdgesOfATallWindow) {
    GameObject* top = Anchored("Top", canvasObject, 1.0f, -90.0f, {1080, 180});
    GameObject* bottom = Anchored("Bottom", canvasObject, 0.0f, 170.0f, {380, 170});
    GameObject* middle = Anchored("Middle", canvasObject, 0.5f, 0.0f, {420, 170});
    for (const auto& [w, h] : {std::pair{390, 844}, {1080, 2340}, {540, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Resize(w, h);
        const float s = static_cast<float>(w) / 1080.0f;
        EXPECT_NEAR(windowRect(top).min.y, 0.0f, 0.05f);
        EXPECT_NEAR(windowRect(top).max.y, 180.0f * s, 0.05f);
        EXPECT_NEAR(windowRect(bottom).max.y, h - 85.0f * s, 0.05f);
        EXPECT_NEAR((windowRect(middle).min.y + windowRect(middle).max.y) * 0.5f, h * 0.5f, 0.05f);
        EXPECT_NEAR(windowRect(middle).max.x - windowRect(middle).min.x, 420.0f * s, 0.05f);
    }
}

// The safe area keeps its box's edges clear of a notch and the home bar, in window pixels
// whatever the scale; values a page could get wrong (negative, not a number, most of the
// screen) never squeeze the game away, and a desktop window (no insets) fills the parent.
TEST_F(CanvasShapeTest, ASafeAreaKeepsClearOfTheNotchAndTheHomeBar) {
    GameObject* safe = Fill("Safe", canvasObject);
    safe->AddComponent<SafeArea>();
    GameObject* wallet = Anchored("Wallet", safe, 1.0f, -90.0f, {1080, 180});
    GameObject* start = Anchored("Start", safe, 0.0f, 170.0f, {380, 170});
    Resize(1170, 2532);  // a phone at its pixel density
    const float s = 1170.0f / 1080.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Screen::Insets given;
        float top, bottom;
    } cases[] = {
        {{0, 0, 0, 0}, 0, 0},
        {{141, 0, 102, 0}, 141, 102},
        {{-50, 0, nan, 0}, 0, 0},
        {{5000, 0, 5000, 0}, 2532 * 0.25f, 2532 * 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " / " + std::to_string(c.bottom));
        Screen::SetSafeArea(c.given);
        Engine::Tick();
        EXPECT_NEAR(windowRect(wallet).min.y, c.top, 0.05f);
        EXPECT_NEAR(windowRect(start).max.y, 2532.0f - c.bottom - 85.0f * s, 0.05f);
        EXPECT_NEAR(windowRect(safe).min.x, 0.0f, 0.05f);
        EXPECT_NEAR(windowRect(safe).max.x, 1170.0f, 0.05f);
    }
}

// A full-screen picture covers a window of any shape and keeps its own shape, centred.
TEST_F(CanvasShapeTest, ABackdropCoversAnyWindowKeepingItsShape) {
    GameObject* picture = Anchored("Picture", canvasObject, 0.5f, 0.0f, {1080, 1920});
    picture->AddComponent<AspectRatioFitter>()->aspect = 1080.0f / 1920.0f;
    for (const auto& [w, h] : {std::pair{390, 844}, {1280, 720}, {540, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Resize(w, h);
        const WindowRect r = windowRect(picture);
        EXPECT_LE(r.min.x, 0.05f);
        EXPECT_LE(r.min.y, 0.05f);
        EXPECT_GE(r.max.x, w - 0.05f);
        EXPECT_GE(r.max.y, h - 0.05f);
        EXPECT_NEAR((r.max.x - r.min.x) / (r.max.y - r.min.y), 1080.0f / 1920.0f, 1e-3f);
        EXPECT_NEAR(r.min.x + r.max.x, static_cast<float>(w), 0.05f) << "centred";
        // Just covering: one pair of its edges lies on the window's.
        EXPECT_TRUE(std::fabs(r.min.x) < 0.05f || std::fabs(r.min.y) < 0.05f);
    }
}

// The automation's layout points keep their meaning: the reference centred in the window, so a
// point names the same place of what is anchored to the middle on a tall window as on a 9:16 one.
TEST_F(CanvasShapeTest, LayoutPointsNameTheCentredReference) {
    Resize(390, 844);
    const float s = 390.0f / 1080.0f, band = (844.0f - 1920.0f * s) * 0.5f;
    EXPECT_NEAR(Canvas::LayoutToWindow({0, 0}).y, band, 1e-3f);
    EXPECT_NEAR(Canvas::LayoutToWindow({1080, 1920}).y, 844.0f - band, 1e-3f);
    EXPECT_NEAR(Canvas::LayoutToWindow({540, 960}).y, 422.0f, 1e-3f);
}

// On a window of the layout's shape or taller nothing is drawn larger; from a square window on,
// more with the width, up to the most asked for.
TEST(WideWindowScale, GrowsWithTheWidthPastASquareWindowUpToTheMost) {
    const struct {
        int w, h;
        float factor;
    } cases[] = {{540, 960, 1.0f},     {390, 844, 1.0f},   {1000, 1000, 1.0f}, {1280, 960, 1.25f},
                 {1280, 720, 1.5833f}, {3440, 1440, 1.6f}, {0, 720, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(WideWindowScale::Factor(c.w, c.h, 1.6f), c.factor, 1e-3f) << c.w << "x" << c.h;
    EXPECT_EQ(WideWindowScale::Factor(1280, 720, 0.5f), 1.0f) << "never smaller";
}

}  // namespace
