// A real window on an X display (the test command starts Xvfb for it). Where Mesa draws in
// software the window keeps its back buffer and shows a frame that changed a little by copying
// only the changed area to the screen; these tests read the screen back to see what a player sees.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/platform/Window.h"
#include "engine/render/FrameChange.h"
#include "engine/render/GLRenderer.h"
#include "tests/render/ScreenPixel.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 480;
constexpr unsigned kGlRenderer = 0x1F01;

const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f}, kRed{1.0f, 0.0f, 0.0f, 1.0f},
    kGreen{0.0f, 1.0f, 0.0f, 1.0f};

void addRect(UIDrawList& list, glm::vec2 pos, glm::vec2 size, glm::vec4 color) {
    const glm::vec2 corners[4] = {
        pos, {pos.x + size.x, pos.y}, pos + size, {pos.x, pos.y + size.y}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(0, corners, uvs, color, ScissorRect{});
}

// A blue window with coloured squares: (position, size, colour).
struct Square {
    glm::vec2 pos, size;
    glm::vec4 color;
};
FrameDrawData frameOf(std::initializer_list<Square> squares) {
    FrameDrawData frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    frame.clearColor = kBlue;
    for (const Square& s : squares) addRect(frame.ui, s.pos, s.size, s.color);
    return frame;
}

// One window for the suite: opening a display again right after closing it can fail on a busy
// X server.
class WindowPresentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
        engine::Window::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        window_ = engine::Window::Create(options).release();
        if (!window_) return;
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const auto* name = getString ? getString(kGlRenderer) : nullptr;
        renderer_ = new std::string(name ? reinterpret_cast<const char*>(name) : "");
        Renderer::Install(CreateGLRenderer(window_->IsGLES(), window_->KeepsBackBuffer()
                                                                  ? FrameTarget::KeptWindow
                                                                  : FrameTarget::SwappedWindow));
        std::vector<PlatformEvent> events;
        window_->PollEvents(events);  // the window is mapped
    }
    static void TearDownTestSuite() {
        Renderer::Install(nullptr);
        delete window_;
        window_ = nullptr;
        delete renderer_;
        renderer_ = nullptr;
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (the test runs in Xvfb)";
        ASSERT_TRUE(window_ && renderer_) << "no window on the display";
    }

    // Draws `frame` as the frame loop does: only its changed area when one was found.
    std::vector<ScissorRect> draw(FrameDrawData frame) {
        frame.damage = change_.ChangedAreas(frame);
        Renderer::Get().Render(frame);
        std::vector<ScissorRect> damage = frame.damage;
        change_.Remember(std::move(frame));
        return damage;
    }

    static glm::u8vec4 onScreen(int x, int y) {
        return ScreenPixel(SDL_GL_GetCurrentWindow(), x, y);
    }
    static bool is(glm::u8vec4 p, glm::vec4 c) {
        return std::abs(p.r - c.r * 255) < 8 && std::abs(p.g - c.g * 255) < 8 &&
               std::abs(p.b - c.b * 255) < 8;
    }

    static engine::Window* window_;
    static std::string* renderer_;
    FrameChange change_;
};
engine::Window* WindowPresentTest::window_ = nullptr;
std::string* WindowPresentTest::renderer_ = nullptr;

TEST_F(WindowPresentTest, ASoftwareDriversWindowShowsAChangedAreaAloneOverTheFrameBefore) {
    if (!std::strstr(renderer_->c_str(), "llvmpipe")) GTEST_SKIP() << "drawn by " << *renderer_;
    ASSERT_TRUE(window_->KeepsBackBuffer()) << *renderer_ << " swaps whole frames";

    // The first frame is drawn and shown whole.
    std::vector<ScissorRect> damage = draw(frameOf({{{10, 10}, {50, 50}, kRed}}));
    EXPECT_TRUE(damage.empty());
    window_->Present(damage);
    EXPECT_TRUE(is(onScreen(30, 30), kRed));
    EXPECT_TRUE(is(onScreen(200, 400), kBlue));

    // The square moves: only the area around its old and new places is drawn and shown.
    damage = draw(frameOf({{{100, 100}, {50, 50}, kRed}}));
    ASSERT_FALSE(damage.empty());
    for (const ScissorRect& area : damage)
        EXPECT_LT(area.width * area.height, kWidth * kHeight / 4);
    window_->Present(damage);
    EXPECT_TRUE(is(onScreen(30, 30), kBlue)) << "the old place is drawn again";
    EXPECT_TRUE(is(onScreen(120, 120), kRed));
    EXPECT_TRUE(is(onScreen(200, 400), kBlue)) << "the rest keeps the frame before";

    // A change drawn but shown only elsewhere stays off the screen until the whole back buffer
    // is shown, which still holds every frame's pixels: the copy is of the area alone.
    damage = draw(frameOf({{{100, 100}, {50, 50}, kRed}, {{200, 380}, {40, 40}, kGreen}}));
    ASSERT_FALSE(damage.empty());
    window_->Present({ScissorRect{0, 0, 8, 8, true}});
    EXPECT_TRUE(is(onScreen(220, 400), kBlue));
    window_->Present({});
    EXPECT_TRUE(is(onScreen(220, 400), kGreen));
    EXPECT_TRUE(is(onScreen(120, 120), kRed));
    EXPECT_TRUE(is(onScreen(30, 30), kBlue));
}

TEST_F(WindowPresentTest, AScreenshotReadsTheFrameAWindowKeepsInItsBackBuffer) {
    draw(frameOf({{{10, 10}, {50, 50}, kRed}}));
    window_->Present({});
    draw(frameOf({{{10, 10}, {50, 50}, kGreen}}));
    Bitmap shot;
    ASSERT_TRUE(Renderer::Get().ReadPixels(shot));
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    auto at = [&](int x, int y) {
        const uint8_t* p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
        return glm::u8vec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(is(at(30, 30), kGreen));
    EXPECT_TRUE(is(at(200, 400), kBlue));
}

}  // namespace
