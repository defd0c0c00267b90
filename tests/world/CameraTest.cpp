/*
 * Checks that the camera's projection, its picking rays and the main-camera lookup agree with one
 * another. The fixture builds one tagged camera; the projection tests pose its object, then
 * compare WorldToScreenPoint with a separate projection through the view's matrices, or send a
 * screen point back into the world as a ray. Pixels start at the top left, and the third screen
 * component is depth along the camera's forward, negative behind it.
 */
#include <glm/gtc/quaternion.hpp>

#include "WorldTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"

using namespace engine;

namespace {

// Window pixel of a world point through the same matrices the renderer draws with.
glm::vec2 project(const CameraView& view, const glm::vec3& world, float width, float height) {
    const glm::vec4 clip =
        view.ProjectionMatrix(width / height) * view.ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // NDC has y up and pixels have y down, so y is flipped. For 540 x 960, NDC (0, 0) becomes
    // (270, 480) and NDC (1, 1) becomes (540, 0).
    return {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height};
}

class CameraTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
    }
    GameObject* object = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

// A point to the camera's right (+x of its forward) shows on the right half of the picture,
// above it on the upper half, whichever way the camera is turned.
TEST_F(CameraTest, RightOfTheForwardIsTheRightOfThePicture) {
    const struct {
        glm::vec3 position;
        glm::vec3 euler;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},    {{3, 1, -2}, {0, 90, 0}},  {{0, 5, 0}, {0, -90, 0}},
        {{-4, 2, 7}, {0, 180, 0}}, {{0, 6, -4}, {30, 20, 0}}, {{1, 1, 1}, {-20, 135, 0}},
    };
    for (const auto& c : cases) {
        object->SetPosition(c.position);
        object->SetEulerAngles(c.euler);
        // Taken after the pose is set, so the matrices belong to this case and not to the previous
        // one.
        const CameraView view = camera->View();
        const glm::vec3 ahead = object->position() + object->forward() * 10.0f;
        const glm::vec2 centre = project(view, ahead, 540, 960);
        const glm::vec2 right = project(view, ahead + object->right() * 2.0f, 540, 960);
        const glm::vec2 up = project(view, ahead + object->up() * 2.0f, 540, 960);
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y);
        EXPECT_NEAR(centre.x, 270.0f, 0.01f);
        EXPECT_NEAR(centre.y, 480.0f, 0.01f);
        // A margin of 30 pixels from the centre instead of an exact pixel, so the check does not
        // hang on the precise field of view. Up must give a smaller y.
        EXPECT_GT(right.x, 300.0f);
        EXPECT_NEAR(right.y, 480.0f, 0.01f);
        EXPECT_LT(up.y, 450.0f);
        // The same through the component's own projection.
        const glm::vec3 screen = camera->WorldToScreenPoint(ahead + object->right() * 2.0f);
        // WorldToScreenPoint is given no size, so this match also needs the current screen to be
        // 540 x 960.
        EXPECT_NEAR(screen.x, right.x, 0.01f);
        EXPECT_NEAR(screen.y, right.y, 0.01f);
        // Depth is not straight-line distance: the point is 10 ahead and 2 to the side, about 10.2
        // away, yet z is 10.
        EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    }
}

// A car heading +z that turns towards -x goes to the left of a camera behind it.
TEST_F(CameraTest, ACarTurningTowardsMinusXMovesLeftOnScreen) {
    object->SetPosition({0, 4, -6});
    object->LookAt({0, 0, 10});
    const glm::vec3 start{0, 0, 10};
    const glm::vec3 afterLeftTurn = start + glm::vec3(-5, 0, 3);
    EXPECT_LT(camera->WorldToScreenPoint(afterLeftTurn).x, camera->WorldToScreenPoint(start).x);
    EXPECT_GT(camera->WorldToScreenPoint(start + glm::vec3(5, 0, 3)).x,
              camera->WorldToScreenPoint(start).x);
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheProjectedPoint) {
    object->SetPosition({2, 5, -3});
    object->SetEulerAngles({25, -40, 0});
    const glm::vec3 targets[] = {{0, 0, 5}, {-6, 1, 2}, {3, -2, 12}};
    for (const glm::vec3& target : targets) {
        const glm::vec3 screen = camera->WorldToScreenPoint(target);
        ASSERT_GT(screen.z, 0.0f);
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        const glm::vec3 toTarget = target - ray.origin;
        // With a unit direction this is the distance to the ray's closest approach to the target,
        // so the length checked next is how far the ray misses it.
        const float along = glm::dot(toTarget, ray.direction);
        EXPECT_NEAR(glm::length(ray.GetPoint(along) - target), 0.0f, 1e-3f);
        // The ray starts on the near plane. Away from the picture's centre that plane is farther
        // from the camera than nearClipPlane, hence the wide tolerance.
        EXPECT_NEAR(glm::length(ray.origin - object->position()), camera->nearClipPlane, 0.2f);
    }
    // Behind the camera: negative distance.
    EXPECT_LT(camera->WorldToScreenPoint(object->position() - object->forward()).z, 0.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    GameObject* other = GameObject::Create("Other Camera");
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    // The second camera is enabled but still untagged, so it is no fallback; main needs both the
    // tag and an enabled component.
    EXPECT_EQ(Camera::main(), nullptr);
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    GameObject::Destroy(other);
    Engine::Tick();
    EXPECT_EQ(Camera::main(), nullptr);
}
