/*
 * Drives particle systems by hand with Simulate and Emit instead of engine ticks, so the simulated
 * time in a test is the sum of the steps it passes. The tests cover the particle caps, burst
 * timing, the lifetime after a stop, hiding and showing the object, and the draws handed to the
 * renderer. Settings are changed after the component is added and before the first Simulate or
 * Emit that depends on them.
 */
#include <glm/gtc/quaternion.hpp>

#include "WorldTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/world/ParticleSystem3D.h"

using namespace engine;

namespace {

using Preset = ParticleSystem3D::Preset;

class ParticleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A fixed seed makes the random particle values repeat from run to run, which the counts
        // and velocity checks rely on.
        Random::Seed(7);
        object = GameObject::Create("Effect");
    }
    // Upper end of the lifetime range, used to work out how long to simulate before the last
    // particle must be gone.
    float longestLife(const ParticleSystem3D& p) { return p.settings.startLifetime.max; }
    GameObject* object = nullptr;
};

}  // namespace

TEST_F(ParticleTest, EveryPresetStaysWithinItsBoundAndDiesAfterStop) {
    for (Preset preset : {Preset::Smoke, Preset::Flame, Preset::Sparkle, Preset::Confetti}) {
        auto* p = GameObject::Create("P", object)->AddComponent<ParticleSystem3D>(preset);
        SCOPED_TRACE(static_cast<int>(preset));
        EXPECT_TRUE(p->isPlaying());        // plays when enabled
        p->settings.rateOverTime *= 20.0f;  // far more than the bound allows
        int most = 0;
        // 300 steps of 1/60 s are 5 seconds. The cap is checked after each step, so a brief
        // overshoot is caught too.
        for (int i = 0; i < 300; ++i) {
            p->Simulate(1.0f / 60.0f);
            most = std::max(most, p->particleCount());
            ASSERT_LE(p->particleCount(), p->settings.maxParticles);
        }
        // Without this, a system that emitted nothing would pass the cap check above.
        EXPECT_GT(most, 0);
        // A request beyond the free room is cut down to fit, not refused: the count lands exactly
        // on the maximum.
        p->Emit(100000);
        EXPECT_EQ(p->particleCount(), p->settings.maxParticles);

        p->Stop();
        // Stopping ends emission but leaves existing particles to live out their time, so the
        // system still counts as alive.
        EXPECT_TRUE(p->IsAlive());
        // The longest life in frames, plus two to cover the truncated fraction and float rounding:
        // 1.5 s would give 92 steps.
        const int steps = static_cast<int>(longestLife(*p) * 60.0f) + 2;
        for (int i = 0; i < steps; ++i) p->Simulate(1.0f / 60.0f);
        EXPECT_EQ(p->particleCount(), 0);
        EXPECT_FALSE(p->IsAlive());
    }
}

TEST_F(ParticleTest, TheHardLimitCapsAnyMaximum) {
    auto* p = object->AddComponent<ParticleSystem3D>();
    p->settings.maxParticles = 1000000;
    p->settings.startLifetime = {100.0f, 100.0f};
    // maxParticles would allow this many, so the fixed limit is what drops the extra 500.
    p->Emit(ParticleSystem3D::kMaxParticlesLimit + 500);
    EXPECT_EQ(p->particleCount(), ParticleSystem3D::kMaxParticlesLimit);
}

