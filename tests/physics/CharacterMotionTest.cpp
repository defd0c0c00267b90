/*
 * Checks how a capsule moved by CharacterMotion behaves against the colliders of a PhysicsWorld:
 * standing, falling, sliding along a wall, passing through triggers and obeying the layer matrix.
 * There is no engine loop; tests call Move directly or through Drive, which adds the gravity that
 * Move does not supply. In Drive, the grounded state left by one move decides the fall speed of
 * the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/CharacterMotion.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 120.0f;
constexpr float kGravity = 9.81f;

// A road box 10 long along +z (top at y = 0, ends at z = 10) and a car capsule on its start.
class CharacterMotionTest : public testing::Test {
protected:
    void SetUp() override {
        ColliderDesc road;
        // Box takes half extents: centred at y = -0.5 and z = 5, this spans y -1 to 0 and z 0 to
        // 10.
        road.shape = ShapeDesc::Box({2, 0.5f, 5});
        road.pose.position = {0, -0.5f, 5};
        road.layer = Layers::Road;
        roadId = world.Add(road);
    }
    CharacterMotion::Shape CarShape() const {
        CharacterMotion::Shape s;
        // With height 2 and the centre 1 above the origin, the lowest point is at the origin, so
        // position().y reads 0 when the car stands on the road.
        s.center = {0, 1, 0.2f};
        s.radius = 0.5f;
        s.height = 2.0f;
        return s;
    }
    // Drives forward at `speed` with gravity for `seconds`, the way the race's car moves.
    void Drive(CharacterMotion& car, float speed, float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            fallSpeed = car.isGrounded() ? 0.0f : fallSpeed + kGravity * kDt;
            // The extra 1 unit per second keeps pressing a grounded car down, so a step with zero
            // fall speed can still meet the road.
            car.Move(glm::vec3(0, -(fallSpeed + 1.0f), speed) * kDt);
        }
    }
    PhysicsWorld world;
    ColliderId roadId;
    float fallSpeed = 0.0f;
};

TEST_F(CharacterMotionTest, StandsOnTheRoadAndFallsOffItsEnd) {
    CharacterMotion car(world, {0, 0.5f, 1}, CarShape());
    Drive(car, 0.0f, 0.5f);
    EXPECT_TRUE(car.isGrounded());
    EXPECT_NEAR(car.position().y, 0.0f, 0.05f) << "settles on the top face";

    Drive(car, 8.0f, 0.5f);  // to z = 5, still on the road
    EXPECT_TRUE(car.isGrounded());
    EXPECT_NEAR(car.position().y, 0.0f, 0.05f);
    EXPECT_NEAR(car.position().z, 5.0f, 0.2f);

    // 12 more units lead to about z = 17. The road runs out after some 0.65 s, leaving roughly 0.8
    // s to fall: about 3.1 units from gravity plus 0.8 from the constant push.
    Drive(car, 8.0f, 1.5f);  // past z = 10
    EXPECT_FALSE(car.isGrounded());
    EXPECT_GT(car.position().z, 11.0f);
    EXPECT_LT(car.position().y, -3.0f);
}

TEST_F(CharacterMotionTest, MoveAppliesOnlyTheDisplacement) {
    CharacterMotion car(world, {0, 5, 1}, CarShape());
    EXPECT_FALSE(car.isGrounded());
    car.Move({0.5f, 0, 0.25f});
    EXPECT_NEAR(car.position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(car.position().y, 5.0f, 1e-5f) << "no gravity of its own";
    EXPECT_NEAR(car.position().z, 1.25f, 1e-5f);
}

TEST_F(CharacterMotionTest, SlidesAlongAWallAndReportsSides) {
    ColliderDesc wall;
    wall.shape = ShapeDesc::Box({0.5f, 2, 5});
    wall.pose.position = {1.5f, 2, 5};  // inner face at x = 1
    world.Add(wall);
    CharacterMotion car(world, {0, 0.0f, 1}, CarShape());
    unsigned touched = 0;
    // Half a second at 4 units per second asks for 2 units along x and z. The flags are gathered
    // over all steps because the first 15 or so only bring the car to the wall.
    for (int i = 0; i < 60; ++i) touched |= car.Move(glm::vec3(4, 0, 4) * kDt);
    EXPECT_TRUE(touched & CharacterMotion::Sides);
    EXPECT_LE(car.position().x, 0.5f + 1e-3f) << "radius 0.5 keeps it off the face";
    EXPECT_GT(car.position().x, 0.4f);
    EXPECT_NEAR(car.position().z, 3.0f, 0.05f) << "the forward part of the motion goes on";
}

TEST_F(CharacterMotionTest, TriggersNeitherStopNorGround) {
    ColliderDesc zone;
    zone.shape = ShapeDesc::Box({2, 0.5f, 2});
    // Lies beyond the road's end with its top at y = 0, right under the capsule; were it solid, it
    // would hold the car up.
    zone.pose.position = {0, -0.5f, 20};
    zone.isTrigger = true;
    world.Add(zone);
    CharacterMotion car(world, {0, 0.0f, 20}, CarShape());
    EXPECT_FALSE(car.isGrounded());
    car.Move({0, -2, 0});
    EXPECT_NEAR(car.position().y, -2.0f, 1e-5f);
}

TEST_F(CharacterMotionTest, DetectCollisionsOffHidesTheCapsuleButKeepsItOnTheRoad) {
    ColliderDesc zone;
    zone.shape = ShapeDesc::Box({2, 2, 2});
    zone.pose.position = {0, 1, 1};
    zone.isTrigger = true;
    const ColliderId zoneId = world.Add(zone);
    std::vector<TriggerEvent> events;
    world.SetTriggerListener([&](const TriggerEvent& e) { events.push_back(e); });

    CharacterMotion car(world, {0, 0.0f, 1}, CarShape());
    world.Step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].a == zoneId || events[0].b == zoneId);
    // Aimed at the capsule's centre, z = 1 + 0.2. The mask leaves out the road and the query skips
    // the zone, so only the capsule can be hit.
    EXPECT_TRUE(world.Raycast({0, 5, 1.2f}, {0, -1, 0}, 10.0f, Layers::Mask(Layers::Default),
                              QueryTriggers::Ignore));

    car.SetDetectCollisions(false);
    events.clear();
    world.Step();
    // Not even an Exit is reported for the zone the capsule was inside.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(world.Raycast({0, 5, 1.2f}, {0, -1, 0}, 10.0f, Layers::Mask(Layers::Default),
                               QueryTriggers::Ignore));
    // The car's own moves still collide with the road while others cannot detect it.
    Drive(car, 8.0f, 0.25f);
    EXPECT_TRUE(car.isGrounded());
    EXPECT_NEAR(car.position().y, 0.0f, 0.05f);
}

TEST_F(CharacterMotionTest, LayerMatrixDecidesWhatIsSolid) {
    // Set before the car is made; its capsule is on the Default layer, so the road no longer
    // carries it.
    world.SetLayerCollision(Layers::Default, Layers::Road, false);
    CharacterMotion car(world, {0, 0.0f, 1}, CarShape());
    EXPECT_FALSE(car.isGrounded());
    car.Move({0, -1, 0});
    EXPECT_NEAR(car.position().y, -1.0f, 1e-5f);
}

TEST_F(CharacterMotionTest, CentreOffsetTurnsWithTheBody) {
    CharacterMotion car(world, {0, 0, 1}, CarShape());
    car.SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    // Turning +z by -90 degrees about y gives -x, so the 0.2 offset moves from z to x and the
    // height stays.
    EXPECT_NEAR(car.capsuleCenter().x, -0.2f, 1e-5f);
    EXPECT_NEAR(car.capsuleCenter().z, 1.0f, 1e-5f);
    EXPECT_NEAR(car.capsuleCenter().y, 1.0f, 1e-5f);
}

}  // namespace
