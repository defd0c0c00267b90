#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/platform/Window.h"
#include "engine/render/FrameChange.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageIO.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Screenshot.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// One headless window and OpenGL renderer for the whole suite (contexts are slow to make).
class GLRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = Window::CreateHeadless(kWidth, kHeight).release();
        if (window_) {
            auto renderer = CreateGLRenderer(window_->IsGLES(), engine::FrameTarget::Offscreen);
            ok_ = renderer != nullptr;
            Renderer::Install(std::move(renderer));
        }
    }
    static void TearDownTestSuite() {
        Renderer::Install(nullptr);
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(window_ && ok_) << "no headless OpenGL context"; }

    static glm::u8vec4 pixel(const Bitmap& image, int x, int y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static int brightness(glm::u8vec4 p) { return p.r + p.g + p.b; }

    static Window* window_;
    static bool ok_;
};
Window* GLRendererTest::window_ = nullptr;
bool GLRendererTest::ok_ = false;

void addRect(UIDrawList& list, TextureId texture, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
             const ScissorRect& scissor = {}) {
    const glm::vec2 corners[4] = {
        pos, {pos.x + size.x, pos.y}, pos + size, {pos.x, pos.y + size.y}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(texture, corners, uvs, color, scissor);
}

// The rectangle around every one of `areas`.
ScissorRect bounds(const std::vector<ScissorRect>& areas) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    for (const ScissorRect& a : areas) {
        x0 = std::min(x0, a.x), y0 = std::min(y0, a.y);
        x1 = std::max(x1, a.x + a.width), y1 = std::max(y1, a.y + a.height);
    }
    return {x0, y0, x1 - x0, y1 - y0, !areas.empty()};
}

// The pixels of `frame` once drawn (over the last frame, where it has damaged areas).
Bitmap pixelsOf(const FrameDrawData& frame) {
    Renderer::Get().Render(frame);
    Bitmap pixels;
    EXPECT_TRUE(Renderer::Get().ReadPixels(pixels)) << "the frame is read back";
    return pixels;
}

}  // namespace

TEST_F(GLRendererTest, UIQuadsBlendClipAndSampleTextures) {
    Renderer& r = Renderer::Get();
    // A 2x1 texture: opaque blue on the left, fully transparent red on the right.
    const TextureId texture = r.CreateTexture(Bitmap{2, 1, {0, 0, 255, 255, 255, 0, 0, 0}}, false);
    EXPECT_EQ(r.TextureSize(texture), glm::ivec2(2, 1));
    FrameDrawData frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    frame.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    addRect(frame.ui, 0, {10, 10}, {100, 100}, {1, 0, 0, 1});        // opaque red
    addRect(frame.ui, 0, {60, 60}, {100, 100}, {0, 1, 0, 0.5f});     // half green over it
    addRect(frame.ui, texture, {200, 10}, {100, 50}, {1, 1, 1, 1});  // texture
    ScissorRect clip{300, 300, 50, 50, true};
    addRect(frame.ui, 0, {250, 250}, {200, 200}, {1, 1, 0, 1}, clip);  // clipped to 50x50
    r.Render(frame);
    Bitmap shot;
    ASSERT_TRUE(r.ReadPixels(shot));
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);

    EXPECT_EQ(pixel(shot, 30, 30), glm::u8vec4(255, 0, 0, 255));
    const glm::u8vec4 mixed = pixel(shot, 80, 80);  // straight alpha 0.5 over red
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.g, 128, 2);
    EXPECT_NEAR(pixel(shot, 140, 140).g, 128, 2) << "half green over black";
    EXPECT_EQ(pixel(shot, 140, 140).r, 0);
    EXPECT_EQ(pixel(shot, 220, 30), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(pixel(shot, 280, 30), glm::u8vec4(0, 0, 0, 255)) << "transparent texel shows through";
    EXPECT_EQ(pixel(shot, 320, 320), glm::u8vec4(255, 255, 0, 255));
    EXPECT_EQ(pixel(shot, 270, 270), glm::u8vec4(0, 0, 0, 255)) << "outside the scissor";
    EXPECT_EQ(pixel(shot, 360, 360), glm::u8vec4(0, 0, 0, 255)) << "outside the scissor";

    // UpdateTexture replaces texels: the right one becomes opaque white, and the same draw lists
    // now make a new picture.
    const uint64_t revision = r.ContentRevision();
    r.UpdateTexture(texture, 1, 0, Bitmap{1, 1, {255, 255, 255, 255}});
    EXPECT_NE(r.ContentRevision(), revision);
    r.Render(frame);
    ASSERT_TRUE(r.ReadPixels(shot));
    EXPECT_EQ(pixel(shot, 280, 30), glm::u8vec4(255, 255, 255, 255));
    r.DestroyTexture(texture);
}

