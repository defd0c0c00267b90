#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "race/GameController.h"
#include "race/Player.h"
#include "tests/race/RaceTestFixture.h"

class PlayerCarTest : public RaceTest {
protected:
    // The base set-up goes first, because the level must be stored in the fresh data folder it
    // prepares.
    void SetUp() override {
        RaceTest::SetUp();
        SetLevel(2);  // speed 19, no how-to-play screen
    }
};

TEST_F(PlayerCarTest, WithoutATapTheCarRunsStraightAlongZAtItsSpeed) {
    LoadRace(GameType::Level);
    StartDriving();
    ASSERT_TRUE(player()->enabled());
    EXPECT_FLOAT_EQ(player()->_runSpeed, 19.0f);
    Step(30);
    const glm::vec3 before = car()->position();
    // 120 ticks are one second, so the distance moved equals the speed in units per second.
    Step(120);
    const glm::vec3 moved = car()->position() - before;
    EXPECT_NEAR(moved.z, 19.0f, 0.3f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    EXPECT_NEAR(Player::Heading(car()->rotation()), 0.0f, 1e-3f);
}

TEST_F(PlayerCarTest, ATapSlowsTheLevelCarByFiveForOneSecondAndTurnsItTowardsMinusX) {
    LoadRace(GameType::Level);
    StartDriving();
    // Tap where the first corner (at the origin) can be made.
    while (car()->position().z < -11.0f) Step(1);
    player()->Tap();
    Step(1);
    EXPECT_TRUE(player()->_direction);
    EXPECT_FLOAT_EQ(player()->_runSpeed, 14.0f);
    // 108 ticks after the first one make about 0.91 seconds, still inside the slowdown. The next
    // 18 bring it to about 1.06 seconds, just past it.
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(player()->_runSpeed, 14.0f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(player()->_runSpeed, 19.0f);
    StepSeconds(1.5f);
    const float h = Player::Heading(car()->rotation());
    // A heading of 270 degrees faces minus x.
    EXPECT_NEAR(h, 270.0f, 1.0f);
    EXPECT_TRUE(player()->TurnFinished());
    const glm::vec3 before = car()->position();
    // Half a second at speed 19 is 9.5 units, so the limit of 9 leaves a little room.
    Step(60);
    const glm::vec3 moved = car()->position() - before;
    EXPECT_LT(moved.x, -9.0f);
    EXPECT_NEAR(moved.z, 0.0f, 0.3f);
}

TEST_F(PlayerCarTest, TwoQuickTapsTurnBackWithTheTimeRestarted) {
    LoadRace(GameType::Level);
    StartDriving();
    player()->Tap();
    Step(12);
    player()->Tap();
    Step(1);
    EXPECT_FALSE(player()->_direction);
    // One tick has run since the second tap, so a restarted timer reads one tick and not the 13
    // since the first.
    EXPECT_NEAR(player()->time, 1.0f / 120.0f, 1e-6f);
    StepSeconds(3.0f);
    const float h = Player::Heading(car()->rotation());
    // A heading near zero may read as just under 360, so both sides of the wrap are accepted.
    EXPECT_TRUE(h > 359.0f || h < 1.0f) << h;
}

TEST_F(PlayerCarTest, SpeedEventsBoostRestoreAndShowTheirEffects) {
    LoadRace(GameType::Level);
    StartDriving();
    Player* p = player();
    p->SpeedUp();
    p->SpeedUp();
    EXPECT_FLOAT_EQ(p->_runSpeed, 29.0f);  // boosts within a second add up
    ASSERT_TRUE(p->_gasup);
    EXPECT_TRUE(p->_gasup->activeSelf());
    p->CoinUp();
    EXPECT_TRUE(p->_gasJB->activeSelf());
    // The two effects have different lengths: at 1.05 seconds the speed boost is over while the
    // coin effect still shows, and by 2.05 seconds that has gone too.
    StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(p->_runSpeed, 19.0f);
    EXPECT_FALSE(p->_gasup->activeSelf());
    EXPECT_TRUE(p->_gasJB->activeSelf());
    StepSeconds(1.0f);
    EXPECT_FALSE(p->_gasJB->activeSelf());
}

TEST_F(PlayerCarTest, SlowDownByMode) {
    LoadRace(GameType::Level);
    StartDriving();
    Player* p = player();
    struct Case {
        GameType mode;
        float expected;
    } cases[] = {{GameType::Level, 14.0f}, {GameType::Unlimited, 17.0f}, {GameType::Arena, 19.0f}};
    for (const Case& c : cases) {
        ctrl()->gameType = c.mode;
        // Both speeds go back to 19 for each mode, otherwise the slowdown of one case would carry
        // into the next.
        p->_runSpeed = p->_tempspeed = 19.0f;
        p->SpeedDown();
        EXPECT_FLOAT_EQ(p->_runSpeed, c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(PlayerCarTest, EndlessBatchesSetSpeedAndTurningRates) {
    LoadRace(GameType::Unlimited);
    Player* p = player();
    EXPECT_FLOAT_EQ(p->_tempspeed, 20.0f);
    p->SetEndlessTurningSpeed(0.07f);
    EXPECT_FLOAT_EQ(p->turningSpeed, 0.07f);
    EXPECT_FLOAT_EQ(p->_carturningSpeed, 0.7f);
    StartDriving();
    // Enabling keeps the batch's values in the Endless mode.
    EXPECT_FLOAT_EQ(p->_runSpeed, 20.0f);
    EXPECT_FLOAT_EQ(p->turningSpeed, 0.07f);
}

TEST_F(PlayerCarTest, BlendIsNormalisedAndTakesTheShorterArc) {
    const glm::quat a = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    // The minus sign keeps the same rotation but puts the quaternion on the far side, where a
    // plain blend would take the long way round. From 10 to -90 degrees the short arc is 100
    // degrees, so its middle is -40, which reads as 320. A factor of 2 stops at the end, 270.
    const glm::quat b = -glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    const glm::quat half = Player::Blend(a, b, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
    EXPECT_NEAR(Player::Heading(half), 320.0f, 0.5f);
    EXPECT_NEAR(Player::Heading(Player::Blend(a, b, 2.0f)), 270.0f, 1e-3f);
}

// A throw counts as finished from the first frame its heading is past the corner's last degree:
// below 271 on the way to 270, above 359 on the way back. Until then the car body keeps turning
// and the gas effect stays on; the judge and the autopilot read the flag.
TEST_F(PlayerCarTest, AThrowCountsAsFinishedFromTheLastDegreeOfItsTurn) {
    const struct {
        const char* turn;
        bool (*past)(float heading);
        bool backHalfway;  // turned back part-way, on the straight before the first corner
    } turns[] = {
        {"towards 270", [](float h) { return h < 271.0f; }, false},
        {"back to 0", [](float h) { return h > 359.0f; }, true},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.turn);
        LoadRace(GameType::Level);
        StartDriving();
        if (turn.backHalfway) {
            player()->Tap();
            Step(30);
            player()->Tap();
        } else {
            while (car()->position().z < -11.0f) Step(1);  // the first corner, at the origin
            player()->Tap();
        }
        int frames = 0;
        int framesNearTheEnd = 0;  // frames within two degrees of the end, not yet past it
        bool finished = false;
        for (; frames < 360 && !finished; ++frames) {
            Step(1);
            ASSERT_TRUE(player()->IsGrounded()) << "frame " << frames;
            const float h = Player::Heading(car()->rotation());
            finished = turn.past(h);
            ASSERT_EQ(player()->TurnFinished(), finished)
                << "frame " << frames << ", heading " << h;
            if (!finished && (std::fabs(h - 271.0f) < 2.0f || std::fabs(h - 359.0f) < 2.0f))
                ++framesNearTheEnd;
        }
        EXPECT_TRUE(finished) << "never finished";
        // The boundary is pinned only if some frames come close to it.
        EXPECT_GT(framesNearTheEnd, 0);
    }
}

// The car turns only with its wheels on the road: in the air a tap is not taken (no slow-down,
// no change of direction) and a throw under way does not go on turning.
TEST_F(PlayerCarTest, TheCarTurnsOnlyWhileGrounded) {
    LoadRace(GameType::Level);
    StartDriving();
    ASSERT_TRUE(player()->IsGrounded());
    auto lift = [this] {
        glm::vec3 p = car()->position();
        p.y += 3.0f;
        car()->SetPosition(p);
        Step(2);
    };
    auto land = [this] {
        for (int i = 0; i < 240 && !player()->IsGrounded(); ++i) Step(1);
    };

    // A tap in the air is not taken.
    lift();
    ASSERT_FALSE(player()->IsGrounded());
    const bool direction = player()->_direction;
    const float heading = Player::Heading(car()->rotation());
    player()->Tap();
    Step(6);
    ASSERT_FALSE(player()->IsGrounded());
    EXPECT_EQ(player()->_direction, direction);
    EXPECT_FLOAT_EQ(player()->_runSpeed, 19.0f);
    EXPECT_NEAR(Player::Heading(car()->rotation()), heading, 1e-3f);
    land();
    ASSERT_TRUE(player()->IsGrounded());
    EXPECT_EQ(player()->_direction, direction);

    // A throw begun on the road holds its heading while the car is in the air, and goes on
    // once it lands.
    player()->Tap();
    Step(10);
    ASSERT_FALSE(player()->TurnFinished());
    lift();
    ASSERT_FALSE(player()->IsGrounded());
    const float lifted = Player::Heading(car()->rotation());
    Step(6);
    ASSERT_FALSE(player()->IsGrounded());
    EXPECT_NEAR(Player::Heading(car()->rotation()), lifted, 1e-3f);
    land();
    ASSERT_TRUE(player()->IsGrounded());
    Step(6);
    EXPECT_GT(std::fabs(Player::Heading(car()->rotation()) - lifted), 0.5f);
}
