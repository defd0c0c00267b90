#include <memory>
#include <string>

#include "WorldTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Screenshot.h"
#include "engine/world/Camera.h"
#include "engine/world/Ray.h"
#include "engine/world/WorldRenderSystem.h"
#include "engine/world/WorldSceneData.h"
#include "examples/world_scene/WorldTestScene.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The small test scene drawn headless by the OpenGL renderer.
class WorldScreenshotTest : public WorldTest {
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
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(window_ && ok_) << "no headless OpenGL context";
        Random::Seed(3);
        Engine::AddSystem(std::make_shared<WorldRenderSystem>());
        scene = WorldTestScene::Build();
        Engine::Step(30);
    }
    Bitmap render() {
        FrameDrawData frame;
        frame.viewportWidth = kWidth;
        frame.viewportHeight = kHeight;
        Engine::Draw(frame);
        Renderer::Get().Render(frame);
        Bitmap shot;
        EXPECT_TRUE(Renderer::Get().ReadPixels(shot));
        return shot;
    }
    static glm::ivec3 pixel(const Bitmap& image, int x, int y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // The pixel where a world point shows; a point off the picture fails the test.
    static glm::ivec3 at(const Bitmap& image, const glm::vec3& screen) {
        const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        const bool inside =
            screen.z > 0.0f && x >= 0 && y >= 0 && x < image.width && y < image.height;
        EXPECT_TRUE(inside) << "off the picture: " << screen.x << ", " << screen.y;
        return inside ? pixel(image, x, y) : glm::ivec3(-1000);
    }
    static int distance(glm::ivec3 a, glm::ivec3 b) {
        const glm::ivec3 d = glm::abs(a - b);
        return d.r + d.g + d.b;
    }
    static glm::ivec3 bytes(const glm::vec3& c) { return glm::ivec3(c * 255.0f + 0.5f); }

    WorldTestScene::Objects scene;
    static Window* window_;
    static bool ok_;
};
Window* WorldScreenshotTest::window_ = nullptr;
bool WorldScreenshotTest::ok_ = false;

}  // namespace

TEST_F(WorldScreenshotTest, RoadCarCoinLightAndFogShowWhereTheCameraLooks) {
    const Bitmap shot = render();
    ASSERT_EQ(shot.width, kWidth);
    const std::string path = std::string(SKIDLOT_TEST_ASSETS_DIR) + "/../test_world_scene.png";
    EXPECT_TRUE(SaveScreenshot(path));

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);

    // The road fills the lower middle: grey, a little blue, neither green grass nor sky.
    const glm::ivec3 road = pixel(shot, kWidth / 2, kHeight * 7 / 8);
    EXPECT_LT(std::abs(road.r - road.g), 20);
    EXPECT_GT(road.b, road.g - 5);
    EXPECT_LT(road.g, 160);

    // The car's roof faces the light, its left side (towards the camera) does not.
    const GameObject* body = scene.car->Find("Body");
    const glm::vec3 roof = camera->WorldToScreenPoint(body->position() + glm::vec3(0, 0.3f, 0.5f));
    const glm::vec3 side =
        camera->WorldToScreenPoint(body->position() + glm::vec3(-0.9f, -0.05f, 0.5f));
    const glm::ivec3 lit = at(shot, roof), shaded = at(shot, side);
    EXPECT_GT(lit.r, 150);  // red paint
    EXPECT_GT(lit.r, shaded.r + 40);

    // The coin stands to the right of the car (+x): it shows right of the car in the picture.
    const glm::vec3 coin = camera->WorldToScreenPoint(scene.coin->position());
    EXPECT_GT(coin.x, camera->WorldToScreenPoint(scene.car->position()).x + 20.0f);
    const glm::ivec3 gold = at(shot, coin);
    EXPECT_GT(gold.r, 180);
    EXPECT_GT(gold.g, 120);
    EXPECT_LT(gold.b, 90);

    // Far down the road the grass has faded into the fog colour; near it is still green.
    const glm::vec3 fogColor =
        SceneManager::Active()->Extension<WorldSceneData>().renderSettings.fogColor;
    const Ray toGrass = camera->ScreenPointToRay({kWidth - 10.0f, kHeight * 0.45f});
    ASSERT_LT(toGrass.direction.y, 0.0f);
    const glm::vec3 grassPoint = toGrass.GetPoint(-toGrass.origin.y / toGrass.direction.y);
    EXPECT_GT(grassPoint.x, 4.5f);  // beside the road
    EXPECT_LT(glm::length(grassPoint - camera->gameObject()->position()), 25.0f);  // before the fog
    const glm::ivec3 nearGrass = at(shot, camera->WorldToScreenPoint(grassPoint));
    const glm::ivec3 farGrass = at(shot, camera->WorldToScreenPoint({-12, 0, 150}));
    EXPECT_GT(nearGrass.g, nearGrass.r + 40);
    EXPECT_LT(distance(farGrass, bytes(fogColor)), 20);
    EXPECT_GT(distance(nearGrass, bytes(fogColor)), 100);

    // The saved picture is the one rendered.
    const Bitmap saved = LoadImageFile(path);
    ASSERT_EQ(saved.width, kWidth);
    EXPECT_EQ(pixel(saved, kWidth / 2, kHeight * 7 / 8), road);
}

TEST_F(WorldScreenshotTest, SkyGradientShowsBehindTheWorldAboveTheHorizon) {
    const Bitmap shot = render();
    const glm::ivec3 top = pixel(shot, kWidth / 2, 4);
    EXPECT_GT(top.b, top.r + 60);  // sky blue at the top
    // Without a main camera there is no world and no sky: only the frame's own clear colour.
    scene.camera->SetActive(false);
    const Bitmap empty = render();
    EXPECT_EQ(pixel(empty, kWidth / 2, kHeight * 7 / 8), glm::ivec3(0, 0, 0));
}