TEST_F(GLRendererTest, CoverageTexturesDrawTheirAlphaInTheQuadsColour) {
    // Glyph pages keep one channel: a texel's coverage is the alpha of the quad's colour.
    Renderer& r = Renderer::Get();
    const TextureId texture = r.CreateCoverageTexture(2, 1);
    EXPECT_EQ(r.TextureSize(texture), glm::ivec2(2, 1));
    r.UpdateTexture(texture, 0, 0, Bitmap{2, 1, {255, 255, 255, 255, 255, 255, 255, 128}});
    FrameDrawData frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    frame.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    addRect(frame.ui, texture, {10, 10}, {100, 50}, {1, 0.5f, 0, 1});
    r.Render(frame);
    Bitmap shot;
    ASSERT_TRUE(r.ReadPixels(shot));
    const glm::u8vec4 full = pixel(shot, 30, 30), half = pixel(shot, 90, 30);
    EXPECT_EQ(full.r, 255);
    EXPECT_NEAR(full.g, 128, 2);
    EXPECT_EQ(full.b, 0);
    EXPECT_NEAR(half.r, 128, 2) << "half coverage over black";
    EXPECT_NEAR(half.g, 64, 2);
    EXPECT_EQ(half.b, 0);
    r.DestroyTexture(texture);
}

