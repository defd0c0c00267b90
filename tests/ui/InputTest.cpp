/*
 * Feeds hand-built platform events into the static Input queue and checks what each tick reports.
 * Events take effect when BeginTick consumes them, so the tests push first, tick, then query.
 * Press and release queries hold for one tick, while held-state queries last until the release is
 * consumed. A resize travels the same queue and changes Screen, from which Canvas derives its
 * scale and bar offsets.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

PlatformEvent pointer(PlatformEvent::Type t, glm::vec2 p) {
    PlatformEvent e;
    e.type = t;
    e.position = p;
    return e;
}
PlatformEvent key(PlatformEvent::Type t, Key k, bool repeat = false) {
    PlatformEvent e;
    e.type = t;
    e.key = k;
    e.repeat = repeat;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    // Input and Screen are static state shared by the tests, so each one starts with empty input
    // and a known window; the resize test leaves Screen at another size.
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(540, 960);
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PressAndReleaseQueuedTogetherAreSeenInTwoTicks) {
    Input::Push(pointer(PlatformEvent::Type::PointerDown, {10, 20}));
    Input::Push(pointer(PlatformEvent::Type::PointerUp, {30, 40}));
    // Both events are queued, yet this tick stops after the press: the position is the press's
    // (10, 20), not the release's. Applying both at once would lose the held state.
    Input::BeginTick();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20));
    EXPECT_TRUE(Input::TapDown());
    EXPECT_FALSE(Input::GetMouseButtonDown(1));

    // The release held back from the last tick arrives now, bringing its own position.
    Input::BeginTick();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));

    Input::BeginTick();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::TapDown());
}

TEST_F(InputTest, SpaceAndEnterTapEscapeIsBackRepeatsIgnored) {
    struct Case {
        Key key;
        bool tap;
        bool back;
    };
    // Left is the control case: it counts as a key press but is neither a tap nor back.
    for (const Case& c : {Case{Key::Space, true, false}, Case{Key::Enter, true, false},
                          Case{Key::Escape, false, true}, Case{Key::Left, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Clears the previous key, so its state can't satisfy this case's checks.
        Input::Reset();
        Input::Push(key(PlatformEvent::Type::KeyDown, c.key));
        Input::BeginTick();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::anyKeyDown());
        EXPECT_EQ(Input::TapDown(), c.tap);
        EXPECT_EQ(Input::Tap(), c.tap);
        EXPECT_EQ(Input::BackDown(), c.back);
        // The key held with auto-repeat is no new press.
        Input::Push(key(PlatformEvent::Type::KeyDown, c.key, true));
        Input::BeginTick();
        EXPECT_FALSE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        EXPECT_FALSE(Input::TapDown());
        // Tap() reports the held state and stays true for Space and Enter, unlike TapDown(), which
        // is true only on the press.
        EXPECT_EQ(Input::Tap(), c.tap);
        Input::Push(key(PlatformEvent::Type::KeyUp, c.key));
        Input::BeginTick();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

TEST_F(InputTest, ResizeEventUpdatesScreenAndLayoutMapping) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::Resized;
    e.width = 1000;
    e.height = 960;  // wider than the portrait layout: bars left and right
    Input::Push(e);
    Input::BeginTick();
    EXPECT_EQ(Screen::width(), 1000);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 0.5f);
    // The layout's top-left corner sits at the end of the left bar.
    EXPECT_EQ(Canvas::LayoutToWindow({0, 0}), glm::vec2(230, 0));
    // The scale is 960 / 1920 = 0.5, so the layout is 540 px wide and x runs from 230 to 230 + 540
    // = 770.
    EXPECT_EQ(Canvas::LayoutToWindow({1080, 1920}), glm::vec2(770, 960));
    // Canvas coordinates start at the centre, so the origin lands mid-window.
    EXPECT_EQ(Canvas::CanvasToWindow({0, 0}), glm::vec2(500, 480));
    EXPECT_EQ(Canvas::CanvasToWindow({0, 960}), glm::vec2(500, 0));  // canvas y is up
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(123, 1700), glm::vec2(1080, 1920)}) {
        const glm::vec2 back = Canvas::WindowToLayout(Canvas::LayoutToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

}  // namespace
