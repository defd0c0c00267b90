/*
 * Runs the camera brain through engine ticks of 0.1 s and checks where the main camera ends up.
 * Virtual cameras are placed as shots with a priority; on a tick the brain takes the highest
 * active one as live and moves the main camera's object and field of view to it, by a cut or a
 * timed blend. Shots are set up fully between ticks, so the brain meets them with their final
 * values. When no shot is active, the main camera stays where code puts it.
 */
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "WorldTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraBrain.h"
#include "engine/world/VirtualCamera.h"
#include "engine/world/WorldRenderSystem.h"

using namespace engine;

namespace {

class VirtualCameraTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Time::SetFixedDeltaTime(0.1f);  // whole tenths keep the blend arithmetic exact
        Engine::AddSystem(std::make_shared<WorldRenderSystem>());
        main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
    }
    // Places a shot without ticking, so a caller can still set blend times or follow targets
    // before the brain picks it up. The position is set before LookAt because the direction
    // depends on it.
    VirtualCamera* shot(const std::string& name, int priority, const glm::vec3& position,
                        const glm::vec3& lookAt, float fov = 60.0f) {
        GameObject* o = GameObject::Create(name);
        o->SetPosition(position);
        o->LookAt(lookAt);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }
    GameObject* main = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace

TEST_F(VirtualCameraTest, FirstShotCutsThenHigherPriorityBlendsEaseInOut) {
    VirtualCamera* wide = shot("Wide", 10, {0, 10, -10}, {0, 10, 0}, 40.0f);
    Engine::Tick();
    EXPECT_EQ(brain->liveCamera(), wide);
    // There is no earlier shot to blend from, so the first one takes over at once.
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(main->position(), glm::vec3(0, 10, -10));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    VirtualCamera* close = shot("Close", 20, {10, 10, -10}, {10, 10, 0}, 80.0f);
    // The incoming shot sets the length of the blend towards it.
    close->blendInTime = 2.0f;
    Engine::Step(5);  // 0.5 s of 2: the ease-in-out curve is at 0.15625
    EXPECT_EQ(brain->liveCamera(), close);
    EXPECT_TRUE(brain->isBlending());
    // The tick that switches shots already counts towards the blend: five ticks are a quarter of 2
    // s, and 3t² - 2t³ at 0.25 is 0.15625, so x is about 1.56.
    EXPECT_NEAR(main->position().x, 10.0f * 0.15625f, 1e-3f);
    Engine::Step(5);  // halfway in time is halfway in place, rotation and field of view
    EXPECT_NEAR(main->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(main->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(main->forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
    // Completes the 20 ticks of the 2 s blend.
    Engine::Step(10);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(main->position().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);

    // The close shot switched off: back to the wide one with the brain's default blend.
    brain->defaultBlendTime = 1.0f;
    // Deactivating the object takes the shot out of the choice although its priority is still the
    // highest. Five ticks are half of the 1 s default, so x goes from 10 to 5.
    close->gameObject()->SetActive(false);
    Engine::Step(5);
    EXPECT_EQ(brain->liveCamera(), wide);
    EXPECT_NEAR(main->position().x, 5.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, BlendsFromTheLookOfTheMomentWhenChangedMidway) {
    shot("A", 10, {0, 0, 0}, {0, 0, 1});
    Engine::Tick();
    VirtualCamera* b = shot("B", 20, {10, 0, 0}, {10, 0, 1});
    b->blendInTime = 1.0f;
    Engine::Step(5);
    const float midway = main->position().x;
    EXPECT_NEAR(midway, 5.0f, 1e-3f);
    VirtualCamera* c = shot("C", 30, {0, 20, 0}, {0, 20, 1});
    // A zero blend time cuts even in the middle of another blend: one tick takes the camera from x
    // = 5 straight to the new shot, and the unfinished blend is dropped.
    c->blendInTime = 0.0f;  // a cut
    Engine::Tick();
    EXPECT_EQ(main->position(), glm::vec3(0, 20, 0));
    EXPECT_FALSE(brain->isBlending());
}

TEST_F(VirtualCameraTest, FollowKeepsTheOffsetAndLooksAtTheTargetWithDamping) {
    GameObject* car = GameObject::Create("Car");
    car->SetPosition({0, 0, 0});
    VirtualCamera* chase = shot("Chase", 10, {0, 0, 0}, {0, 0, 1});
    chase->follow = car;
    chase->lookAt = car;
    chase->followOffset = {0, 5, -10};
    chase->lookAtOffset = {0, 1, 0};
    Engine::Tick();
    EXPECT_EQ(main->position(), glm::vec3(0, 5, -10));
    // The aim is the car's position plus lookAtOffset, seen from the camera's new place: the
    // direction of (0, -4, 10).
    const glm::vec3 toTarget = glm::normalize(glm::vec3(0, 1, 0) - glm::vec3(0, 5, -10));
    EXPECT_NEAR(glm::dot(main->forward(), toTarget), 1.0f, 1e-4f);

    car->SetPosition({0, 0, 20});
    Engine::Tick();
    EXPECT_EQ(main->position(), glm::vec3(0, 5, 10));  // rigid: no damping

    chase->followDamping = 0.5f;
    car->SetPosition({0, 0, 40});
    Engine::Tick();  // 0.1 s with a 0.5 s time constant covers 1 - e^-0.2 of the gap
    // The goal is z = 40 - 10 = 30, a gap of 20 from z = 10. One tick covers about 18% of it, to
    // roughly 13.6.
    EXPECT_NEAR(main->position().z, 10.0f + 20.0f * (1.0f - std::exp(-0.2f)), 1e-3f);
    // Ten seconds are 20 time constants, so what is left of the gap is far below the tolerance.
    Engine::Step(100);
    EXPECT_NEAR(main->position().z, 30.0f, 1e-3f);

    chase->followOffsetInTargetSpace = true;
    car->SetEulerAngles({0, 90, 0});  // facing +x: behind it is -x
    // Damping is off again so that one tick reaches the new place. The offset (0, 5, -10) turned
    // by 90 degrees is (-10, 5, 0), added to the car at (0, 0, 40).
    chase->followDamping = 0.0f;
    Engine::Tick();
    EXPECT_NEAR(glm::length(main->position() - glm::vec3(-10, 5, 40)), 0.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, WithoutVirtualCamerasCodeMovesTheCamera) {
    main->SetPosition({1, 2, 3});
    Engine::Tick();
    EXPECT_EQ(main->position(), glm::vec3(1, 2, 3));
    VirtualCamera* v = shot("V", 10, {9, 9, 9}, {0, 0, 0});
    Engine::Tick();
    EXPECT_EQ(main->position(), glm::vec3(9, 9, 9));
    v->SetEnabled(false);
    Engine::Tick();
    // With its one shot disabled the brain lets go of the camera and does not hold the last pose,
    // so the position set next survives three ticks.
    EXPECT_EQ(brain->liveCamera(), nullptr);
    main->SetPosition({4, 4, 4});
    Engine::Step(3);
    EXPECT_EQ(main->position(), glm::vec3(4, 4, 4));
}

TEST(CameraBrainEase, EndsHalfwayAndSymmetry) {
    EXPECT_FLOAT_EQ(CameraBrain::EaseInOut(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(CameraBrain::EaseInOut(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(CameraBrain::EaseInOut(1.0f), 1.0f);
    // Input past the end is clamped, so a blend that overruns its time stays at the target.
    EXPECT_FLOAT_EQ(CameraBrain::EaseInOut(2.0f), 1.0f);
    // The two halves mirror each other: 0.15625 + 0.84375 = 1.
    EXPECT_NEAR(CameraBrain::EaseInOut(0.25f) + CameraBrain::EaseInOut(0.75f), 1.0f, 1e-6f);
    EXPECT_LT(CameraBrain::EaseInOut(0.1f), 0.1f);  // slow start
}
