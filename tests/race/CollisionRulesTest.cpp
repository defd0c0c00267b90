/*
 * Checks what a running race does when the car touches something: pickups, gift boxes, people, the
 * finish line, walls. The fixture loads a Level race and finds the car's two contact handlers; a
 * test then builds an object with a name and a tag and passes it straight to HandleContact, so no
 * physics has to bring the two together. The results are read from the controller's counts, game
 * state and screens. Time moves on only where a test steps it, so most checks see the state right
 * after the contact.
 */
#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/world/ParticleSystem3D.h"
#include "race/BurstHide.h"
#include "race/GameController.h"
#include "race/Player.h"
#include "race/PlayerCollision.h"
#include "race/PlayerCollisionWall.h"
#include "race/PopName.h"
#include "race/SpinningPickup.h"
#include "tests/race/RaceTestFixture.h"

class CollisionRulesTest : public RaceTest {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use both handlers
    // without a null check.
    void SetUp() override {
        RaceTest::SetUp();
        SetLevel(3);
        LoadRace(GameType::Level);
        StartDriving();
        pickup = car()->GetComponentInChildren<PlayerCollision>(true);
        wall = car()->GetComponentInChildren<PlayerCollisionWall>(true);
        ASSERT_NE(pickup, nullptr);
        ASSERT_NE(wall, nullptr);
    }
    // Name and tag are set separately because the rules read both: a "SpeedUp" tagged ObsGold
    // counts as a coin and also boosts.
    engine::GameObject* Make(const std::string& name, const std::string& tag) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetTag(tag);
        return o;
    }

public:
    // Public because the tests are classes derived from this one, and C++ does not let them take
    // the address of a protected member as &CollisionRulesTest::OnFirst.
    void OnFirst() { ++firsts; }

protected:
    PlayerCollision* pickup = nullptr;
    PlayerCollisionWall* wall = nullptr;
    // Each test gets a fresh fixture, so this starts at 0.
    int firsts = 0;
};

// The type is the last digit less one, with 0 wrapping round to 9: People3 gives 2, and People10
// ends in 0 and gives 9. Only the end counts, so P1x7 gives 6, and a name without a digit falls
// back to 0.
TEST(PeopleTypeTest, TheLastDigitOfTheNameGivesTheType) {
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"People3", 2}, {"People10", 9}, {"People0", 9},
                 {"Person", 0},  {"P1x7", 6},     {"People1", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerCollision::GetPeopleTypeByName(c.name), c.type) << c.name;
}

TEST_F(CollisionRulesTest, ACoinCountsOnceAndBursts) {
    // This holder has no boom children, so the count and the switch-off are checked without a
    // burst to show.
    engine::GameObject* holder = engine::GameObject::Create("Coin");
    engine::GameObject* coin = engine::GameObject::Create("ObsGold", holder);
    coin->SetTag("ObsGold");
    pickup->HandleContact(coin);
    EXPECT_EQ(ctrl()->GetCoinNum(), 1);
    EXPECT_FALSE(coin->activeSelf());
}