TEST_F(ParticleTest, ConfettiBurstsOnceAndFallsUnderGravity) {
    auto* p = object->AddComponent<ParticleSystem3D>(Preset::Confetti);
    p->Simulate(1.0f / 60.0f);
    EXPECT_EQ(p->particleCount(), 120);
    for (int i = 0; i < 60; ++i) p->Simulate(1.0f / 60.0f);
    EXPECT_EQ(p->particleCount(), 120);  // no second burst within the cycle
    float risingAfterOneSecond = 0;
    for (const auto& particle : p->particles())
        if (particle.velocity.y > 0) ++risingAfterOneSecond;
    // Fewer than 30 of the 120 may still be moving up after about a second.
    EXPECT_LT(risingAfterOneSecond, 120 / 4);
    // Four more seconds bring the total to about 5, enough for the cycle to end and the last
    // pieces to expire.
    for (int i = 0; i < 4 * 60; ++i) p->Simulate(1.0f / 60.0f);
    EXPECT_FALSE(p->isPlaying());  // not looping
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleTest, LoopingBurstsRepeatEachCycle) {
    auto* p = object->AddComponent<ParticleSystem3D>();
    p->settings.rateOverTime = 0.0f;
    p->settings.duration = 1.0f;
    // Each entry is a time within the cycle and a count. The checks fall at 0.25, 0.75 and 1.25 s:
    // 5, then 5 + 3, then another 5 from the burst at 1.0 s. With no steady rate and 10 s
    // lifetimes, nothing else changes the count.
    p->settings.bursts = {{0.0f, 5}, {0.5f, 3}};
    p->settings.startLifetime = {10.0f, 10.0f};
    p->Simulate(0.25f);
    EXPECT_EQ(p->particleCount(), 5);
    p->Simulate(0.5f);
    EXPECT_EQ(p->particleCount(), 8);
    p->Simulate(0.5f);  // into the second cycle
    EXPECT_EQ(p->particleCount(), 13);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesMoveWithIt) {
    for (auto space :
         {ParticleSystem3D::SimulationSpace::World, ParticleSystem3D::SimulationSpace::Local}) {
        GameObject* emitter = GameObject::Create("Emitter");
        auto* p = emitter->AddComponent<ParticleSystem3D>();
        p->settings.simulationSpace = space;
        p->settings.startSpeed = {0.0f, 0.0f};
        p->settings.startLifetime = {10.0f, 10.0f};
        // Emitted before the emitter moves, and with zero speed, so the move alone decides where
        // the particle is drawn: x = 0 in world space, x = 10 in local space.
        p->Emit(1);
        emitter->SetPosition({10, 0, 0});
        std::vector<MeshDraw> draws;
        p->AppendDraws(draws, glm::quat(1, 0, 0, 0));
        ASSERT_EQ(draws.size(), 1u);
        // Column 3 of the model matrix holds the translation.
        const float x = draws[0].model[3].x;
        EXPECT_NEAR(x, space == ParticleSystem3D::SimulationSpace::World ? 0.0f : 10.0f, 1e-4f);
        EXPECT_TRUE(draws[0].material.transparent);
        EXPECT_TRUE(draws[0].material.unlit);
    }
}

TEST_F(ParticleTest, HidingTheObjectClearsTheEffectAndShowingItPlaysAgain) {
    auto* p = object->AddComponent<ParticleSystem3D>(Preset::Smoke);
    for (int i = 0; i < 30; ++i) p->Simulate(1.0f / 60.0f);
    EXPECT_GT(p->particleCount(), 0);
    object->SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleTest, BillboardsFaceTheCameraAndFadeOverLife) {
    auto* p = object->AddComponent<ParticleSystem3D>();
    p->settings.startSpin = {0.0f, 0.0f};
    p->settings.startLifetime = {1.0f, 1.0f};
    // Equal end colours leave no random mix, so the starting alpha is exactly 1.
    p->settings.startColorA = p->settings.startColorB = {1, 1, 1, 1};
    // Stopped first so that Simulate adds no particles of its own and the single emitted one gives
    // the single draw.
    p->Stop();
    p->Emit(1);
    p->Simulate(0.5f);
    const glm::quat camera = glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0));
    std::vector<MeshDraw> draws;
    p->AppendDraws(draws, camera);
    ASSERT_EQ(draws.size(), 1u);
    // The quad's normal (its z axis) is the camera's forward: it faces the camera.
    const glm::vec3 facing = glm::normalize(glm::vec3(draws[0].model[2]));
    EXPECT_NEAR(std::abs(glm::dot(facing, camera * glm::vec3(0, 0, 1))), 1.0f, 1e-4f);
    // Half of the 1 s life has passed, so alpha has fallen from 1 to 0.5.
    EXPECT_NEAR(draws[0].material.color.a, 0.5f, 1e-3f);
}