TEST_F(GLRendererTest, BackgroundCoversTheViewportKeepingAspect) {
    Renderer& r = Renderer::Get();
    // Square picture, left half red, right half green: on a tall viewport the middle is shown.
    Bitmap picture{4, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.rgba.insert(picture.rgba.end(),
                                {uint8_t(x < 2 ? 255 : 0), uint8_t(x < 2 ? 0 : 255), 0, 255});
    const TextureId background = r.CreateTexture(picture, false);
    FrameDrawData frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    frame.background = background;
    r.Render(frame);
    Bitmap shot;
    ASSERT_TRUE(r.ReadPixels(shot));
    EXPECT_EQ(pixel(shot, 5, 5), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(shot, kWidth - 5, kHeight - 5), glm::u8vec4(0, 255, 0, 255));
    // Cover: the split between the halves sits in the middle, not stretched off-centre.
    EXPECT_EQ(pixel(shot, kWidth / 2 - 5, 500), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(shot, kWidth / 2 + 5, 500), glm::u8vec4(0, 255, 0, 255));
    r.DestroyTexture(background);
}

TEST_F(GLRendererTest, WorldBoxIsLitOnOneSideDepthTestedAndFogged) {
    Renderer& r = Renderer::Get();
    const MeshId box = r.CreateMesh(MeshBuilder::Box({2, 2, 2}));
    ASSERT_NE(box, 0u);
    FrameDrawData frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    frame.clearColor = {0.1f, 0.1f, 0.3f, 1.0f};
    frame.world.enabled = true;
    CameraView& camera = frame.world.camera;
    camera.position = {4, 3, 6};
    const glm::mat4 look = glm::lookAt(camera.position, glm::vec3(0), glm::vec3(0, 1, 0));
    camera.rotation = glm::quat_cast(glm::inverse(look));
    frame.world.lighting.lightDirection = {-1, -0.2f, 0};  // lights the +x face
    frame.world.lighting.ambientColor = glm::vec3(0.2f);
    MeshDraw draw;
    draw.mesh = box;
    draw.material.color = {0.9f, 0.6f, 0.2f, 1};
    frame.world.draws.push_back(draw);
    // A second box further behind the first along the view line is hidden by depth.
    MeshDraw hidden = draw;
    hidden.model = glm::translate(glm::mat4(1.0f), -glm::normalize(camera.position) * 4.0f);
    hidden.material.color = {0, 1, 0, 1};
    frame.world.draws.push_back(hidden);
    r.Render(frame);
    Bitmap shot;
    ASSERT_TRUE(r.ReadPixels(shot));

    const glm::mat4 projection =
        glm::perspective(glm::radians(camera.fieldOfViewDegrees), float(kWidth) / kHeight,
                         camera.nearPlane, camera.farPlane);
    auto screen = [&](glm::vec3 p) {
        const glm::vec3 s = glm::project(p, look, projection, glm::vec4(0, 0, kWidth, kHeight));
        return glm::ivec2(int(s.x), kHeight - 1 - int(s.y));
    };
    const glm::ivec2 lit = screen({1, 0, 0}), shaded = screen({0, 0, 1}), top = screen({0, 1, 0});
    const glm::u8vec4 litColor = pixel(shot, lit.x, lit.y),
                      shadedColor = pixel(shot, shaded.x, shaded.y);
    EXPECT_GT(litColor.r, 200);
    EXPECT_GT(brightness(litColor), brightness(shadedColor) + 150);
    EXPECT_GT(brightness(shadedColor), 40) << "ambient keeps the shaded side visible";
    EXPECT_GT(pixel(shot, top.x, top.y).r, pixel(shot, shaded.x, shaded.y).r);
    const glm::u8vec4 clear = pixel(shot, 5, 5);  // 0.1, 0.1, 0.3 around the box
    EXPECT_NEAR(clear.r, 26, 1);
    EXPECT_NEAR(clear.b, 77, 1);
    EXPECT_LT(pixel(shot, kWidth / 2, kHeight / 2).g, 200) << "the hidden green box is behind";

    // Fog from 0 to about the camera's distance turns the box nearly into the fog colour.
    frame.world.lighting.fog = true;
    frame.world.lighting.fogColor = {1, 1, 1};
    frame.world.lighting.fogStart = 0.0f;
    frame.world.lighting.fogEnd = 7.0f;
    r.Render(frame);
    ASSERT_TRUE(r.ReadPixels(shot));
    EXPECT_GT(pixel(shot, shaded.x, shaded.y).b, 200);
    // Wholly beyond the fog's end it is not drawn at all (no flat fog-coloured silhouette).
    frame.world.lighting.fogEnd = 1.0f;
    r.Render(frame);
    ASSERT_TRUE(r.ReadPixels(shot));
    EXPECT_EQ(pixel(shot, shaded.x, shaded.y), pixel(shot, 5, 5));
    r.DestroyMesh(box);
}

// The world shader comes in two builds, for plain-coloured draws and for textured ones: a draw
// with a white texture shows what the same draw without one shows, lit, glowing, unlit, fogged.
TEST_F(GLRendererTest, TexturedAndPlainDrawsShadeAlike) {
    Renderer& r = Renderer::Get();
    const MeshId box = r.CreateMesh(MeshBuilder::Box({2, 2, 2}));
    const TextureId white = r.CreateTexture(Bitmap{2, 2, std::vector<uint8_t>(16, 255)});
    ASSERT_NE(white, 0u);
    const struct {
        const char* name;
        glm::vec3 emissive;
        bool unlit, fog;
    } cases[] = {{"lit", glm::vec3(0.0f), false, false},
                 {"glowing", {0.3f, 0.0f, 0.2f}, false, false},
                 {"unlit", glm::vec3(0.0f), true, true},
                 {"fogged", {0.1f, 0.1f, 0.0f}, false, true}};
    for (const auto& c : cases) {
        FrameDrawData frame;
        frame.viewportWidth = kWidth;
        frame.viewportHeight = kHeight;
        frame.world.enabled = true;
        CameraView& camera = frame.world.camera;
        camera.position = {4, 3, 6};
        camera.rotation = glm::quat_cast(
            glm::inverse(glm::lookAt(camera.position, glm::vec3(0), glm::vec3(0, 1, 0))));
        frame.world.lighting.lightDirection = {-1, -0.5f, -0.3f};
        frame.world.lighting.fog = c.fog;
        frame.world.lighting.fogColor = {0.2f, 0.9f, 0.9f};
        frame.world.lighting.fogStart = 2.0f;
        frame.world.lighting.fogEnd = 12.0f;
        MeshDraw draw;
        draw.mesh = box;
        draw.material.color = {0.8f, 0.5f, 0.3f, 1};
        draw.material.emissive = c.emissive;
        draw.material.unlit = c.unlit;
        frame.world.draws.push_back(draw);
        const Bitmap plain = pixelsOf(frame);
        frame.world.draws[0].material.texture = white;
        const Bitmap textured = pixelsOf(frame);
        int worst = 0;
        for (size_t i = 0; i < plain.rgba.size(); ++i)
            worst = std::max(worst, std::abs(plain.rgba[i] - textured.rgba[i]));
        EXPECT_LE(worst, 1) << c.name;
    }
    r.DestroyTexture(white);
    r.DestroyMesh(box);
}

// The fog follows each pixel's own distance, even across one large triangle: a ground plane
// whose corners are all far in the fog is clear where it passes close under the camera.
TEST_F(GLRendererTest, FogFollowsEachPixelsDistanceAcrossALargeTriangle) {
    Renderer& r = Renderer::Get();
    const MeshId ground = r.CreateMesh(MeshBuilder::Plane({2000, 2000}));
    FrameDrawData frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    frame.clearColor = {0, 0, 0, 1};
    frame.world.enabled = true;
    CameraView& camera = frame.world.camera;
    camera.position = {0, 3, 0};
    camera.rotation = glm::quat_cast(
        glm::inverse(glm::lookAt(camera.position, glm::vec3(0, 0, -30), glm::vec3(0, 1, 0))));
    frame.world.lighting.lightDirection = {0, -1, 0};
    frame.world.lighting.lightColor = glm::vec3(0.8f);
    frame.world.lighting.ambientColor = glm::vec3(0.2f);
    frame.world.lighting.fog = true;
    frame.world.lighting.fogColor = {1, 1, 1};
    frame.world.lighting.fogStart = 5.0f;
    frame.world.lighting.fogEnd = 40.0f;
    MeshDraw draw;
    draw.mesh = ground;
    draw.material.color = {1, 0, 0, 1};
    frame.world.draws.push_back(draw);
    const Bitmap shot = pixelsOf(frame);
    // The bottom of the picture looks at the ground a few units ahead: red, not fog white.
    const glm::u8vec4 near = pixel(shot, kWidth / 2, kHeight - 5);
    EXPECT_GT(near.r, 200);
    EXPECT_LT(near.g, 40) << "the ground close under the camera is out of the fog";
    // Just below the horizon (row 397) it is lost in the fog.
    const glm::u8vec4 far = pixel(shot, kWidth / 2, 420);
    EXPECT_GT(far.g, 200);
    r.DestroyMesh(ground);
}

TEST_F(GLRendererTest, TransparentDrawsBlendOverOpaqueOnes) {
    Renderer& r = Renderer::Get();
    const MeshId plane = r.CreateMesh(MeshBuilder::Box({1, 1, 0.01f}));
    FrameDrawData frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    frame.world.enabled = true;
    frame.world.camera.position = {0, 0, 5};
    frame.world.lighting.ambientColor = glm::vec3(1.0f);
    frame.world.lighting.lightColor = glm::vec3(0.0f);
    MeshDraw glass;  // listed first but nearer: must be drawn after the opaque one
    glass.mesh = plane;
    glass.model = glm::translate(glm::mat4(1.0f), {0, 0, 1});
    glass.material.color = {0, 0, 1, 0.5f};
    glass.material.transparent = true;
    MeshDraw wall;
    wall.mesh = plane;
    wall.model = glm::scale(glm::mat4(1.0f), {4, 4, 1});
    wall.material.color = {1, 0, 0, 1};
    frame.world.draws = {glass, wall};
    r.Render(frame);
    Bitmap shot;
    ASSERT_TRUE(r.ReadPixels(shot));
    const glm::u8vec4 centre = pixel(shot, kWidth / 2, kHeight / 2);
    EXPECT_NEAR(centre.r, 128, 3);
    EXPECT_NEAR(centre.b, 128, 3);
    r.DestroyMesh(plane);
}

// The whole frame as the game draws it: clear colour, world, UI quads and text in five scripts,
// written as a PNG through SaveScreenshot and read back.
TEST_F(GLRendererTest, ScreenshotOfATestFrame) {
    Renderer& r = Renderer::Get();
    const MeshId box = r.CreateMesh(MeshBuilder::RoundedBox({2, 2, 2}, 0.3f));
    FrameDrawData frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    frame.clearColor = {0.55f, 0.8f, 0.95f, 1.0f};
    frame.world.enabled = true;
    frame.world.camera.position = {3, 3, 7};
    frame.world.camera.rotation = glm::quat_cast(glm::inverse(
        glm::lookAt(frame.world.camera.position, glm::vec3(0, 0.5f, 0), glm::vec3(0, 1, 0))));
    frame.world.lighting.lightDirection = {-1, -0.6f, -0.2f};
    MeshDraw draw;
    draw.mesh = box;
    draw.material.color = {0.95f, 0.35f, 0.2f, 1};
    frame.world.draws.push_back(draw);

    addRect(frame.ui, 0, {20, 20}, {500, 200}, {0.1f, 0.1f, 0.2f, 0.85f});
    addRect(frame.ui, 0, {20, 880}, {160, 60}, {0.2f, 0.8f, 0.3f, 1});
    TextStyle style;
    style.size = 30;
    style.color = {1, 1, 0.6f, 1};
    style.horizontal = HorizontalAlign::Center;
    style.vertical = VerticalAlign::Middle;
    const glm::vec2 textPos(30, 30), textSize(480, 180);
    const TextLayoutResult text =
        DrawText(frame.ui, "Skid Lot Привет\n你好世界 안녕하세요\nこんにちは カタカナ", style,
                 textPos, textSize);
    TextStyle label = style;
    label.bold = true;
    label.color = {1, 1, 1, 1};
    label.outlineColor = {0, 0, 0, 1};
    label.outlineWidth = 2;
    DrawText(frame.ui, "START", label, {20, 880}, {160, 60});
    r.Render(frame);

    const std::string path = std::string(SKIDLOT_TEST_ASSETS_DIR) + "/../test_render_frame.png";
    ASSERT_TRUE(SaveScreenshot(path));
    const Bitmap shot = LoadImageFile(path);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    EXPECT_EQ(pixel(shot, 28, 932), glm::u8vec4(51, 204, 76, 255)) << "button quad (0.2, 0.8, 0.3)";
    EXPECT_NEAR(pixel(shot, 530, 600).b, 242, 1) << "clear colour";
    // Text: plenty of pale yellow pixels on each line, none above the panel.
    auto textPixels = [&](int y0, int y1) {
        int count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y)
            for (int x = 20; x < 520; ++x) {
                const glm::u8vec4 p = pixel(shot, x, y);
                count += p.r > 200 && p.g > 200 && p.b < 190;
            }
        return count;
    };
    ASSERT_EQ(text.lines.size(), 3u);
    for (const auto& line : text.lines) {
        const int baseline = static_cast<int>(textPos.y + line.baseline);
        EXPECT_GT(textPixels(baseline - 30, baseline + 8), 300) << "line at " << baseline;
    }
    EXPECT_EQ(textPixels(0, 19), 0);
    // The box: its +x side in the light is brighter than its +z side in shade.
    const glm::mat4 look = glm::inverse(glm::mat4_cast(frame.world.camera.rotation)) *
                           glm::translate(glm::mat4(1.0f), -frame.world.camera.position);
    const glm::mat4 projection =
        glm::perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.3f, 1000.0f);
    auto at = [&](glm::vec3 p) {
        const glm::vec3 s = glm::project(p, look, projection, glm::vec4(0, 0, kWidth, kHeight));
        return pixel(shot, int(s.x), kHeight - 1 - int(s.y));
    };
    const glm::u8vec4 lit = at({1, 0, 0}), shade = at({0, 0, 1});
    EXPECT_GT(lit.r, 200);
    EXPECT_GT(brightness(lit), brightness(shade) + 100);
    r.DestroyMesh(box);
}

