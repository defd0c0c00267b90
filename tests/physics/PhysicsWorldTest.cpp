/*
 * Builds small worlds of box, sphere and capsule colliders and checks which Enter, Stay and Exit
 * events PhysicsWorld hands to its listener. A typical test fills a ColliderDesc, gets a
 * ColliderId from Add, sets a listener, places colliders with SetPose and calls Step, then reads
 * what the listener stored. The listener has to be set before the Step under test, and its entries
 * pile up over steps, so tests clear them before judging a later step alone. The later tests leave
 * events aside and check stale ids, refused input and the effect of scale on the bounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// The second argument holds half extents, so {1, 1, 1} spans -1 to 1 on each axis. The collider is
// not marked as moving here; tests that need this set it on the returned description before Add.
ColliderDesc Box(const glm::vec3& position, const glm::vec3& half, bool trigger = false,
                 int layer = Layers::Default) {
    ColliderDesc d;
    d.shape = ShapeDesc::Box(half);
    d.pose.position = position;
    d.isTrigger = trigger;
    d.layer = layer;
    return d;
}

// Rotation and scale stay at the defaults of Pose, so passing this to SetPose does not carry over
// a turn or a stretch that the collider had before.
Pose At(const glm::vec3& p) {
    Pose pose;
    pose.position = p;
    return pose;
}

// Records every delivered event as "Enter", "Stay" or "Exit" with the pair.
struct Recorder {
    struct Entry {
        TriggerPhase phase;
        ColliderId a, b;
    };
    std::vector<Entry> entries;
    // The listener captures this recorder by address, so the recorder must stay where it is and
    // outlive the last Step that can deliver an event.
    void Attach(PhysicsWorld& world) {
        world.SetTriggerListener([this](const TriggerEvent& e) {
            entries.push_back({e.phase, e.a, e.b});
        });
    }
    // Matches the pair in either order, so the tests do not depend on which collider the world
    // reports as a and which as b.
    int Count(TriggerPhase phase, ColliderId x, ColliderId y) const {
        int n = 0;
        for (auto& e : entries)
            if (e.phase == phase && ((e.a == x && e.b == y) || (e.a == y && e.b == x))) ++n;
        return n;
    }
    int Involving(ColliderId x) const {
        int n = 0;
        for (auto& e : entries)
            if (e.a == x || e.b == x) ++n;
        return n;
    }
};

// One shape to send through the trigger. The name becomes the suffix of the generated test, so it
// has to be unique and made of characters that are legal in a test name.
struct MoverCase {
    const char* name;
    ShapeDesc shape;
    bool moverIsTrigger;
};

class TriggerPassTest : public testing::TestWithParam<MoverCase> {};

// A mover travels along x through a trigger box at the origin, one step per 0.25 units.
TEST_P(TriggerPassTest, OneEnterThenStaysThenOneExit) {
    PhysicsWorld world;
    Recorder rec;
    rec.Attach(world);
    const ColliderId trigger = world.Add(Box({0, 0, 0}, {1, 1, 1}, true));
    ColliderDesc moverDesc;
    moverDesc.shape = GetParam().shape;
    moverDesc.isTrigger = GetParam().moverIsTrigger;
    // The description is not marked as moving. The SetPose before each step is what makes the pair
    // worth reporting.
    moverDesc.pose.position = {-5, 0, 0};
    const ColliderId mover = world.Add(moverDesc);

    std::vector<char> timeline;  // per step: '-' none, 'E', 'S', 'X'
    // Steps of 0.25 are exact in binary, so x meets -5 and 5 without drift and the timeline gets
    // 41 entries, where entry i stands for x = -5 + 0.25 * i.
    for (float x = -5.0f; x <= 5.0f; x += 0.25f) {
        world.SetPose(mover, At({x, 0, 0}));
        // Cleared before the step, so that what is left afterwards belongs to this step alone.
        rec.entries.clear();
        world.Step();
        ASSERT_LE(rec.entries.size(), 1u) << "one event per pair and step at x=" << x;
        char c = '-';
        if (!rec.entries.empty()) {
            EXPECT_EQ(rec.Involving(trigger), 1);
            // Indexing the literal relies on Enter, Stay and Exit having the values 0, 1 and 2.
            // Reordering the enumerators would put wrong letters in the timeline.
            c = "ESX"[static_cast<int>(rec.entries[0].phase)];
        }
        timeline.push_back(c);
    }
    const std::string line(timeline.begin(), timeline.end());
    // Shapes of half size 1 and 0.5 touch while |x| <= 1.5 (a few steps of slack for margins).
    const auto enter = line.find('E');
    const auto exit = line.find('X');
    // These must stop the test, because the index arithmetic below makes no sense with npos.
    ASSERT_NE(enter, std::string::npos) << line;
    ASSERT_NE(exit, std::string::npos) << line;
    EXPECT_EQ(line.find('E', enter + 1), std::string::npos) << line;
    EXPECT_EQ(line.find('X', exit + 1), std::string::npos) << line;
    // The steps strictly between E and X have to be S without a gap. With E at entry 14 (x = -1.5)
    // and X at entry 27 (x = 1.75) that is 12 letters.
    EXPECT_EQ(line.substr(enter + 1, exit - enter - 1), std::string(exit - enter - 1, 'S')) << line;
    EXPECT_EQ(line.substr(0, enter), std::string(enter, '-')) << line;
    EXPECT_EQ(line.substr(exit + 1), std::string(line.size() - exit - 1, '-')) << line;
    // A tolerance of 0.26 lets the event come one step of 0.25 early or late. Exit is expected at
    // 1.75 because that is the first step beyond the last touching position of 1.5.
    EXPECT_NEAR(-5.0f + 0.25f * enter, -1.5f, 0.26f) << line;
    EXPECT_NEAR(-5.0f + 0.25f * exit, 1.75f, 0.26f) << line;
}

// Each of these shapes reaches 0.5 from its centre along x, the direction of travel, so one pair
// of expected positions serves them all. A shape with another reach would need its own numbers.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerPassTest,
    testing::Values(MoverCase{"SolidBox", ShapeDesc::Box({0.5f, 0.5f, 0.5f}), false},
                    MoverCase{"TriggerBox", ShapeDesc::Box({0.5f, 0.5f, 0.5f}), true},
                    MoverCase{"SolidSphere", ShapeDesc::Sphere(0.5f), false},
                    MoverCase{"TriggerCapsule", ShapeDesc::Capsule(0.5f, 2.0f), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, BoundingBoxOverlapAloneIsNoContact) {
    PhysicsWorld world;
    Recorder rec;
    rec.Attach(world);
    // A box turned 45 degrees about y: its bounding box reaches x = 1.41, its faces do not.
    ColliderDesc turned = Box({0, 0, 0}, {1, 1, 1}, true);
    turned.pose.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    const ColliderId diamond = world.Add(turned);
    // A sphere off the corner direction at x = 1.3, z = 1.3: inside the bounds, outside the box.
    ColliderDesc ball;
    ball.shape = ShapeDesc::Sphere(0.3f);
    // The turned box has a face whose normal points along the diagonal, 1 unit from the centre.
    // The sphere's centre lies 1.3 * 1.414 = 1.84 along that diagonal, which leaves a gap of about
    // 0.54 after the radius of 0.3.
    ball.pose.position = {1.3f, 0, 1.3f};
    // Without this the empty result below would prove nothing, since two still colliders report no
    // event even when they overlap.
    ball.moving = true;
    const ColliderId sphere = world.Add(ball);
    glm::vec3 lo, hi;
    world.GetBounds(diamond, lo, hi);
    // Confirms that the sphere's centre really is inside the bounding box. Otherwise the test
    // would pass without touching the case it is about.
    ASSERT_GT(hi.x, 1.3f);
    ASSERT_GT(hi.z, 1.3f);
    world.Step();
    EXPECT_TRUE(rec.entries.empty());
    // A hair's breadth (0.01) off a face is still no contact: Bullet reports such points with a
    // positive distance inside its contact margin.
    world.SetPose(sphere, At({1.0f + 0.3f + 0.01f, 0, 0}));
    // Undoes the 45 degree turn, so that a face now stands at x = 1 and the gap to the sphere is
    // the intended 0.01.
    world.SetPose(diamond, Pose{});
    world.Step();
    EXPECT_TRUE(rec.entries.empty());
    // Moved to touch a face, it is a contact.
    world.SetPose(sphere, At({1.29f, 0, 0}));
    world.Step();
    EXPECT_EQ(rec.Count(TriggerPhase::Enter, diamond, sphere), 1);
}

TEST(PhysicsWorld, TwoStillCollidersReportNothingUntilOneMoves) {
    PhysicsWorld world;
    Recorder rec;
    rec.Attach(world);
    // The top of the road is at y = 0. The coin, placed at y = 0.2 with a half height of 0.3,
    // reaches down to -0.1, so the two overlap from the first step on.
    const ColliderId road = world.Add(Box({0, -0.5f, 0}, {5, 0.5f, 5}));
    const ColliderId coin = world.Add(Box({0, 5, 0}, {0.3f, 0.3f, 0.3f}, true));
    world.SetPose(coin, At({0, 0.2f, 0}));  // placed before its first step: not a move
    world.Step();
    world.Step();
    EXPECT_TRUE(rec.entries.empty());
    // The overlap is not new, yet the pair has not been reported so far, so the first real move
    // yields Enter and not Stay.
    world.SetPose(coin, At({0.1f, 0.2f, 0}));
    world.Step();
    EXPECT_EQ(rec.Count(TriggerPhase::Enter, road, coin), 1);
}

TEST(PhysicsWorld, SolidAgainstSolidIsNoTriggerContact) {
    PhysicsWorld world;
    Recorder rec;
    rec.Attach(world);
    world.Add(Box({0, 0, 0}, {1, 1, 1}));
    // The boxes overlap deeply and one is marked as moving, so the missing trigger flag is the one
    // reason left for silence.
    ColliderDesc mover = Box({0.5f, 0, 0}, {1, 1, 1});
    mover.moving = true;
    world.Add(mover);
    world.Step();
    EXPECT_TRUE(rec.entries.empty());
}

TEST(PhysicsWorld, TriggerAgainstTriggerAndAgainstSolidInOneStep) {
    PhysicsWorld world;
    Recorder rec;
    rec.Attach(world);
    // Along x the zone spans -2 to 2, the wall 2 to 3 and the car 1.3 to 2.3. The car therefore
    // overlaps both, while zone and wall meet at x = 2.
    const ColliderId zone = world.Add(Box({0, 0, 0}, {2, 2, 2}, true));
    const ColliderId wall = world.Add(Box({2.5f, 0, 0}, {0.5f, 2, 2}));
    ColliderDesc carDesc = Box({1.8f, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    carDesc.moving = true;
    const ColliderId car = world.Add(carDesc);
    world.Step();
    EXPECT_EQ(rec.Count(TriggerPhase::Enter, zone, car), 1);
    EXPECT_EQ(rec.Count(TriggerPhase::Enter, wall, car), 1);
    EXPECT_EQ(rec.Count(TriggerPhase::Enter, zone, wall), 0) << "neither of them moves";
    rec.entries.clear();
    world.Step();  // nothing moved: the pairs stay
    EXPECT_EQ(rec.Count(TriggerPhase::Stay, zone, car), 1);
    EXPECT_EQ(rec.Count(TriggerPhase::Stay, wall, car), 1);
}

TEST(PhysicsWorld, RemovingInsideTheCallbackIsSafeAndSilencesTheCollider) {
    PhysicsWorld world;
    // Three triggers around the mover; the first event removes every other collider it sees.
    std::vector<ColliderId> triggers;
    for (int i = 0; i < 3; ++i) triggers.push_back(world.Add(Box({0, 0, 0}, {1, 1, 1}, true)));
    ColliderDesc moverDesc = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    moverDesc.moving = true;
    const ColliderId mover = world.Add(moverDesc);

    std::vector<TriggerEvent> seen;
    // Three triggers overlap the mover, so three Enter events would be due. Removing two of the
    // triggers during the first call has to cancel the other two events, even though they come
    // from the step already in progress.
    world.SetTriggerListener([&](const TriggerEvent& e) {
        seen.push_back(e);
        for (ColliderId t : triggers)
            if (!(t == e.a) && !(t == e.b)) world.Remove(t);
        // Adding and stepping from inside the delivery must not disturb it either.
        world.Add(Box({10, 0, 0}, {1, 1, 1}, true));
        // If this nested call delivered events of its own, the callback would run again and the
        // list would hold more than one entry.
        world.Step();
    });
    world.Step();
    ASSERT_EQ(seen.size(), 1u);
    // Neither the order of delivery nor the side the mover is on is fixed by the test, so the
    // survivor is read from the event itself.
    const ColliderId survivor = seen[0].a == mover ? seen[0].b : seen[0].a;
    for (ColliderId t : triggers) EXPECT_EQ(world.Contains(t), t == survivor);

    seen.clear();
    // Replaces the first listener, which would go on adding colliders. The box it added spans x =
    // 9 to 11 and cannot reach the mover.
    world.SetTriggerListener([&](const TriggerEvent& e) { seen.push_back(e); });
    world.SetPose(mover, At({0.1f, 0, 0}));
    world.Step();
    ASSERT_EQ(seen.size(), 1u);
    // The survivor's pair was entered in the earlier step and still overlaps at x = 0.1, so
    // removals during delivery must not have erased its state.
    EXPECT_EQ(seen[0].phase, TriggerPhase::Stay);
}

TEST(PhysicsWorld, RemovingTheMoverInsideTheCallbackStopsItsEvents) {
    PhysicsWorld world;
    const ColliderId a = world.Add(Box({0, 0, 0}, {1, 1, 1}, true));
    const ColliderId b = world.Add(Box({0, 0, 0}, {1, 1, 1}, true));
    ColliderDesc moverDesc = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    moverDesc.moving = true;
    const ColliderId mover = world.Add(moverDesc);
    int calls = 0;
    world.SetTriggerListener([&](const TriggerEvent& e) {
        ++calls;
        // The mover is part of both reportable pairs, so removing it on the first Enter must
        // suppress the second one, and a removed collider gets no Exit either.
        world.Remove(mover);
    });
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(world.Contains(mover));
    EXPECT_TRUE(world.Contains(a));
    EXPECT_TRUE(world.Contains(b));
    world.Step();
    EXPECT_EQ(calls, 1) << "a and b never moved and the mover is gone";
}

TEST(PhysicsWorld, DisabledDuringDeliveryGetsNoEventsAndEntersAgainWhenEnabled) {
    PhysicsWorld world;
    Recorder rec;
    const ColliderId zone = world.Add(Box({0, 0, 0}, {1, 1, 1}, true));
    const ColliderId other = world.Add(Box({0, 0, 0}, {1, 1, 1}, true));
    ColliderDesc moverDesc = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    moverDesc.moving = true;
    const ColliderId mover = world.Add(moverDesc);
    world.SetTriggerListener([&](const TriggerEvent& e) {
        rec.entries.push_back({e.phase, e.a, e.b});
        // Both zones overlap the mover. Disabling it on the first Enter has to drop the second,
        // hence the single entry below.
        world.SetEnabled(mover, false);
    });
    world.Step();
    EXPECT_EQ(rec.entries.size(), 1u);
    rec.entries.clear();
    world.Step();
    EXPECT_TRUE(rec.entries.empty()) << "no Exit is owed to a disabled collider";

    // Swaps out the listener that disables the mover. With it still in place the first Enter would
    // switch the mover off again and the second would never come.
    rec.Attach(world);
    world.SetEnabled(mover, true);
    world.Step();
    // One of these pairs had its Enter before, so disabling must forget the pair; otherwise it
    // would come back as Stay.
    EXPECT_EQ(rec.Count(TriggerPhase::Enter, zone, mover), 1);
    EXPECT_EQ(rec.Count(TriggerPhase::Enter, other, mover), 1);
}

TEST(PhysicsWorld, LayerMatrixSeparatesLayersBothWays) {
    PhysicsWorld world;
    Recorder rec;
    rec.Attach(world);
    // Set as (3, 5) and read back as (5, 3), because the matrix has to be symmetric. In the mask
    // of layer 3 just bit 5 is cleared.
    world.SetLayerCollision(3, 5, false);
    EXPECT_FALSE(world.GetLayerCollision(5, 3));
    EXPECT_TRUE(world.GetLayerCollision(3, 3));
    EXPECT_EQ(world.CollisionMask(3), Layers::AllMask & ~Layers::Mask(5));
    const ColliderId zone = world.Add(Box({0, 0, 0}, {1, 1, 1}, true, 5));
    ColliderDesc moverDesc = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, 3);
    moverDesc.moving = true;
    const ColliderId mover = world.Add(moverDesc);
    world.Step();
    EXPECT_TRUE(rec.entries.empty());
    // Layer 4 still collides with layer 5, so the pair enters on the next step without a new pose.
    world.SetLayer(mover, 4);
    world.Step();
    EXPECT_EQ(rec.Count(TriggerPhase::Enter, zone, mover), 1);
    // Separating the layers of an overlapping pair ends the contact with an Exit, unlike disabling
    // a collider, which owes none.
    world.SetLayerCollision(4, 5, false);
    world.Step();
    EXPECT_EQ(rec.Count(TriggerPhase::Exit, zone, mover), 1);
}

TEST(PhysicsWorld, StaleIdsAreIgnoredAndSlotsDoNotAlias) {
    PhysicsWorld world;
    const ColliderId first = world.Add(Box({0, 0, 0}, {1, 1, 1}, true));
    world.Remove(first);
    world.Remove(first);
    const ColliderId second = world.Add(Box({0, 0, 0}, {1, 1, 1}, true));
    // The freed slot is used again, so the index alone does not identify a collider; the rest of
    // the id has to tell the two apart.
    EXPECT_EQ(first.index, second.index);
    EXPECT_FALSE(first == second);
    // The stale id points at the slot that now holds the second collider. These calls must not
    // reach it.
    world.SetEnabled(first, false);
    world.SetPose(first, At({9, 9, 9}));
    EXPECT_TRUE(world.IsEnabled(second));
    EXPECT_EQ(world.GetPose(second).position, glm::vec3(0.0f));
    EXPECT_EQ(world.colliderCount(), 1);
}

TEST(PhysicsWorld, BadInputIsRefused) {
    PhysicsWorld world;
    // Layers run from 0 to 31, one for each bit of a 32-bit mask, so 32 and -1 lie just outside on
    // either side. A refused Add returns an id that is not valid.
    EXPECT_FALSE(world.Add(Box({0, 0, 0}, {1, 1, 1}, false, 32)).valid());
    EXPECT_FALSE(world.Add(Box({0, 0, 0}, {1, 1, 1}, false, -1)).valid());
    ColliderDesc nan = Box({std::nanf(""), 0, 0}, {1, 1, 1});
    EXPECT_FALSE(world.Add(nan).valid());
    const ColliderId ok = world.Add(Box({0, 0, 0}, {1, 1, 1}));
    // A refused change leaves the old value in place, both for this pose and for the layer below.
    world.SetPose(ok, At({std::numeric_limits<float>::infinity(), 0, 0}));
    EXPECT_EQ(world.GetPose(ok).position, glm::vec3(0.0f));
    world.SetLayer(ok, 40);
    EXPECT_EQ(world.GetLayer(ok), Layers::Default);
    // The refused descriptions must not have taken up a slot in the count.
    EXPECT_EQ(world.colliderCount(), 1);
}

TEST(PhysicsWorld, ScaleStretchesTheShape) {
    PhysicsWorld world;
    ColliderDesc d = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    d.pose.scale = {4, 1, 2};
    d.center = {0.25f, 0, 0};  // scaled too: 1 unit in the world
    const ColliderId id = world.Add(d);
    glm::vec3 lo, hi;
    world.GetBounds(id, lo, hi);
    // Along x the half size is 0.5 * 4 = 2 around a centre of 0.25 * 4 = 1, which gives -1 to 3.
    // Along z it is 0.5 * 2 = 1. The tolerance leaves room for a small margin in the bounds.
    EXPECT_NEAR(lo.x, -1.0f, 0.05f);
    EXPECT_NEAR(hi.x, 3.0f, 0.05f);
    EXPECT_NEAR(hi.z, 1.0f, 0.05f);
    EXPECT_NEAR(hi.y, 0.5f, 0.05f);
}

}  // namespace