// A coin and a diamond burst the same way, and their bursts end the same way, but a diamond's
// burst takes its holder along while a coin's leaves it.
TEST_F(CollisionRulesTest, PickupsBurstAndTheirBurstsSwitchOff) {
    struct Built {
        engine::GameObject *holder, *pickup, *boom, *boomTimer;
    };
    // The two kind arguments are passed only for their types, which decltype takes to pick the
    // components. Both burst objects start switched off, so finding them on later proves that the
    // contact did it.
    auto build = [](const char* tag, auto pickupKind, auto hideKind) {
        using Pickup = decltype(pickupKind);
        using Hide = decltype(hideKind);
        Built b{};
        b.holder = engine::GameObject::Create(std::string(tag) + "Holder");
        b.boom = engine::GameObject::Create("boom", b.holder);
        b.boomTimer = engine::GameObject::Create("boomTimer", b.holder);
        b.boom->SetActive(false);
        b.boomTimer->SetActive(false);
        b.pickup = engine::GameObject::Create(tag, b.holder);
        b.pickup->SetTag(tag);
        b.pickup->AddComponent<Pickup>();
        b.boom->AddComponent<Hide>();
        return b;
    };
    const struct {
        const char* tag;
        Built built;
        bool holderStays;
        int coins, diamonds;
    } cases[] = {
        {"ObsGold", build("ObsGold", ObsGold{}, GoldHide{}), true, 1, 0},
        {"ObsDiamond", build("ObsDiamond", ObsDiamond{}, DiamondHide{}), false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // The counts carry over from case to case, so differences are compared: the diamond case
        // starts with the coin of the first one already counted.
        const int coins = ctrl()->GetCoinNum();
        const int diamonds = ctrl()->GetDiamond();
        Step(1);
        const float before = Player::Heading(c.built.pickup->rotation());
        Step(10);
        // A heading that wraps, say from 358 to 4, gives a difference of 354 and still passes.
        EXPECT_GT(std::abs(Player::Heading(c.built.pickup->rotation()) - before), 5.0f);  // spins
        pickup->HandleContact(c.built.pickup);
        EXPECT_EQ(ctrl()->GetCoinNum() - coins, c.coins);
        EXPECT_EQ(ctrl()->GetDiamond() - diamonds, c.diamonds);
        EXPECT_FALSE(c.built.pickup->activeSelf());
        EXPECT_TRUE(c.built.boom->activeSelf());
        EXPECT_TRUE(c.built.boomTimer->activeSelf());
        // The extra tenth of a second keeps the check clear of the very tick on which the burst
        // ends.
        StepSeconds(BurstHide::BURST_SECONDS + 0.1f);
        EXPECT_FALSE(c.built.boom->activeSelf());
        EXPECT_FALSE(c.built.boomTimer->activeSelf());
        EXPECT_EQ(c.built.holder->activeSelf(), c.holderStays);
    }
}

TEST_F(CollisionRulesTest, AGiftBoxGivesOneCoinOrOneDiamondAndOpens) {
    for (int i = 0; i < 6; ++i) {
        // The tag is neutral, so the box has to be recognised without it.
        engine::GameObject* gift = Make("SpeedDown", "Untagged");
        engine::GameObject* closed = engine::GameObject::Create("Closed", gift);
        engine::GameObject* open = engine::GameObject::Create("Open", gift);
        open->SetActive(false);
        // Either reward is right, so only the sum is compared; it must rise by exactly one for
        // each box.
        const int before = ctrl()->GetCoinNum() + ctrl()->GetDiamond();
        pickup->HandleContact(gift);
        EXPECT_EQ(ctrl()->GetCoinNum() + ctrl()->GetDiamond(), before + 1);
        EXPECT_FALSE(closed->activeSelf());
        EXPECT_TRUE(open->activeSelf());
    }
}

TEST_F(CollisionRulesTest, ACoinNamedSpeedUpCountsAndBoosts) {
    // No time is stepped after the contact, so the boost is read before it can run out.
    const float base = ctrl()->playerScript->_runSpeed;
    pickup->HandleContact(Make("SpeedUp", "ObsGold"));
    EXPECT_EQ(ctrl()->GetCoinNum(), 1);
    EXPECT_FLOAT_EQ(ctrl()->playerScript->_runSpeed, base + 5.0f);
}

TEST_F(CollisionRulesTest, ARescueCountsThePersonByType) {
    // The number is in the parent's name while the tag is on the child that is touched, so the
    // type has to come from the parent: People3 is counted at index 2.
    engine::GameObject* person = Make("People3", "Untagged");
    engine::GameObject* trigger = engine::GameObject::Create("Rescue", person);
    trigger->SetTag("ObsHuman");
    pickup->HandleContact(trigger);
    EXPECT_EQ(ctrl()->GetRescuedPeopleNum(), 1);
    EXPECT_EQ(ctrl()->_savePeopleType[2], 1);
    EXPECT_FALSE(trigger->activeSelf());
    // Sparkles burst where the person stood.
    ASSERT_TRUE(ctrl()->rescueBurst);
    EXPECT_EQ(ctrl()->rescueBurst->particleCount(), GameController::RESCUE_SPARKLES);
}

TEST_F(CollisionRulesTest, ALevelFinishIsAlwaysAWin) {
    EventCenter::AddListener(EventTypeGame::First,
                             EventCallback(this, &CollisionRulesTest::OnFirst));
    // Third place would lose an Arena race; here it must make no difference.
    ctrl()->_tempRanking = 3;
    pickup->HandleContact(Make("FinishLine", "ForestEnd"));
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(ctrl()->GetGameState(), GameState::Suc);
    // The win screen opens only after a delay, unlike the failure screens, which the other tests
    // check without a step.
    StepSeconds(GameController::ResultsDelay(0) + 0.05f);
    EXPECT_TRUE(ctrl()->popList.gameOverSuc->activeSelf());
    // The callback points at this fixture, so it must go before the test ends. The checks above
    // are EXPECTs, which do not return early and so cannot skip this.
    EventCenter::RemoveListener(EventTypeGame::First,
                                EventCallback(this, &CollisionRulesTest::OnFirst));
}

TEST_F(CollisionRulesTest, AnArenaFinishBehindARivalIsLost) {
    EventCenter::AddListener(EventTypeGame::First,
                             EventCallback(this, &CollisionRulesTest::OnFirst));
    // The mode is changed on the loaded Level race, so the finish is judged by the Arena rule in
    // the same scene.
    ctrl()->gameType = GameType::Arena;
    ctrl()->_tempRanking = 2;
    pickup->HandleContact(Make("FinishLine", "ForestEnd"));
    EXPECT_EQ(firsts, 0);
    EXPECT_EQ(ctrl()->_ranking, 2);
    EXPECT_TRUE(ctrl()->popList.gameOverFail->activeSelf());
    EXPECT_FALSE(ctrl()->popList.gameOverSuc->activeSelf());
    EventCenter::RemoveListener(EventTypeGame::First,
                                EventCallback(this, &CollisionRulesTest::OnFirst));
}

// The failure screen says how the race was lost: its title and line differ for a crash into an
// obstacle, a fall off the road and an Arena finish behind rivals (with the place).
TEST_F(CollisionRulesTest, TheFailureScreenTellsTheEnding) {
    struct Case {
        const char* name;
        GameType mode;
        float carY;   // below the road: the car fell off first
        bool finish;  // the finish line, two rivals already through
        const char* title;
        const char* line;
    } cases[] = {
        {"wall", GameType::Level, 0.02f, false, "Crashed!", "You hit an obstacle."},
        {"fell off", GameType::Level, -6.0f, false, "Off the road!",
         "You missed the corner and fell off the road."},
        {"arena crash", GameType::Arena, 0.02f, false, "Crashed!", "You hit an obstacle."},
        {"arena third", GameType::Arena, 0.02f, true, "Race over", "You finished in place 3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(3);
        LoadRace(GameType::Level);
        StartDriving();
        // Set after StartDriving, so the Arena cases also load and start as a Level race.
        ctrl()->gameType = c.mode;
        glm::vec3 at = car()->position();
        // Both kinds of crash touch the same ObsWall object, so only the height can tell them
        // apart: 0.02 reads as a hit, -6 as a fall. No step follows, so the car is still at this
        // height at the contact.
        at.y = c.carY;
        car()->SetPosition(at);
        if (c.finish) {
            ctrl()->_tempRanking = 3;
            // The handlers are looked up again because the fixture's pointers belong to the car
            // that SetUp loaded, not to this case's.
            car()->GetComponentInChildren<PlayerCollision>(true)->HandleContact(
                Make("FinishLine", "ForestEnd"));
        } else {
            car()->GetComponentInChildren<PlayerCollisionWall>(true)->HandleContact(
                Make("Wall", "ObsWall"));
        }
        engine::GameObject* fail = ctrl()->popList.gameOverFail.get();
        ASSERT_TRUE(fail->activeSelf());
        EXPECT_EQ(fail->Find("Panel/Header/Title")->GetComponent<engine::Text>()->text(), c.title);
        EXPECT_EQ(fail->Find("Panel/TxtCrash")->GetComponent<engine::Text>()->text(), c.line);
        // The time scale is global and outlives the scene, so it is put back before the next case
        // loads.
        engine::Time::SetTimeScale(1.0f);
        engine::SceneManager::UnloadAll();
    }
}

// The Level race's failure screen says how far the car got, as the HUD's bar showed it.
TEST_F(CollisionRulesTest, TheFailureScreenShowsHowFarTheCarGot) {
    SetLevel(3);
    LoadRace(GameType::Level);
    StartDriving();
    Player::SetAutopilot(true);
    StepSeconds(4.0f);
    Player::SetAutopilot(false);
    // Read just before the crash with no step between, so the screen must show exactly the same
    // figure.
    const std::string percent =
        engine::GameObject::FindObject("TxtPercent")->GetComponent<engine::Text>()->text();
    // At 0% a screen that never filled in the progress could pass unnoticed.
    ASSERT_NE(percent, "0%");
    car()->GetComponentInChildren<PlayerCollisionWall>(true)->HandleContact(
        Make("Wall", "ObsWall"));
    engine::GameObject* fail = ctrl()->popList.gameOverFail.get();
    ASSERT_TRUE(fail->activeSelf());
    engine::GameObject* line = fail->Find("Panel/TxtProgress");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<engine::Text>()->text(), "You got " + percent + " of the way.");
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(CollisionRulesTest, WallsAndRoadBlocksCrashOtherObjectsDoNot) {
    struct Case {
        const char* tag;
        bool crash;
    } cases[] = {
        {"ObsGold", false}, {"Untagged", false}, {"ObsRoadBlock", true}, {"ObsWall", true}};
    for (const Case& c : cases) {
        // The script is switched off and on and the state set back to Playing, so that a crash in
        // one case cannot pass for a crash in the next: ObsWall runs right after ObsRoadBlock has
        // ended the race.
        ctrl()->_DisablePlayerScript();
        ctrl()->EnablePlayerScript();
        ctrl()->SetGameState(GameState::Playing);
        wall->HandleContact(Make("Thing", c.tag));
        EXPECT_EQ(ctrl()->GetGameState() != GameState::Playing, c.crash) << c.tag;
    }
}