TEST(Screenshot, NullRendererHasNoPixels) {
    Renderer::Install(nullptr);
    const auto path = std::filesystem::temp_directory_path() /
                      ("skidlot_null_shot_" + std::to_string(::getpid()) + ".png");
    EXPECT_FALSE(SaveScreenshot(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Drawing only the changed rectangle over the last frame gives the picture a whole redraw gives:
// a moved quad leaves no trace at its old place, and what lies outside the rectangle stays.
TEST_F(GLRendererTest, ADamagedRectangleDrawnAloneMatchesAWholeFrame) {
    Renderer& r = Renderer::Get();
    auto frameWithSquareAt = [](float x) {
        FrameDrawData f;
        f.viewportWidth = kWidth;
        f.viewportHeight = kHeight;
        f.clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
        addRect(f.ui, 0, {0, 0}, {kWidth, 100}, {0, 1, 0, 1});  // a bar over everything
        addRect(f.ui, 0, {x, 50}, {40, 40}, {1, 0, 0, 1});      // the moving square
        addRect(f.ui, 0, {300, 400}, {50, 50}, {1, 1, 0, 1}, {0, 0, 320, 960, true});  // clipped
        return f;
    };
    FrameChange change;
    FrameDrawData first = frameWithSquareAt(100);
    r.Render(first);
    change.Remember(std::move(first));
    FrameDrawData moved = frameWithSquareAt(110);
    moved.damage = change.ChangedAreas(moved);
    ASSERT_FALSE(moved.damage.empty()) << "a small move is drawn alone";
    const ScissorRect drawn = bounds(moved.damage);
    EXPECT_LE(drawn.x, 100);
    EXPECT_GE(drawn.x + drawn.width, 150);
    EXPECT_LT(drawn.width * drawn.height, kWidth * kHeight / 10);
    const Bitmap partial = pixelsOf(moved);
    ASSERT_FALSE(partial.Empty());

    const Bitmap full = pixelsOf(frameWithSquareAt(110));
    EXPECT_EQ(partial.rgba, full.rgba);
    EXPECT_EQ(pixel(partial, 104, 70), glm::u8vec4(0, 255, 0, 255)) << "the square's old place";
    EXPECT_EQ(pixel(partial, 330, 420), pixel(partial, 500, 900))
        << "outside the clip: the clear colour";

    // The world or the window changing is drawn whole.
    FrameDrawData resized = frameWithSquareAt(110);
    resized.viewportHeight = kHeight - 1;
    EXPECT_TRUE(change.ChangedAreas(resized).empty());
}

// A label that shows or goes between other quads (a text one glyph longer, a floating income
// figure) changes the list's length: its own place is drawn again, and the picture matches a
// whole redraw, the quads drawn after it over it included.
TEST_F(GLRendererTest, AQuadThatShowsOrGoesIsDrawnInItsOwnRectangle) {
    Renderer& r = Renderer::Get();
    auto frameWith = [](bool label) {
        FrameDrawData f;
        f.viewportWidth = kWidth;
        f.viewportHeight = kHeight;
        f.clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
        addRect(f.ui, 0, {0, 0}, {kWidth, 100}, {0, 1, 0, 1});
        if (label) addRect(f.ui, 0, {200, 300}, {60, 30}, {1, 0, 1, 1});
        addRect(f.ui, 0, {230, 310}, {40, 40}, {0, 0, 1, 0.5f});  // over the label's corner
        addRect(f.ui, 0, {20, 800}, {30, 30}, {1, 1, 0, 1});
        return f;
    };
    for (const bool shows : {true, false}) {
        SCOPED_TRACE(shows ? "the label shows" : "the label goes");
        FrameChange change;
        FrameDrawData before = frameWith(!shows);
        r.Render(before);
        change.Remember(std::move(before));
        FrameDrawData after = frameWith(shows);
        after.damage = change.ChangedAreas(after);
        ASSERT_FALSE(after.damage.empty()) << "one label is drawn alone";
        const ScissorRect drawn = bounds(after.damage);
        EXPECT_LE(drawn.x, 200);
        EXPECT_LE(drawn.y, 300);
        EXPECT_GE(drawn.x + drawn.width, 260);
        EXPECT_GE(drawn.y + drawn.height, 330);
        EXPECT_LT(drawn.width * drawn.height, kWidth * kHeight / 20);
        const Bitmap partial = pixelsOf(after);
        const Bitmap full = pixelsOf(frameWith(shows));
        EXPECT_EQ(partial.rgba, full.rgba);
    }
}

// Changes far apart are drawn as rectangles of their own, not one around them all; past a dozen,
// the nearest are joined (and may overlap), and the picture is still the whole frame's.
TEST_F(GLRendererTest, ChangesFarApartAreDrawnInRectanglesOfTheirOwn) {
    Renderer& r = Renderer::Get();
    struct Case {
        const char* name;
        std::vector<glm::vec2> squares;  // each moves 6 pixels right
        size_t mostAreas;
    };
    std::vector<glm::vec2> twenty;  // a full lot's sparkles: more than are drawn apart
    for (int i = 0; i < 20; ++i)
        twenty.push_back({20.0f + (i % 4) * 130.0f, 20.0f + (i / 4) * 190.0f});
    const std::vector<Case> cases = {
        {"two corners", {{20, 20}, {480, 900}}, 2},
        {"nine scattered",
         {{20, 20},
          {250, 30},
          {480, 40},
          {30, 450},
          {260, 470},
          {470, 480},
          {40, 880},
          {240, 890},
          {460, 900}},
         9},
        {"twenty scattered", twenty, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frameWith = [&](float dx) {
            FrameDrawData f;
            f.viewportWidth = kWidth;
            f.viewportHeight = kHeight;
            f.clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
            for (const glm::vec2& at : c.squares)
                addRect(f.ui, 0, {at.x + dx, at.y}, {30, 30}, {1, 0, 0, 1});
            addRect(f.ui, 0, {0, 0}, {kWidth, kHeight}, {1, 1, 1, 0.3f});  // a veil over all
            return f;
        };
        FrameChange change;
        FrameDrawData before = frameWith(0);
        r.Render(before);
        change.Remember(std::move(before));
        FrameDrawData after = frameWith(6);
        after.damage = change.ChangedAreas(after);
        ASSERT_FALSE(after.damage.empty());
        EXPECT_LE(after.damage.size(), c.mostAreas);
        long long pixels = 0;
        for (const ScissorRect& a : after.damage) pixels += 1LL * a.width * a.height;
        EXPECT_LT(pixels, kWidth * kHeight / 10) << "only the squares' surroundings are drawn";
        const Bitmap partial = pixelsOf(after);
        const Bitmap full = pixelsOf(frameWith(6));
        EXPECT_EQ(partial.rgba, full.rgba);
    }
}

// A pass over a changed area submits only the UI commands that can touch it: the rest would be
// clipped to nothing, yet each still costs a software driver its data for the frame. The
// picture stays the whole frame's.
TEST_F(GLRendererTest, AChangedAreaSubmitsOnlyTheCommandsThatTouchIt) {
    Renderer& r = Renderer::Get();
    const TextureId white = r.CreateTexture(Bitmap{1, 1, {255, 255, 255, 255}}, false);
    const TextureId grey = r.CreateTexture(Bitmap{1, 1, {128, 128, 128, 255}}, false);
    auto frameWith = [&](float dx) {
        FrameDrawData f;
        f.viewportWidth = kWidth;
        f.viewportHeight = kHeight;
        f.clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
        // A grid of cars on alternating textures, one command each, the first one moving.
        for (int i = 0; i < 12; ++i) {
            const glm::vec2 at{40.0f + (i % 3) * 170.0f, 60.0f + (i / 3) * 220.0f};
            addRect(f.ui, i % 2 ? grey : white, {at.x + (i == 0 ? dx : 0.0f), at.y}, {80, 80},
                    {1, 0.5f, 0.2f, 1});
        }
        // Over the moving car but clipped away from it: it cannot change the area's pixels.
        addRect(f.ui, white, {30, 50}, {120, 120}, {0, 0, 1, 0.5f}, {300, 0, 240, 960, true});
        return f;
    };
    const FrameDrawData whole = frameWith(6);
    const Bitmap full = pixelsOf(whole);
    ASSERT_EQ(r.LastFrameDrawCalls(), whole.ui.commands.size());

    FrameChange change;
    FrameDrawData before = frameWith(0);
    r.Render(before);
    change.Remember(std::move(before));
    FrameDrawData after = frameWith(6);
    after.damage = change.ChangedAreas(after);
    ASSERT_EQ(after.damage.size(), 1u) << "one car moved";
    const Bitmap partial = pixelsOf(after);
    EXPECT_EQ(r.LastFrameDrawCalls(), 1u) << "the moving car's command alone";
    EXPECT_EQ(partial.rgba, full.rgba);
    r.DestroyTexture(white);
    r.DestroyTexture(grey);
}

namespace {

// A small race at rest: a road of boxes seen by a still camera, a coin that may have turned,
// and a popup over it whose button may have moved.
FrameDrawData restingRace(MeshId box, float coinTurn, float buttonX, float worldScale = 1.0f) {
    FrameDrawData f;
    f.viewportWidth = kWidth;
    f.viewportHeight = kHeight;
    f.clearColor = {0.4f, 0.7f, 0.9f, 1.0f};
    f.worldScale = worldScale;
    f.world.enabled = true;
    CameraView& camera = f.world.camera;
    camera.position = {0, 6, -10};
    const glm::mat4 look = glm::lookAt(camera.position, glm::vec3(0, 0, 10), glm::vec3(0, 1, 0));
    camera.rotation = glm::quat_cast(glm::inverse(look));
    for (int i = 0; i < 12; ++i) {
        MeshDraw road;
        road.mesh = box;
        road.model =
            glm::scale(glm::translate(glm::mat4(1.0f), {0, -0.5f, i * 4.0f}), {3.0f, 0.5f, 1.8f});
        road.material.color = {0.3f + 0.05f * (i % 3), 0.3f, 0.35f, 1};
        f.world.draws.push_back(road);
    }
    MeshDraw coin;
    coin.mesh = box;
    coin.model = glm::rotate(glm::translate(glm::mat4(1.0f), {1.5f, 1.0f, 8.0f}), coinTurn,
                             glm::vec3(0, 1, 0)) *
                 glm::scale(glm::mat4(1.0f), {0.8f, 0.8f, 0.1f});
    coin.material.color = {1.0f, 0.8f, 0.1f, 1};
    f.world.draws.push_back(coin);
    addRect(f.ui, 0, {60, 300}, {420, 360}, {1, 1, 1, 0.85f});  // the popup
    addRect(f.ui, 0, {buttonX, 560}, {160, 60}, {0.2f, 0.7f, 0.3f, 1});
    return f;
}

// The frame as FrameChange and the frame loop hand it to the renderer after `last`.
FrameDrawData following(FrameChange& change, const FrameDrawData& last, FrameDrawData next) {
    change.Remember(FrameDrawData(last));
    next.damage = change.ChangedAreas(next);
    next.worldUnchanged = change.WorldUnchanged(next);
    return next;
}

}  // namespace

// A race at rest under a popup: its world is drawn once into a kept picture, and a frame where
// only the popup moved takes the world from there (no world draw call) in the changed area alone;
// a frame where a coin turned draws the world again only around the coin. Each picture is the
// whole redraw's, pixel for pixel.
TEST_F(GLRendererTest, AWorldAtRestIsTakenFromItsKeptPicture) {
    Renderer& r = Renderer::Get();
    const MeshId box = r.CreateMesh(MeshBuilder::Box({1, 1, 1}));
    FrameChange change;
    const FrameDrawData rest = restingRace(box, 0.0f, 190);
    struct Case {
        const char* name;
        float coinTurn, buttonX;
        bool worldUnchanged;
    };
    const Case cases[] = {
        {"the popup's button moved", 0.0f, 196, true},
        {"the coin turned", 0.4f, 190, false},
        {"both", 0.8f, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap whole = pixelsOf(restingRace(box, c.coinTurn, c.buttonX));
        // The race moved, then stood still for a frame: that frame is drawn whole, through the
        // picture, and shows what a whole redraw shows.
        r.Render(rest);
        const FrameDrawData still = following(change, rest, restingRace(box, 0.0f, 190));
        EXPECT_TRUE(still.worldUnchanged);
        EXPECT_EQ(pixelsOf(still).rgba, pixelsOf(rest).rgba);
        r.Render(still);
        const FrameDrawData next = following(change, rest, restingRace(box, c.coinTurn, c.buttonX));
        EXPECT_EQ(next.worldUnchanged, c.worldUnchanged);
        ASSERT_FALSE(next.damage.empty()) << "a small change is drawn alone";
        long long pixels = 0;
        for (const ScissorRect& a : next.damage) pixels += 1LL * a.width * a.height;
        EXPECT_LT(pixels, kWidth * kHeight / 8) << "only around what moved";
        const Bitmap partial = pixelsOf(next);
        if (c.worldUnchanged) {
            EXPECT_EQ(r.LastFrameDrawCalls(), next.damage.size() * next.ui.commands.size())
                << "the popup's commands alone: no world draw";
        }
        EXPECT_EQ(partial.rgba, whole.rgba);
    }
    r.DestroyMesh(box);
}

// A world drawn at a smaller scale is stretched over the window under a UI drawn at full
// density: the UI's pixels are those of a full-scale frame, the world's close to them, and a
// changed area drawn alone over the scaled picture still matches the whole scaled frame.
TEST_F(GLRendererTest, AWorldDrawnSmallerIsStretchedUnderAFullDensityUI) {
    Renderer& r = Renderer::Get();
    const MeshId box = r.CreateMesh(MeshBuilder::Box({1, 1, 1}));
    const Bitmap full = pixelsOf(restingRace(box, 0.0f, 190, 1.0f));
    const Bitmap half = pixelsOf(restingRace(box, 0.0f, 190, 0.5f));
    EXPECT_FLOAT_EQ(r.LastWorldScale(), 0.5f);
    // The button is opaque: its pixels, its sharp edge included, owe nothing to the world.
    for (const glm::ivec2 at : {glm::ivec2(190, 560), glm::ivec2(270, 590), glm::ivec2(349, 619)})
        EXPECT_EQ(pixel(half, at.x, at.y), pixel(full, at.x, at.y)) << at.x << "," << at.y;
    // The road below the popup: the same picture, softer.
    long long difference = 0, count = 0;
    for (int y = 700; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3, ++count)
            difference += std::abs(brightness(pixel(half, x, y)) - brightness(pixel(full, x, y)));
    EXPECT_LT(difference / count, 3 * 12) << "the world at half scale looks like the whole one";

    FrameChange change;
    const FrameDrawData rest = restingRace(box, 0.0f, 190, 0.5f);
    r.Render(rest);
    const FrameDrawData still = following(change, rest, restingRace(box, 0.0f, 190, 0.5f));
    r.Render(still);
    const FrameDrawData turned = following(change, rest, restingRace(box, 0.6f, 196, 0.5f));
    ASSERT_FALSE(turned.damage.empty());
    const Bitmap partial = pixelsOf(turned);
    EXPECT_EQ(partial.rgba, pixelsOf(restingRace(box, 0.6f, 196, 0.5f)).rgba);
    // A change of scale is a new picture, drawn whole.
    EXPECT_TRUE(change.ChangedAreas(restingRace(box, 0.0f, 190, 0.75f)).empty());
    r.DestroyMesh(box);
}

// The background is drawn after the world's opaque draws, behind their depth, and before the
// transparent ones: it shows wherever the world left the clear, never over the world, and a
// transparent draw blends over it as over any opaque pixel.
TEST_F(GLRendererTest, TheBackgroundShowsWhereTheWorldLeavesTheClear) {
    Renderer& r = Renderer::Get();
    const TextureId red = r.CreateTexture(Bitmap{1, 1, {255, 0, 0, 255}}, false);
    const MeshId box = r.CreateMesh(MeshBuilder::Box({1, 1, 1}));
    FrameDrawData frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    frame.clearColor = {0, 0, 1, 1};
    frame.background = red;
    frame.world.enabled = true;
    frame.world.camera.position = {0, 0, 5};  // looks down -z at the origin
    MeshDraw solid;
    solid.mesh = box;
    solid.material.color = {0, 1, 0, 1};
    solid.material.unlit = true;
    frame.world.draws.push_back(solid);
    MeshDraw veil = solid;  // a half-transparent white pane off to the side, in front
    veil.model = glm::scale(glm::translate(glm::mat4(1.0f), {0.9f, 0, 1}), {0.6f, 3, 0.01f});
    veil.material.color = {1, 1, 1, 0.5f};
    veil.material.transparent = true;
    frame.world.draws.push_back(veil);
    const Bitmap shot = pixelsOf(frame);
    EXPECT_EQ(pixel(shot, kWidth / 2, kHeight / 2), glm::u8vec4(0, 255, 0, 255)) << "the box";
    EXPECT_EQ(pixel(shot, 5, 5), glm::u8vec4(255, 0, 0, 255)) << "the background around it";
    const glm::u8vec4 veiled = pixel(shot, kWidth / 2 + 186, kHeight / 2 - 150);
    EXPECT_NEAR(veiled.r, 255, 2) << "the pane blends over the background, not the clear";
    EXPECT_NEAR(veiled.g, 128, 2);
    EXPECT_NEAR(veiled.b, 128, 2);
    r.DestroyMesh(box);
    r.DestroyTexture(red);
}

// A texture made on first draw asks for its pixels once, when a frame draws it, and draws as the
// same texture made at once; pixels not of the promised size draw nothing.
TEST_F(GLRendererTest, ATextureMadeOnFirstDrawAsksForItsPixelsOnceAndDrawsTheSame) {
    Renderer& r = Renderer::Get();
    const Bitmap picture{2, 2, {0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0}};
    int asked = 0;
    const TextureId lazy = r.CreateTextureOnFirstDraw({2, 2}, [&] {
        ++asked;
        return picture;
    });
    const TextureId atOnce = r.CreateTexture(picture);
    ASSERT_NE(lazy, 0u);
    EXPECT_EQ(r.TextureSize(lazy), glm::ivec2(2, 2));
    int wrongAsked = 0;
    const TextureId wrong = r.CreateTextureOnFirstDraw({4, 4}, [&] {
        ++wrongAsked;
        return picture;
    });

    auto frameWith = [](TextureId texture) {
        FrameDrawData frame;
        frame.viewportWidth = kWidth;
        frame.viewportHeight = kHeight;
        frame.clearColor = {0.2f, 0.2f, 0.2f, 1.0f};
        addRect(frame.ui, texture, {20, 20}, {200, 200}, {1, 1, 1, 1});
        return frame;
    };
    const Bitmap eager = pixelsOf(frameWith(atOnce));
    EXPECT_EQ(asked, 0) << "a texture no frame drew is not made";
    const Bitmap first = pixelsOf(frameWith(lazy));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(first.rgba == eager.rgba) << "drawn as the texture made at once";
    const Bitmap again = pixelsOf(frameWith(lazy));
    EXPECT_EQ(asked, 1) << "the pixels are asked for once";
    EXPECT_TRUE(again.rgba == eager.rgba);

    const Bitmap nothing = pixelsOf(frameWith(wrong));
    EXPECT_EQ(wrongAsked, 1);
    EXPECT_EQ(pixel(nothing, 100, 100), glm::u8vec4(51, 51, 51, 255)) << "the clear shows";
    r.DestroyTexture(lazy);
    r.DestroyTexture(atOnce);
    r.DestroyTexture(wrong);
}
