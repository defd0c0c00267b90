/*
 * Fires rays and capsule sweeps at boxes in known places and checks which collider is hit, at what
 * distance and with which normal. The fixture builds a fresh column of four boxes for each test,
 * and most rays run down through it from the origin, so the mask, the trigger option and the
 * length decide which box is met first. The queries need no Step: they are asked right after
 * colliders are added, moved, disabled or removed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// This is bit 9 alone, so the Road boxes are found through it as long as Layers::Road is 9.
constexpr uint32_t kRoadMask = 512;

// A column of boxes below the origin, each 1 unit thick: layer 0 at y = -2, a Road at y = -5,
// a trigger on layer 3 at y = -8, another Road at y = -11.
class RaycastTest : public testing::Test {
protected:
    // With a half height of 0.5 the top faces lie at y = -1.5, -4.5, -7.5 and -10.5. The expected
    // distances in the tests follow from these.
    void SetUp() override {
        decoy = Add({0, -2, 0}, Layers::Default, false);
        nearRoad = Add({0, -5, 0}, Layers::Road, false);
        zone = Add({0, -8, 0}, 3, true);
        farRoad = Add({0, -11, 0}, Layers::Road, false);
    }
    ColliderId Add(const glm::vec3& at, int layer, bool trigger) {
        ColliderDesc d;
        d.shape = ShapeDesc::Box({2, 0.5f, 2});
        d.pose.position = at;
        d.layer = layer;
        d.isTrigger = trigger;
        // Any recognisable pointer would do. The test checks that a hit hands back the same one.
        d.user = &world;
        return world.Add(d);
    }
    PhysicsWorld world;
    ColliderId decoy, nearRoad, zone, farRoad;
};

TEST_F(RaycastTest, RoadMaskSkipsOtherLayersAndGivesTheNearestRoad) {
    auto hit = world.Raycast({0, 0, 0}, {0, -1, 0}, kInf, kRoadMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearRoad);
    EXPECT_EQ(hit->user, &world);
    // The ray starts at y = 0 and meets the top face at -5 + 0.5 = -4.5.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, -4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

struct MaskCase {
    const char* name;
    uint32_t mask;
    QueryTriggers triggers;
    glm::vec3 origin;
    float maxDistance;
    int expected;  // 0 decoy, 1 near road, 2 zone, 3 far road, -1 none
};

class RaycastMaskTest : public RaycastTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, NearestHitOfTheMask) {
    const MaskCase& c = GetParam();
    const ColliderId ids[] = {decoy, nearRoad, zone, farRoad};
    // The direction has length 3 on purpose. The near road is 4.5 away, so a limit of 4.4 misses
    // and 4.6 hits only if the limit is measured in world units and not in multiples of the
    // direction.
    auto hit = world.Raycast(c.origin, {0, -3, 0}, c.maxDistance, c.mask, c.triggers);
    if (c.expected < 0) {
        EXPECT_FALSE(hit);
    } else {
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, ids[c.expected]);
    }
}

// A start at y = -6 lies below the near road, whose bottom is at -5.5, so the zone and the far
// road are what remains ahead. The x = 5 case passes beside boxes that reach x = 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMaskTest,
    testing::Values(
        MaskCase{"AllLayers", Layers::AllMask, QueryTriggers::Include, {0, 0, 0}, kInf, 0},
        MaskCase{"DefaultOnly", 1, QueryTriggers::Include, {0, 0, 0}, kInf, 0},
        MaskCase{"RoadBelowTheNearOne", kRoadMask, QueryTriggers::Include, {0, -6, 0}, kInf, 3},
        MaskCase{"TooShortForTheRoad", kRoadMask, QueryTriggers::Include, {0, 0, 0}, 4.4f, -1},
        MaskCase{"JustLongEnough", kRoadMask, QueryTriggers::Include, {0, 0, 0}, 4.6f, 1},
        MaskCase{"TriggerLayerHit", 1u << 3, QueryTriggers::Include, {0, 0, 0}, kInf, 2},
        MaskCase{
            "TriggersIgnored", (1u << 3) | kRoadMask, QueryTriggers::Ignore, {0, -6, 0}, kInf, 3},
        MaskCase{"BesideTheColumn", Layers::AllMask, QueryTriggers::Include, {5, 0, 0}, kInf, -1},
        MaskCase{"EmptyMask", 0, QueryTriggers::Include, {0, 0, 0}, kInf, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, RayStartingInsideAShapeDoesNotHitIt) {
    // The start is the centre of the near road, which is therefore skipped although the mask
    // includes it.
    auto hit = world.Raycast({0, -5, 0}, {0, -1, 0}, kInf, kRoadMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, farRoad);
}

TEST_F(RaycastTest, LayerMatrixDoesNotHideCollidersFromRays) {
    for (int layer = 0; layer < Layers::Count; ++layer)
        world.SetLayerCollision(Layers::Road, layer, false);
    // The ray is filtered by its own mask and not by the layer matrix, so switching off the Road
    // layer against each layer changes nothing here.
    auto hit = world.Raycast({0, 0, 0}, {0, -1, 0}, kInf, kRoadMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearRoad);
}

TEST_F(RaycastTest, DisabledAndRemovedCollidersAreNotHit) {
    world.SetEnabled(nearRoad, false);
    auto hit = world.Raycast({0, 0, 0}, {0, -1, 0}, kInf, kRoadMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, farRoad);
    world.Remove(farRoad);
    // Both roads are out of play now, one disabled and one removed. The boxes left in the column
    // are not in the mask.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, -1, 0}, kInf, kRoadMask));
}

TEST_F(RaycastTest, MovedColliderIsHitWhereItNowIs) {
    Pose pose;
    pose.position = {20, -5, 0};
    // No Step follows, so a query has to see the new pose at once. From y = 100 to the top face at
    // -4.5 is 104.5.
    world.SetPose(nearRoad, pose);
    auto hit = world.Raycast({20, 100, 0}, {0, -1, 0}, kInf, kRoadMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearRoad);
    EXPECT_NEAR(hit->distance, 104.5f, 1e-2f);
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    // An infinite length is a valid request, as in the other tests, but a zero direction, a length
    // of zero or less, a NaN origin and an infinite direction must all give no hit.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, kInf));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, -1, 0}, 0.0f));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, -1, 0}, -1.0f));
    EXPECT_FALSE(world.Raycast({0, std::nanf(""), 0}, {0, -1, 0}, kInf));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, kInf, 0}, kInf));
}

TEST(PhysicsSweep, CapsuleStopsAtTheFloorWithAnUpwardNormal) {
    PhysicsWorld world;
    ColliderDesc floor;
    floor.shape = ShapeDesc::Box({5, 0.5f, 5});
    floor.pose.position = {0, -0.5f, 0};
    const ColliderId id = world.Add(floor);
    // Capsule of radius 0.5, height 2, centre at y = 3: its bottom is 2 above the floor.
    auto hit = world.SweepCapsule({0, 3, 0}, 0.5f, 2.0f, {0, -5, 0}, Layers::AllMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, id);
    EXPECT_NEAR(hit->distance, 2.0f, 0.02f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-2f);
    // Resting on it, a sideways sweep is free and an upward one too.
    EXPECT_FALSE(world.SweepCapsule({0, 1.0f, 0}, 0.5f, 2.0f, {3, 0, 0}, Layers::AllMask));
    EXPECT_FALSE(world.SweepCapsule({0, 1.0f, 0}, 0.5f, 2.0f, {0, 3, 0}, Layers::AllMask));
    // The mask and the ignored collider leave it out.
    EXPECT_FALSE(world.SweepCapsule({0, 3, 0}, 0.5f, 2.0f, {0, -5, 0}, kRoadMask));
    // The floor is solid, so ignoring triggers does not exclude it. The id in the last argument
    // does.
    EXPECT_FALSE(world.SweepCapsule({0, 3, 0}, 0.5f, 2.0f, {0, -5, 0}, Layers::AllMask,
                                    QueryTriggers::Ignore, id));
}

}  // namespace
