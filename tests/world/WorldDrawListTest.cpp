/*
 * Builds small scenes in memory and checks the frame WorldRenderSystem::BuildWorld makes of them:
 * which meshes are drawn, in what order, with which matrices and materials, and the camera,
 * lighting and fog that go along. The fixture supplies a tagged camera, a case adds its objects,
 * and build() turns the active scene into a new FrameDrawData that the assertions read. No
 * renderer is installed here, so mesh and texture ids are plain numbers. Building needs no tick;
 * Engine::Tick is called where a destroyed object has to leave the scene or the registered system
 * has to update the canvas hook.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "WorldTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem3D.h"
#include "engine/world/WorldRenderSystem.h"
#include "engine/world/WorldSceneData.h"

using namespace engine;

namespace {

// The wheel has the smaller id, and the first case expects its draw ahead of the boxes although a
// box renderer is added before it.
constexpr MeshId kBox = 7, kWheel = 3;

// Compares element by element with an absolute tolerance, because a 90 degree rotation built from
// sines and cosines leaves tiny non-zero values where exact arithmetic gives 0.
bool sameMatrix(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
    return true;
}

class WorldDrawListTest : public WorldTest {
protected:
    void SetUp() override {
        // The base set-up clears the scene registry, so it has to run before the camera object is
        // created.
        WorldTest::SetUp();
        cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->SetPosition({0, 3, -8});
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
        // An arbitrary id: the first case only looks for the same number in frame.background.
        camera->backgroundTexture = 42;
    }
    // Calls the static builder directly, so no system has to be registered. Each call starts from
    // an empty frame, which lets a case change the scene and count the draws again.
    FrameDrawData build() {
        FrameDrawData frame;
        WorldRenderSystem::BuildWorld(*SceneManager::Active(), frame);
        return frame;
    }
    // The pointers lead into frame.world.draws, so they are valid only while that frame lives.
    std::vector<const MeshDraw*> drawsOf(const FrameDrawData& frame, MeshId mesh) {
        std::vector<const MeshDraw*> out;
        for (const MeshDraw& d : frame.world.draws)
            if (d.mesh == mesh) out.push_back(&d);
        return out;
    }
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(WorldDrawListTest, ActiveRenderersAreListedWithWorldMatricesAndTheirMaterials) {
    auto paint = std::make_shared<Material>();
    paint->color = {1, 0, 0, 1};

    GameObject* car = GameObject::Create("Car");
    car->SetPosition({2, 0, 5});
    car->SetEulerAngles({0, 90, 0});
    car->SetLocalScale({2, 2, 2});
    car->AddComponent<MeshRenderer>(kBox, paint);
    GameObject* wheel = GameObject::Create("Wheel", car);
    wheel->SetLocalPosition({1, 0, 0});
    wheel->AddComponent<MeshRenderer>(kWheel, paint);
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<MeshRenderer>(kBox, paint);

    // Three ways to be left out of the list: an inactive object, an active child below an inactive
    // parent, and a disabled renderer on an active object.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<MeshRenderer>(kBox, paint);
    hidden->SetActive(false);
    GameObject* hiddenChild = GameObject::Create("HiddenChild", hidden);
    hiddenChild->AddComponent<MeshRenderer>(kBox, paint);
    GameObject::Create("Disabled")->AddComponent<MeshRenderer>(kBox, paint)->SetEnabled(false);

    const FrameDrawData frame = build();
    ASSERT_TRUE(frame.world.enabled);
    EXPECT_EQ(frame.clearColor, camera->backgroundColor);
    EXPECT_EQ(frame.background, 42u);

    // Grouped by mesh for the renderer's instancing.
    ASSERT_EQ(frame.world.draws.size(), 3u);
    EXPECT_EQ(frame.world.draws[0].mesh, kWheel);
    EXPECT_EQ(frame.world.draws[1].mesh, kBox);
    EXPECT_EQ(frame.world.draws[2].mesh, kBox);

    const MeshDraw& wheelDraw = frame.world.draws[0];
    EXPECT_TRUE(sameMatrix(wheelDraw.model,
                           car->localToWorld() * glm::translate(glm::mat4(1.0f), {1, 0, 0})));
    // The wheel one unit to the car's right: the car faces +x, so its right is -z; scale 2.
    const glm::vec3 wheelCentre = glm::vec3(wheelDraw.model * glm::vec4(0, 0, 0, 1));
    // The offset of 1 is doubled by the car's scale and turned from +x to -z: z = 5 - 2 = 3, while
    // x stays at the car's 2.
    EXPECT_NEAR(wheelCentre.x, 2.0f, 1e-4f);
    EXPECT_NEAR(wheelCentre.z, 3.0f, 1e-4f);
    EXPECT_EQ(wheelDraw.material.color, glm::vec4(1, 0, 0, 1));

    // Brings back the hidden object and its child, 3 + 2 = 5; the disabled renderer stays out.
    // Switching off the car then removes its wheel too, 5 - 2 = 3.
    hidden->SetActive(true);
    EXPECT_EQ(build().world.draws.size(), 5u);
    car->SetActive(false);
    EXPECT_EQ(build().world.draws.size(), 3u);
    // The count is taken after a tick, so the case does not require the object to be gone as soon
    // as Destroy returns.
    GameObject::Destroy(other);
    Engine::Tick();
    EXPECT_EQ(build().world.draws.size(), 2u);
}

TEST_F(WorldDrawListTest, PerObjectMaterialLeavesTheSharedOneAndOtherRenderersAlone) {
    auto paint = std::make_shared<Material>();
    paint->color = {0, 0, 1, 1};
    // Different meshes on the two renderers let drawsOf() tell their draws apart.
    MeshRenderer* a = GameObject::Create("A")->AddComponent<MeshRenderer>(kBox, paint);
    MeshRenderer* b = GameObject::Create("B")->AddComponent<MeshRenderer>(kWheel, paint);

    // Asking for material() gives this renderer a material of its own, so the write turns only A
    // green; the shared paint stays blue and B still points to it.
    a->material().color = {0, 1, 0, 1};
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_EQ(paint->color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(b->sharedMaterial(), paint);

    paint->color = {1, 1, 0, 1};  // a change of the shared material reaches its users only
    const FrameDrawData frame = build();
    ASSERT_EQ(drawsOf(frame, kBox).size(), 1u);
    ASSERT_EQ(drawsOf(frame, kWheel).size(), 1u);
    // A keeps its green, while B shows the new yellow without being assigned again.
    EXPECT_EQ(drawsOf(frame, kBox)[0]->material.color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(drawsOf(frame, kWheel)[0]->material.color, glm::vec4(1, 1, 0, 1));

    a->SetSharedMaterial(paint);  // back to the shared one
    EXPECT_FALSE(a->hasOwnMaterial());
    // The temporary frame lives until the comparison is done, so the pointer into it is still
    // valid here.
    EXPECT_EQ(drawsOf(build(), kBox)[0]->material.color, glm::vec4(1, 1, 0, 1));
}

TEST_F(WorldDrawListTest, CameraLightFogAndTransparentOrder) {
    GameObject* lightObject = GameObject::Create("Sun");
    lightObject->LookAt({0, -1, 1});
    Light* light = lightObject->AddComponent<Light>();
    light->color = {1, 0.5f, 0.25f};
    light->intensity = 2.0f;
    light->ambientColor = {0.1f, 0.2f, 0.3f};
    RenderSettings& fog = SceneManager::Active()->Extension<WorldSceneData>().renderSettings;
    fog.fog = true;
    fog.fogColor = {0.5f, 0.6f, 0.7f};
    fog.fogStartDistance = 10.0f;
    fog.fogEndDistance = 40.0f;

    Material glass;
    glass.transparent = true;
    // The glass is created before the box, so creation order alone would not put the opaque box
    // first in the list.
    GameObject::Create("Glass")->AddComponent<MeshRenderer>(99, glass);
    GameObject::Create("Box")->AddComponent<MeshRenderer>(kBox, Material{});
    GameObject* puff = GameObject::Create("Puff");
    auto* particles = puff->AddComponent<ParticleSystem3D>(ParticleSystem3D::Preset::Smoke);
    particles->Emit(4);

    const FrameDrawData frame = build();
    const CameraView& view = frame.world.camera;
    EXPECT_EQ(view.position, glm::vec3(0, 3, -8));
    EXPECT_TRUE(view.leftHanded);
    EXPECT_FLOAT_EQ(view.fieldOfViewDegrees, camera->fieldOfView);
    const SceneLighting& lighting = frame.world.lighting;
    EXPECT_NEAR(glm::dot(lighting.lightDirection, glm::normalize(glm::vec3(0, -1, 1))), 1.0f,
                1e-4f);
    // The light's colour arrives multiplied by its intensity, (1, 0.5, 0.25) * 2; the ambient
    // colour is passed on unscaled.
    EXPECT_EQ(lighting.lightColor, glm::vec3(2, 1, 0.5f));
    EXPECT_EQ(lighting.ambientColor, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(lighting.fog);
    EXPECT_EQ(lighting.fogColor, glm::vec3(0.5f, 0.6f, 0.7f));
    EXPECT_FLOAT_EQ(lighting.fogStart, 10.0f);
    EXPECT_FLOAT_EQ(lighting.fogEnd, 40.0f);

    // One opaque box first, then the glass and the four particles, all transparent.
    ASSERT_EQ(frame.world.draws.size(), 6u);
    EXPECT_EQ(frame.world.draws[0].mesh, kBox);
    for (size_t i = 1; i < frame.world.draws.size(); ++i)
        EXPECT_TRUE(frame.world.draws[i].material.transparent) << i;
    EXPECT_EQ(drawsOf(frame, 99).size(), 1u);
}

TEST_F(WorldDrawListTest, NoMainCameraMeansNoWorld) {
    GameObject::Create("Box")->AddComponent<MeshRenderer>(kBox, Material{});
    cameraObject->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_FALSE(build().world.enabled);
    cameraObject->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    cameraObject->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_FALSE(build().world.enabled);
    // Without a main camera the projection answers with a negative z, the mark of a point that
    // cannot be shown.
    EXPECT_LT(WorldRenderSystem::WorldToScreen({0, 0, 10}).z, 0.0f);
}

// World-space canvases (name plates) project through the main camera the system installs.
TEST_F(WorldDrawListTest, WorldCanvasHookFollowsTheMainCamera) {
    // The other cases call BuildWorld themselves; here the system must be registered, since its
    // tick installs the camera hook in Canvas.
    Engine::AddSystem(std::make_shared<WorldRenderSystem>());
    cameraObject->LookAt({1, 0, 4});
    Engine::Tick();
    ASSERT_TRUE(Canvas::hasWorldCamera());
    Canvas::Mapping plate;
    GameObject* rival = GameObject::Create("Rival");
    rival->SetPosition({2, 1, 6});
    GameObject* plateObject = GameObject::Create("Plate", rival);
    auto* canvas = plateObject->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::World);
    // The same 540 x 960 the base fixture gives to Screen, so the canvas mapping and the camera's
    // screen point are in the same pixels.
    plate = canvas->ComputeMapping(540, 960);
    ASSERT_TRUE(plate.valid);
    const glm::vec3 expected = camera->WorldToScreenPoint(plateObject->position());
    EXPECT_GT(expected.z, 0.0f);
    EXPECT_NEAR(plate.origin.x, expected.x, 0.5f);
    EXPECT_NEAR(plate.origin.y, expected.y, 0.5f);
    EXPECT_NEAR(WorldRenderSystem::WorldToScreen(plateObject->position()).x, expected.x, 1e-3f);

    // The hook goes away on the next tick, not at the moment the camera is switched off.
    cameraObject->SetActive(false);
    Engine::Tick();
    EXPECT_FALSE(Canvas::hasWorldCamera());
}
