#include <algorithm>
#include <string>

#include "UITestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressGuard.h"

using namespace engine;

namespace {

// Ticks until `seconds` of unscaled time have passed since `from` (the tick that reads the
// pointer then is the next one).
void TickUntil(double from, double seconds) {
    while (Time::unscaledTime() - from < seconds - 1e-9) Engine::Tick();
}

// A screen that opens over a running game: a full-screen shade that swallows taps, and one
// button on it where the game's own taps went.
struct GuardedScreen {
    GameObject* screen = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    explicit GuardedScreen(GameObject* canvas) {
        screen = UITest::Box("Screen", canvas, {0, 0}, {1080, 1920});
        screen->AddComponent<Image>();
        screen->AddComponent<PressGuard>();
        GameObject* o = UITest::Box("BtnHome", screen, {0, 0}, {400, 150});
        o->AddComponent<Image>();
        button = o->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        screen->SetActive(false);
    }
};

}  // namespace

// The game taps at the button's place all along; the screen opens at t = 0 (negative press
// times: the press began before it). Whatever the time scale (0 freezes the game under the
// screen), only a press begun half a second or more after it opened clicks.
TEST_F(UITest, AGuardedScreenTakesOnlyPressesBegunAfterItsGuard) {
    struct Case {
        const char* what;
        double pressAt, releaseAt;
        bool clicks;
    };
    const Case cases[] = {
        {"held from before the screen, released over the button", -0.3, 1.0, false},
        {"tap at once when the screen opens", 0.0, 0.01, false},
        {"tap during the guard", 0.25, 0.26, false},
        {"a 0.45 s tapper's next tap", 0.45, 0.46, false},
        {"pressed during the guard, held past it", 0.3, 0.9, false},
        {"tap just after the guard", 0.51, 0.52, true},
        {"a deliberate tap later", 1.5, 1.6, true},
    };
    for (const float scale : {1.0f, 0.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (scale == 0.0f ? " (game frozen)" : ""));
            GuardedScreen s(canvasObject);
            Time::SetTimeScale(scale);
            const double start = Time::unscaledTime();
            if (c.pressAt < 0.0) PressAt({0, 0});  // onto the game, before the screen is there
            TickUntil(start, std::max(0.0, -c.pressAt));
            // The screen opens in the game's update, after the tick's pointer was read.
            s.screen->SetActive(true);
            const double opened = Time::unscaledTime();
            if (c.pressAt >= 0.0) {
                // PressAt runs one tick: the press is read at `pressAt` after the opening.
                TickUntil(opened, c.pressAt - Time::fixedDeltaTime());
                PressAt({0, 0});
                EXPECT_EQ(s.button->isPressed(), c.clicks) << "press feedback";
            }
            TickUntil(opened, c.releaseAt - Time::fixedDeltaTime());
            ReleaseAt({0, 0});
            EXPECT_EQ(s.clicks, c.clicks ? 1 : 0);
            Time::SetTimeScale(1.0f);
            GameObject::Destroy(s.screen);
            Engine::Tick();
        }
    }
}

// Each opening starts the guard afresh: a screen shown, hidden and shown again waits again.
TEST_F(UITest, AGuardRestartsEachTimeItsScreenOpens) {
    GuardedScreen s(canvasObject);
    s.screen->SetActive(true);
    TickUntil(Time::unscaledTime(), 0.6);
    Tap({0, 0});
    EXPECT_EQ(s.clicks, 1);

    // A press begun on the open screen, which then closes and opens again under the finger.
    PressAt({0, 0});
    s.screen->SetActive(false);
    s.screen->SetActive(true);
    ReleaseAt({0, 0});
    EXPECT_EQ(s.clicks, 1) << "the press began before this opening";

    Tap({0, 0});
    EXPECT_EQ(s.clicks, 1) << "a tap right after the screen opened again";
    TickUntil(Time::unscaledTime(), 0.5);
    Tap({0, 0});
    EXPECT_EQ(s.clicks, 2);
    // Code pressing the button (a key) is deliberate and not guarded.
    s.screen->SetActive(false);
    s.screen->SetActive(true);
    s.button->Press();
    EXPECT_EQ(s.clicks, 3);
}
