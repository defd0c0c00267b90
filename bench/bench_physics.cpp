/*
 * Times physics on a track of 2002 fixed colliders: whole steps with 20 moving triggers, single
 * downward rays and single character moves. Three benchmarks build a Track and call its
 * PhysicsWorld directly; the last makes scene objects and steps them through PhysicsScene.
 * Building stays outside the timed loops. Positions return towards z = 0 before the track ends at
 * 280, because a run can have any number of iterations.
 */
#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotion.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Seven track pieces laid end to end along +z, 40 units each: per piece 20 road boxes, 80 wall
// triggers along both edges, 180 coin triggers and 6 people: 286 per piece, 2002 in all.
struct Track {
    PhysicsWorld world;
    std::vector<ColliderId> movers;

    explicit Track(int moverCount) {
        for (int piece = 0; piece < 7; ++piece) {
            const float z0 = piece * 40.0f;
            // These are half sizes: the scene version below gives the same tile as 6 x 0.5 x 2.
            // With centres 2 units apart the tiles meet without gaps, and their top lies at y = 0.
            for (int i = 0; i < 20; ++i)
                Add(ShapeDesc::Box({3, 0.25f, 1}), {0, -0.25f, z0 + i * 2 + 1}, Layers::Road,
                    false);
            for (int i = 0; i < 40; ++i) {
                Add(ShapeDesc::Box({0.25f, 0.5f, 0.5f}), {-3.5f, 0.5f, z0 + i + 0.5f}, 0, true);
                Add(ShapeDesc::Box({0.25f, 0.5f, 0.5f}), {3.5f, 0.5f, z0 + i + 0.5f}, 0, true);
            }
            // Rows of five: i = 179 gives x = 2 and z0 + 35 * 1.1 = z0 + 38.5, still inside its
            // own piece.
            for (int i = 0; i < 180; ++i)
                Add(ShapeDesc::Sphere(0.4f), {-2.0f + (i % 5), 0.6f, z0 + (i / 5) * 1.1f}, 0, true);
            for (int i = 0; i < 6; ++i)
                Add(ShapeDesc::Capsule(0.4f, 1.8f), {2.5f, 0.9f, z0 + 5 + i * 6}, 0, true);
        }
        // Movers bypass Add because they need the moving flag and their ids kept for SetPose.
        // Twenty of them start from z = 2 to z = 230.
        for (int i = 0; i < moverCount; ++i) {
            ColliderDesc d;
            d.shape = ShapeDesc::Box({0.6f, 0.5f, 1.2f});
            d.pose.position = {-2.0f + (i % 5), 0.6f, 2.0f + i * 12.0f};
            d.isTrigger = true;
            d.moving = true;
            movers.push_back(world.Add(d));
        }
    }
    void Add(const ShapeDesc& shape, const glm::vec3& at, int layer, bool trigger) {
        ColliderDesc d;
        d.shape = shape;
        d.pose.position = at;
        d.layer = layer;
        d.isTrigger = trigger;
        world.Add(d);
    }
};

// One fixed tick of a race: every mover advances, then the world steps and delivers contacts.
void BM_StepTrackWithMovingTriggers(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    int64_t events = 0;
    track.world.SetTriggerListener([&events](const TriggerEvent&) { ++events; });
    float z = 0.0f;
    for (auto _ : state) {
        z += 20.0f / 120.0f;
        if (z > 250.0f) z = 0.0f;
        for (size_t i = 0; i < track.movers.size(); ++i) {
            Pose pose;
            // The fmod carries each mover round on its own: number 19 starts at 230 and is back at
            // 0 once z reaches 40.
            pose.position = {-2.0f + (i % 5), 0.6f, std::fmod(2.0f + i * 12.0f + z, 270.0f)};
            track.world.SetPose(track.movers[i], pose);
        }
        track.world.Step();
    }
    state.counters["colliders"] = track.world.colliderCount();
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepTrackWithMovingTriggers)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownToRoad(benchmark::State& state) {
    Track track(0);
    float z = 0.0f;
    for (auto _ : state) {
        // A stride of 0.37 does not divide the 2-unit tiles evenly, so the rays strike them at
        // changing places.
        z = z > 270.0f ? 0.0f : z + 0.37f;
        auto hit =
            track.world.Raycast({0, 1, z}, {0, -1, 0}, std::numeric_limits<float>::infinity(),
                                Layers::Mask(Layers::Road));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastDownToRoad)->Unit(benchmark::kMicrosecond);

void BM_CharacterMoveOnRoad(benchmark::State& state) {
    Track track(0);
    CharacterMotion::Shape shape;
    shape.center = {0, 1, 0.2f};
    CharacterMotion car(track.world, {0, 0.05f, 1}, shape);
    car.SetDetectCollisions(false);
    for (auto _ : state) {
        // Each move goes 0.167 forward and 0.008 down, which presses the car onto the road. It
        // starts over near the track's end, or once it has dropped below the road, so later
        // iterations do not time a free fall.
        if (car.position().z > 270.0f || car.position().y < -1.0f) car.SetPosition({0, 0.05f, 1});
        car.Move(glm::vec3(0, -1, 20) / 120.0f);
    }
}
BENCHMARK(BM_CharacterMoveOnRoad)->Unit(benchmark::kMicrosecond);

// The same track as scene objects (piece > row > collider): each fixed step every collider
// follows its object, then contacts are found. 20 moving triggers drive along it.
void BM_StepTrackOfComponents(benchmark::State& state) {
    SceneManager::ClearRegistry();
    std::vector<GameObject*> movers;
    for (int piece = 0; piece < 7; ++piece) {
        GameObject* root = GameObject::Create("Piece");
        root->SetLocalPosition({0, 0, piece * 40.0f});
        // Again 286 per piece, but as 20 road boxes and 266 sphere triggers in rows of seven; the
        // last, i = 285, sits at x = 2, z = 40 within its piece.
        for (int i = 0; i < 286; ++i) {
            GameObject* o = GameObject::Create("Item", root);
            o->SetLocalPosition({-3.0f + (i % 7), 0.5f, (i / 7) * 1.0f});
            if (i < 20) {
                o->SetLayer(Layers::Road);
                o->AddComponent<BoxCollider>()->size = {6, 0.5f, 2};
            } else {
                o->AddComponent<SphereCollider>()->isTrigger = true;
            }
        }
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* o = GameObject::Create("Mover");
        o->SetLocalPosition({-2.0f + (i % 5), 0.6f, 2.0f + i * 12.0f});
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {1.2f, 1, 2.4f};
        box->isTrigger = true;
        movers.push_back(o);
    }
    PhysicsScene& physics = PhysicsScene::Of(*SceneManager::Active());
    // One untimed step first, so that the loop does not include the cost of meeting all the
    // colliders for the first time.
    physics.Step();
    for (auto _ : state) {
        for (GameObject* o : movers) {
            glm::vec3 p = o->localPosition();
            p.z = p.z > 270.0f ? 0.0f : p.z + 20.0f / 120.0f;
            o->SetLocalPosition(p);
        }
        physics.Step();
    }
    state.counters["colliders"] = physics.colliderCount();
    SceneManager::ClearRegistry();
}
BENCHMARK(BM_StepTrackOfComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
