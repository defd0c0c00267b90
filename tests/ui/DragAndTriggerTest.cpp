#include <string>
#include <vector>

#include "UITestFixture.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

// Follows the pointer on its own plane while dragged, as a parking slot's car does, and records
// the positions it took.
class DragFollower : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    SKID_COMPONENT(DragFollower)
public:
    void OnBeginDrag(PointerEventData&) override {
        start = gameObject()->localPosition();
        events.push_back("begin");
    }
    void OnDrag(PointerEventData& e) override {
        glm::vec3 world;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(
                RectTransform::Of(gameObject()), e.position, world))
            gameObject()->SetPosition(world);
        events.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override {
        events.push_back("end");
        if (returnOnEnd) gameObject()->SetLocalPosition(start);
    }
    glm::vec3 start{0.0f};
    bool returnOnEnd = false;
    std::vector<std::string> events;
};

// Records trigger callbacks as "Enter:Other", "Stay:Other", "Exit:Other".
class TriggerLog : public Component {
    SKID_COMPONENT(TriggerLog)
public:
    void OnTriggerEnter2D(Collider2D* other) override {
        log.push_back("Enter:" + other->gameObject()->name());
    }
    void OnTriggerStay2D(Collider2D* other) override {
        log.push_back("Stay:" + other->gameObject()->name());
    }
    void OnTriggerExit2D(Collider2D* other) override {
        log.push_back("Exit:" + other->gameObject()->name());
    }
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(UITest, DraggedObjectFollowsThePointerOnItsPlaneAtEveryWindowSize) {
    // Window sizes: the reference, half, and two letterboxed shapes.
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(1000, 960),
                            glm::ivec2(600, 1400)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Screen::SetSize(size.x, size.y);
        // The lot is scaled and moved, so the plane projection has work to do.
        GameObject* lot = Box("Lot", canvasObject, {100, -200}, {800, 800});
        lot->SetLocalScale({1.5f, 1.5f, 1.0f});
        GameObject* car = Box("Car", lot, {0, 0}, {160, 100});
        car->AddComponent<Image>();
        auto* follower = car->AddComponent<DragFollower>();
        follower->returnOnEnd = true;

        const glm::vec2 pressAt(110, -190);  // inside the car (world rect 100 +- 120, -200 +- 75)
        PressAt(pressAt);
        for (glm::vec2 p : {glm::vec2(150, -150), glm::vec2(300, 200), glm::vec2(-400, 700)}) {
            MoveTo(p);
            // The car's pivot sits under the pointer, in canvas units.
            EXPECT_NEAR(car->position().x, p.x, 0.01f);
            EXPECT_NEAR(car->position().y, p.y, 0.01f);
            const glm::vec2 anchored = RectTransform::Of(car)->anchoredPosition();
            EXPECT_NEAR(anchored.x, (p.x - 100.0f) / 1.5f, 0.01f);
            EXPECT_NEAR(anchored.y, (p.y + 200.0f) / 1.5f, 0.01f);
        }
        ReleaseAt({-400, 700});
        EXPECT_EQ(follower->events.front(), "begin");
        EXPECT_EQ(follower->events.back(), "end");
        EXPECT_EQ(std::count(follower->events.begin(), follower->events.end(), "drag"), 3);
        EXPECT_EQ(car->localPosition(), glm::vec3(0.0f));  // put back at the drag's end
        GameObject::Destroy(lot);
        Engine::Tick();
    }
}

TEST_F(UITest, TriggerStayAndExitBetweenADraggedCarAndTwoSlots) {
    // Two slots side by side, a delete zone; the car starts in slot A's place but on its own
    // object, as the dragged slot's car does. Slot areas are smaller than their spacing, so
    // nothing touches at rest.
    GameObject* slotA = Box("SlotA", canvasObject, {-200, 0}, {150, 150});
    GameObject* slotB = Box("SlotB", canvasObject, {200, 0}, {150, 150});
    GameObject* car = Box("Car", canvasObject, {-200, 400}, {150, 150});
    for (GameObject* o : {slotA, slotB, car}) o->AddComponent<BoxCollider2D>();
    car->AddComponent<Image>();
    car->AddComponent<DragFollower>();
    auto* logA = slotA->AddComponent<TriggerLog>();
    auto* logB = slotB->AddComponent<TriggerLog>();
    auto* logCar = car->AddComponent<TriggerLog>();

    Engine::Step(3);
    EXPECT_TRUE(logA->log.empty() && logB->log.empty() && logCar->log.empty());

    PressAt({-200, 400});
    MoveTo({-200, 300});
    MoveTo({-190, 60});  // over slot A
    EXPECT_EQ(logA->Take(), (Log{"Enter:Car", "Stay:Car"}));
    EXPECT_EQ(logCar->Take(), (Log{"Enter:SlotA", "Stay:SlotA"}));
    Engine::Tick();
    EXPECT_EQ(logA->Take(), (Log{"Stay:Car"}));
    EXPECT_EQ(logCar->Take(), (Log{"Stay:SlotA"}));

    MoveTo({190, 20});  // straight onto slot B: A's exit comes before B's enter and stay
    EXPECT_EQ(logA->Take(), (Log{"Exit:Car"}));
    EXPECT_EQ(logB->Take(), (Log{"Enter:Car", "Stay:Car"}));
    EXPECT_EQ(logCar->Take(), (Log{"Exit:SlotA", "Enter:SlotB", "Stay:SlotB"}));

    MoveTo({0, 300});  // away from both
    EXPECT_EQ(logB->Take(), (Log{"Exit:Car"}));
    EXPECT_EQ(logCar->Take(), (Log{"Exit:SlotB"}));
    EXPECT_TRUE(logA->Take().empty());

    // Back over B, then B's area is switched off: the pair ends at once.
    MoveTo({200, 0});
    logB->Take();
    logCar->Take();
    slotB->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(logCar->Take(), (Log{"Exit:SlotB"}));
    Engine::Tick();
    EXPECT_TRUE(logCar->Take().empty());
    ReleaseAt({200, 0});
}

TEST_F(UITest, TriggersFreezeWithTimeAndSetSizesOverrideTheRectangle) {
    GameObject* a = Box("A", canvasObject, {0, 0}, {100, 100});
    GameObject* b = Box("B", canvasObject, {150, 0}, {100, 100});
    a->AddComponent<BoxCollider2D>();
    auto* bc = b->AddComponent<BoxCollider2D>();
    auto* log = a->AddComponent<TriggerLog>();
    Engine::Tick();
    EXPECT_TRUE(log->Take().empty());
    bc->SetSize({220, 100});  // now reaches x = 40, inside A
    Time::SetTimeScale(0.0f);
    Engine::Tick();
    EXPECT_TRUE(log->Take().empty());
    Time::SetTimeScale(1.0f);
    Engine::Tick();
    EXPECT_EQ(log->Take(), (Log{"Enter:B", "Stay:B"}));
    bc->offset = {200, 0};
    Engine::Tick();
    EXPECT_EQ(log->Take(), (Log{"Exit:B"}));
}

}  // namespace
