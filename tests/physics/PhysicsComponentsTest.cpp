/*
 * Runs the collider and character controller components through whole engine ticks and checks the
 * trigger callbacks, raycasts and collider counts that result. Probes on the objects write their
 * callbacks to one shared log, which the tests query through Count. A typical test places objects,
 * ticks once while they are apart, moves or changes something, ticks again and reads the log.
 * Scene registry, clock and log are reset before each test, so neither objects nor entries carry
 * over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Shared by all probes, so entries stand in the order the callbacks arrive across objects.
std::vector<std::string> g_log;

// Logs "<object>.<Enter|Stay|Exit>:<other object>" and may act on the first Enter.
class TriggerProbe : public Component {
    SKID_COMPONENT(TriggerProbe)
public:
    enum class Action { None, DestroyOther, DestroySelf, DeactivateOther, DisableOtherCollider };
    Action onEnter = Action::None;

    void OnTriggerEnter(Collider* other) override {
        // Logged before the action runs, so the Enter is on record even when the action then
        // removes one of the two objects.
        Note("Enter", other);
        switch (onEnter) {
            case Action::None:
                break;
            case Action::DestroyOther:
                // Runs while trigger events are still being handed out, which is the situation the
                // removal tests are about.
                GameObject::Destroy(other->gameObject());
                break;
            case Action::DestroySelf:
                GameObject::Destroy(gameObject());
                break;
            case Action::DeactivateOther:
                other->gameObject()->SetActive(false);
                break;
            case Action::DisableOtherCollider:
                // Takes away the collider alone; its object and the probe on it stay active.
                other->SetEnabled(false);
                break;
        }
    }
    void OnTriggerStay(Collider* other) override { Note("Stay", other); }
    void OnTriggerExit(Collider* other) override { Note("Exit", other); }

private:
    void Note(const char* what, Collider* other) {
        g_log.push_back(gameObject()->name() + "." + what + ":" + other->gameObject()->name());
    }
};

// Counts exact matches of the whole entry. Two probes on one object write the same text and are
// counted together.
int Count(const std::string& entry) {
    int n = 0;
    for (auto& e : g_log) n += e == entry;
    return n;
}

class PhysicsComponentsTest : public testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        Time::Reset();
        g_log.clear();
    }
    void TearDown() override { SceneManager::ClearRegistry(); }

    // Here size is the full edge length, unlike the half extents of ShapeDesc::Box: a road of
    // height 1 centred at y = -0.5 has its top at 0. The probe is added to solids and triggers
    // alike, so both sides of a contact are logged.
    GameObject* Box(const std::string& name, const glm::vec3& at, const glm::vec3& size,
                    bool trigger, int layer = Layers::Default) {
        GameObject* o = GameObject::Create(name);
        o->SetLocalPosition(at);
        o->SetLayer(layer);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<TriggerProbe>();
        return o;
    }
};

TEST_F(PhysicsComponentsTest, MovingObjectGetsEnterStayExitOnBothSides) {
    GameObject* coin = Box("Coin", {0, 0, 5}, {1, 1, 1}, true);
    GameObject* car = Box("Car", {0, 0, 0}, {1, 1, 2}, false);
    for (int i = 0; i < 120; ++i) {
        car->Translate({0, 0, 0.1f});  // 12 units in all, straight through the coin
        Engine::Tick();
    }
    EXPECT_EQ(Count("Car.Enter:Coin"), 1);
    EXPECT_EQ(Count("Coin.Enter:Car"), 1);
    EXPECT_EQ(Count("Car.Exit:Coin"), 1);
    EXPECT_EQ(Count("Coin.Exit:Car"), 1);
    // The boxes overlap while their centres are less than 1.5 apart, z from 3.5 to 6.5, which is
    // about 30 ticks at 0.1 each; 10 is a loose lower bound.
    EXPECT_GT(Count("Car.Stay:Coin"), 10);
    EXPECT_EQ(Count("Car.Stay:Coin"), Count("Coin.Stay:Car"));
    (void)coin;
}

TEST_F(PhysicsComponentsTest, ChildColliderFollowsItsParent) {
    Box("Gate", {0, 0, 10}, {4, 4, 1}, true);
    GameObject* car = GameObject::Create("Car");
    GameObject* model = Box("Model", {0, 0, 0}, {1, 1, 1}, false);
    model->SetParent(car);
    model->SetLocalPosition({0, 0, 2});  // ahead of the car
    // Places the model at z = 2, well clear of the gate, before the move that counts.
    Engine::Tick();
    // Only the parent moves. The model ends at z = 7.5 + 2 = 9.5 and spans 9 to 10, reaching into
    // the gate, which starts at 9.5.
    car->SetLocalPosition({0, 0, 7.5f});
    Engine::Tick();
    EXPECT_EQ(Count("Model.Enter:Gate"), 1);
}

struct RemovalCase {
    const char* name;
    TriggerProbe::Action action;
};

class TriggerRemovalTest : public PhysicsComponentsTest,
                           public testing::WithParamInterface<RemovalCase> {};

// The car overlaps three coins at once; each coin it enters first is taken away from inside the
// callback. Whatever is left must keep working and nothing taken may be reported again.
TEST_P(TriggerRemovalTest, TakingAnObjectInsideTheCallbackIsSafe) {
    // Begins clear of the coins, so the first tick reports nothing and the jump to the origin
    // creates all three contacts in one step.
    GameObject* car = Box("Car", {0, 0, -3}, {1, 1, 1}, false);
    car->GetComponent<TriggerProbe>()->onEnter = GetParam().action;
    car->AddComponent<TriggerProbe>();  // a second listener must not hear of a taken coin
    std::vector<GameObject*> coins;
    for (int i = 0; i < 3; ++i)
        coins.push_back(Box("Coin" + std::to_string(i), {0.1f * i, 0, 0}, {1, 1, 1}, true));
    Engine::Tick();
    car->SetLocalPosition({0, 0, 0});
    Engine::Tick();

    // Both probes on the car would log the same text, so 3 rather than 6 shows that the second one
    // was not told of a coin the first had just taken.
    const int carEnters =
        Count("Car.Enter:Coin0") + Count("Car.Enter:Coin1") + Count("Car.Enter:Coin2");
    EXPECT_EQ(carEnters, 3) << "each coin reaches the car once; each is taken at its Enter";
    for (int i = 0; i < 3; ++i) {
        const std::string coin = "Coin" + std::to_string(i);
        // A coin taken before its own side was told gets no callback; never one after.
        EXPECT_LE(Count(coin + ".Enter:Car"), 1);
    }
    // From a clean log, the car shifts by 0.1 and would still overlap the coins if they were
    // there, so a leftover contact would show up as a new entry.
    g_log.clear();
    car->SetLocalPosition({0, 0.1f, 0});
    Engine::Step(3);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(g_log.empty()) << g_log.front();
    EXPECT_EQ(Physics::World().colliderCount(), 1) << "only the car is left in the world";
}

// DestroySelf is left out because it ends the car instead of the coin; it has a test of its own.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerRemovalTest,
    testing::Values(RemovalCase{"Destroy", TriggerProbe::Action::DestroyOther},
                    RemovalCase{"Deactivate", TriggerProbe::Action::DeactivateOther},
                    RemovalCase{"DisableCollider", TriggerProbe::Action::DisableOtherCollider}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsComponentsTest, DestroyingItselfInsideTheCallbackIsSafe) {
    GameObject* car = Box("Car", {0, 0, -3}, {1, 1, 1}, false);
    car->GetComponent<TriggerProbe>()->onEnter = TriggerProbe::Action::DestroySelf;
    // Both coins share one place, so two contacts are pending in the same step when the car
    // destroys itself.
    Box("Coin0", {0, 0, 0}, {1, 1, 1}, true);
    Box("Coin1", {0, 0, 0}, {1, 1, 1}, true);
    Engine::Tick();
    car->SetLocalPosition({0, 0, 0});
    Engine::Tick();
    // Only one Enter is delivered, and the sum accepts either coin because the order is not fixed
    // here.
    EXPECT_EQ(Count("Car.Enter:Coin0") + Count("Car.Enter:Coin1"), 1);
    // The car is gone before the coins' side is told, so neither coin hears of it.
    EXPECT_EQ(Count("Coin0.Enter:Car") + Count("Coin1.Enter:Car"), 0);
    EXPECT_EQ(GameObject::FindObject("Car"), nullptr);
    EXPECT_EQ(PhysicsScene::Of(*SceneManager::Active()).world().colliderCount(), 2);
}

TEST_F(PhysicsComponentsTest, DeactivationAndDestructionLeaveTheWorldAtOnce) {
    GameObject* road = Box("Road", {0, -0.5f, 0}, {4, 1, 4}, false, Layers::Road);
    GameObject* piece = GameObject::Create("Piece");
    road->SetParent(piece);
    PhysicsWorld& world = Physics::World();
    // The mask 512 selects the Road layer, and the ray goes straight down onto the road's top at y
    // = 0.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 512));

    piece->SetActive(false);  // the parent: the road is inactive in the hierarchy
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 512));
    // No tick has run: deactivating the parent removes the child's collider immediately, and
    // activating it brings the collider back just as directly.
    EXPECT_EQ(world.colliderCount(), 0);
    piece->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 512));

    road->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 512));
    // Switched on again so that the miss after Destroy is due to the destruction and not to the
    // disabled collider.
    road->GetComponent<BoxCollider>()->SetEnabled(true);

    GameObject::Destroy(piece);  // removal waits for the end of the tick, the ray does not
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 512));
    Engine::Tick();
    EXPECT_EQ(world.colliderCount(), 0);
}

TEST_F(PhysicsComponentsTest, RaycastReportsTheRoadObjectAndFollowsLayerChanges) {
    GameObject* road = Box("Road", {0, -0.5f, 0}, {4, 1, 4}, false);
    Box("Sign", {0, 2, 0}, {1, 1, 1}, true);
    RaycastHit hit;
    // The road is still on the Default layer, which this mask does not include, so the ray finds
    // nothing.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, Physics::Infinity, 512));
    road->SetLayer(Layers::Road);  // as the track builder does after placing a piece
    Engine::Tick();
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, Physics::Infinity, 512));
    EXPECT_EQ(hit.gameObject(), road);
    // Starting at y = 5, the ray passes the sign, whose layer is masked out, and meets the road's
    // top at 0.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    // Without a mask the sign is hit first, its top being at y = 2.5. This also shows that
    // triggers count in a raycast by default.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Sign");
}

TEST_F(PhysicsComponentsTest, FieldChangesApplyAtTheNextStep) {
    // Both boxes are solid at first, so even a contact would not produce trigger callbacks.
    GameObject* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, false);
    GameObject* car = Box("Car", {3, 0, 0}, {1, 1, 1}, false);
    Engine::Tick();
    car->Translate({0.01f, 0, 0});
    Engine::Tick();
    EXPECT_TRUE(g_log.empty());
    // Plain field writes with no call to announce them; the step has to notice the change and
    // update the collider in the world.
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->GetComponent<BoxCollider>()->size = {7, 1, 1};  // now reaches x = 3.5
    Engine::Tick();
    EXPECT_EQ(Count("Car.Enter:Zone"), 1);
    // Shifts the zone to x from -8.5 to -1.5, away from the car near x = 3, so the contact ends
    // although neither object moved.
    zone->GetComponent<BoxCollider>()->center = {-5, 0, 0};
    Engine::Tick();
    EXPECT_EQ(Count("Car.Exit:Zone"), 1);
}

TEST_F(PhysicsComponentsTest, ShapesOfEveryKindMeetTriggers) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    // Built by hand, as the Box helper can only make box colliders. Ball and pill start 5 units
    // away, clear of the zone.
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLocalPosition({0, 5, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<TriggerProbe>();
    GameObject* pill = GameObject::Create("Pill");
    pill->SetLocalPosition({0, -5, 0});
    pill->AddComponent<CapsuleCollider>();
    pill->AddComponent<TriggerProbe>();
    Engine::Tick();
    // Radius 0.5 puts the ball's lowest point at y = 0.9, just inside the zone's top at 1.
    ball->SetLocalPosition({0, 1.4f, 0});
    pill->SetLocalPosition({0, -1.9f, 0});  // capsule of height 2 reaches y = -0.9
    Engine::Tick();
    EXPECT_EQ(Count("Ball.Enter:Zone"), 1);
    EXPECT_EQ(Count("Pill.Enter:Zone"), 1);
}

// Drives like the race's car: forward with gravity added by the caller, every tick.
class Driver : public Component {
    SKID_COMPONENT(Driver)
public:
    float speed = 10.0f;
    float fall = 0.0f;
    // Needs a CharacterController on the same object. The grounded state it reads was left by the
    // previous Move, so it must be read before moving again.
    void Update() override {
        auto* controller = GetComponent<CharacterController>();
        const float dt = Time::deltaTime();
        fall = controller->isGrounded() ? 0.0f : fall + 9.81f * dt;
        // The constant 1 unit per second downward keeps a grounded car in contact with the road.
        controller->Move(glm::vec3(0, -fall - 1.0f, speed) * dt);
    }
};

TEST_F(PhysicsComponentsTest, CharacterControllerDrivesOnTheRoadAndFallsOffItsEnd) {
    Box("Road", {0, -0.5f, 10}, {4, 1, 20}, false, Layers::Road);  // ends at z = 20
    // Hangs in the car's path at capsule height, so a missing Enter means that detection is off
    // and not that the car passed beside it.
    Box("Coin", {0, 1, 8}, {1, 1, 1}, true);
    GameObject* car = GameObject::Create("Car");
    car->SetLocalPosition({0, 0.2f, 1});
    auto* controller = car->AddComponent<CharacterController>();
    controller->center = {0, 1, 0.2f};
    controller->detectCollisions = false;
    car->AddComponent<TriggerProbe>();
    car->AddComponent<Driver>();

    Engine::Step(120);  // 10 units: still on the road, past the coin
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(car->position().y, 0.0f, 0.05f);
    // One second at speed 10 from z = 1 gives 11, so the 120 ticks amount to one second.
    EXPECT_NEAR(car->position().z, 11.0f, 0.2f);
    EXPECT_EQ(Count("Car.Enter:Coin"), 0) << "its collisions are off";

    // Another 1.5 s is worth 15 units. The road ends about 0.9 s in, leaving about 0.6 s to fall:
    // some 1.8 units from gravity and 0.6 from the push.
    Engine::Step(180);
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_LT(car->position().y, -2.0f);

    // Teleported back with collisions on, it stands on the road again and meets the coin.
    car->SetPosition({0, 0.0f, 5});
    // The Driver still holds its fall speed from before the teleport; it drops to 0 once the
    // controller reports ground again.
    controller->detectCollisions = true;
    // Half a second carries the car from z = 5 to about 10, through the coin at 7.5 to 8.5.
    Engine::Step(60);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_EQ(Count("Car.Enter:Coin"), 1);
}

}  // namespace
