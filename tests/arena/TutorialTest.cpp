/*
 * Drives the guided race with queued pointer events and checks that it freezes with the right hint
 * on a wrong or missing press and runs on once the finger does what is asked. The freeze is a
 * global time scale of 0, which tests both watch and have to put back. Further tests let the
 * autopilot finish the race, count heading switches on a small hand-built track, and check the
 * how-to-play pop, the tap-to-rotate component and the practice caption.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/EventCenter.h"
#include "core/I18N.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "race/ArenaRoad.h"
#include "race/ClickRotate.h"
#include "race/GameController.h"
#include "race/Player.h"
#include "race/PlayerTeach.h"
#include "race/TeachPanel.h"
#include "race/Teaching.h"
#include "race/TrackSpawner.h"
#include "race/content/CarModels.h"
#include "tests/arena/ArenaTestFixture.h"

namespace {

// Only queues the event; nothing reacts until the next Step. Press and release share one position,
// so the finger never drags.
void Pointer(engine::PlatformEvent::Type type) {
    engine::PlatformEvent e;
    e.type = type;
    e.position = {270.0f, 200.0f};
    engine::Input::Push(e);
}

// Starts each test with the guided race already being driven and its hint panel at hand.
class TutorialTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        // The UI system applies the queued pointer events each tick.
        engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
        LoadRunteach();
        StartDriving();
        // Both pointers are borrowed from the loaded scene and are fetched anew for each test.
        teach = Teach();
        ASSERT_NE(teach, nullptr);
        ASSERT_TRUE(teach->enabled());
        panel = teach->teachPanel.get();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // Tests here can end frozen, as the corner test does, and the global scale would carry
        // over into the next one.
        engine::Time::SetTimeScale(1.0f);
        ArenaTest::TearDown();
        engine::Engine::RemoveAllSystems();
    }
    // Steps until the race freezes; false if it runs on for `seconds`.
    bool RunUntilFrozen(float seconds) {
        // At 120 ticks a second, 5 seconds give at most 600 steps. The check follows the step, so
        // a race that is already frozen still gets one tick.
        for (int i = 0; i < static_cast<int>(seconds * 120); ++i) {
            Step(1);
            if (engine::Time::timeScale() == 0.0f) return true;
        }
        return false;
    }
    PlayerTeach* teach = nullptr;
    TeachPanel* panel = nullptr;
};

}  // namespace

TEST_F(TutorialTest, HoldingOnAStraightFreezesWithNotDownUntilReleased) {
    ASSERT_FALSE(teach->_direction);
    Pointer(engine::PlatformEvent::Type::PointerDown);
    Step(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(panel->notDown->activeSelf());
    // Taken after the tick that froze the race, so the 60 ticks that follow must leave the
    // position exactly equal.
    const glm::vec3 frozenAt = car()->position();
    Step(60);
    EXPECT_EQ(car()->position(), frozenAt) << "the race waits";
    Pointer(engine::PlatformEvent::Type::PointerUp);
    // Ticks go on at scale 0, which is how the release gets through and ends the freeze.
    Step(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->notDown->activeSelf());
    Step(10);
    EXPECT_GT(car()->position().z, frozenAt.z);
}

TEST_F(TutorialTest, AtACornerTheRaceWaitsWithDownUntilPressed) {
    // Nobody presses on the way, so the only freeze to expect is the one at the corner.
    ASSERT_TRUE(RunUntilFrozen(5.0f));
    EXPECT_TRUE(teach->_direction) << "frozen at the corner";
    EXPECT_TRUE(panel->down->activeSelf());
    EXPECT_FALSE(panel->notUP->activeSelf()) << "the press hint is already up";
    const glm::quat heading = car()->rotation();
    Step(60);
    EXPECT_EQ(car()->rotation(), heading);
    Pointer(engine::PlatformEvent::Type::PointerDown);
    Step(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->down->activeSelf());
    StepSeconds(0.5f);
    EXPECT_LT(Player::Heading(car()->rotation()), 359.0f) << "it turns while held";
    // Letting go in the middle of the turn freezes it again with "do not let go".
    Pointer(engine::PlatformEvent::Type::PointerUp);
    Step(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(panel->notUP->activeSelf());
}

TEST_F(ArenaTest, TheAutopilotCompletesTheGuidedRace) {
    Player::SetAutopilot(true);
    LoadRunteach();
    StartDriving();
    ASSERT_TRUE(RunToTheEnd(90.0f))
        << "stopped at " << car()->position().x << ", " << car()->position().z;
    // The results wait for a delay that the controller itself supplies; 0.05 s, six ticks, is
    // added as margin.
    StepSeconds(GameController::ResultsDelay(10) + 0.05f);
    EXPECT_TRUE(ctrl()->popList.gameOverSuc->activeSelf());
    EXPECT_FALSE(Teach()->enabled());
}

// Both cases use the same geometry and differ only in the pieces' name, so a different count can
// come only from the name.
TEST_F(ArenaTest, TheGuidedCarNeverSwitchesOnTheFinalLongPieceAndOnceOnSameNamedPieces) {
    struct Case {
        const char* pieceName;
        int switches;
    } cases[] = {{"lastLongTracks", 0}, {"V_Simple_04", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieceName);
        PlayerTeach* driver = nullptr;
        engine::SceneManager::Register("TeachLab", 92, [&](engine::Scene&) {
            // Two pieces of one name end to end: the second must not switch again.
            for (float z : {0.0f, 60.0f}) {
                engine::GameObject* piece = engine::Templates::Instantiate("Run/Track/V_Simple_04");
                piece->SetPosition({0, 0, z});
                piece->SetName(c.pieceName);
                piece->GetChild(0)->SetName("Road");
                engine::GameObject* out = engine::GameObject::Create("OutPos", piece);
                // The exit is put at the template's own output node, which places it at the end of
                // the piece.
                out->SetLocalPosition({0, 0, piece->Find("OutputNode")->localPosition().z});
            }
            engine::GameObject* car = engine::GameObject::Create("Player");
            CarModels::BuildCarAnima(car, false);
            driver = car->AddComponent<PlayerTeach>();
        });
        ASSERT_TRUE(engine::SceneManager::LoadScene("TeachLab"));
        Step(1);
        Player::SetAutopilot(true);  // the finger does what the turn needs
        // This scene has no controller to start the race, so the test sends the start event
        // itself.
        EventCenter::Broadcast(EventTypeGame::BeginPlaying);
        engine::GameObject* first = engine::GameObject::FindObject(c.pieceName);
        const float exitZ = first->Find("OutPos")->position().z;
        // From 14 units short of the first exit the car gets 240 ticks, two seconds, to make its
        // switches.
        driver->gameObject()->SetPosition({0, 0, exitZ - 14.0f});
        int switches = 0;
        bool was = driver->_direction;
        for (int i = 0; i < 240; ++i) {
            Step(1);
            // Counts changes, not states: false to true and staying there is 1, while turning back
            // again would make 2.
            if (driver->_direction != was) ++switches;
            was = driver->_direction;
        }
        EXPECT_EQ(switches, c.switches);
        // Autopilot and time scale are global, so both are reset before the next case. Unloading
        // clears this case's pieces and car away as well.
        Player::SetAutopilot(false);
        engine::Time::SetTimeScale(1.0f);
        engine::SceneManager::UnloadAll();
    }
}

// The pop the first Level race shows before its countdown.
TEST_F(ArenaTest, TheTeachingPopScrollsItsBackgroundsAndSwingsTheCar) {
    SetLevel(1);
    LoadRace(GameType::Level);
    engine::GameObject* pop = ctrl()->popList.teaching.get();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(pop->activeInHierarchy()) << "the race shows it";
    auto* teaching = pop->GetComponent<Teaching>();
    ASSERT_NE(teaching, nullptr);
    EXPECT_EQ(teaching->gameCtrl.get(), ctrl());
    engine::GameObject* bg = teaching->_bg1.get();
    engine::GameObject* carImage = teaching->_car.get();
    const float y0 = bg->localPosition().y;
    Step(10);
    // The background sinks half a unit a tick, so ten ticks take it down by 5.
    EXPECT_NEAR(bg->localPosition().y, y0 - 10 * 0.5f, 1e-3f);
    // The car starts at the right side: the first frame turns it round, then it swings left at
    // one unit per frame and flips at the left.
    EXPECT_NEAR(carImage->localPosition().x, 90.0f - 9.0f, 1e-3f);
    // From 81, another 171 ticks at one unit each bring the car to -90, the left end; the check
    // allows one unit short of it.
    Step(171);
    EXPECT_LE(carImage->localPosition().x, -90.0f + 1.0f);
    EXPECT_FLOAT_EQ(carImage->localScale().x, -1.3f);
    EXPECT_FALSE(pop->GetComponent<engine::Animator>()->GetBool("Down"));
    // The way back is 180 units, so 200 ticks take the car to the right end and past its turn
    // there, which mirrors it again and sets the flag.
    Step(200);
    EXPECT_FLOAT_EQ(carImage->localScale().x, 1.3f);
    EXPECT_TRUE(pop->GetComponent<engine::Animator>()->GetBool("Down"));
    // A background that reaches the bottom jumps back to the top.
    bg->SetLocalPosition({0, -1079.8f, 0});
    // One tick takes -1079.8 to -1080.3, past the lower limit, and the background must land on
    // exactly 1080 without keeping the overshoot.
    Step(1);
    EXPECT_FLOAT_EQ(bg->localPosition().y, 1080.0f);
    // The pop's own start button opens the countdown.
    EXPECT_FALSE(ctrl()->popList.readyCount->activeSelf());
    auto* start = pop->Find("BtnStart")->GetComponent<engine::Button>();
    // Calls the button's handlers directly, so this step needs no pointer event and no UI system.
    start->onClick.Invoke();
    EXPECT_FALSE(pop->activeSelf());
    EXPECT_TRUE(ctrl()->popList.readyCount->activeSelf());
}

TEST(ClickRotateTest, EachTapSwingsBetweenZeroAndMinusNinety) {
    engine::SceneManager::Register("RotateLab", 93, [](engine::Scene&) {
        engine::GameObject* target = engine::GameObject::Create("Target");
        engine::GameObject::Create("Tap")->AddComponent<ClickRotate>()->player = target;
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("RotateLab"));
    auto* click = engine::GameObject::FindObject("Tap")->GetComponent<ClickRotate>();
    engine::GameObject* target = engine::GameObject::FindObject("Target");
    EXPECT_EQ(click->_dir, 1);
    // The first tap lands on 0 and the second on -90, which reads as 270 because headings run from
    // 0 to 360.
    const float expected[] = {0.0f, 270.0f, 0.0f, 270.0f};
    for (float heading : expected) {
        click->Run90();
        EXPECT_NEAR(Player::Heading(target->rotation()), heading, 1e-3f);
    }
    // This test has no fixture to clean up after it, so it unloads the scene and clears the
    // registry itself.
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
}

// The guided drive is a practice, not a level of the game: its caption says so in the player's
// language, whatever level the player has reached.
TEST_F(TutorialTest, ThePracticeDriveIsCaptionedAsPractice) {
    engine::GameObject* caption = engine::GameObject::FindObject("TxtLevel");
    ASSERT_NE(caption, nullptr);
    // Comparing with the looked-up text keeps the test valid in any language. If the key is
    // missing, the expected text becomes "?", so a blank caption cannot pass.
    EXPECT_EQ(caption->GetComponent<engine::Text>()->text(),
              I18N::GetInst().GetValue("RUN_PRACTICE_CAPTION").value_or("?"));
}
