/*
 * Plays the prize wheel through its page, from opening and spinning to paying, refilling and
 * closing. Where the prize matters, the weights are set before the page is opened; a spin is then
 * a tap followed by enough running time, and labels, settings and rows are compared. RunFor
 * carries the wheel through its turn, while WallClock::Advance skips the long waits for the refill
 * and the boosts. The spin count and the last spin time live in the settings store, so a test can
 * start from a chosen count. Cars and boosts are stored when the wheel stops, but coins and
 * diamonds wait for the popup's button.
 */
#include <cmath>

#include "core/Formula.h"
#include "core/VKUtils.h"
#include "daily/Turntable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lot/OfflinePop.h"
#include "lot/PopScript.h"
#include "tests/daily/DailySceneTest.h"

namespace {
engine::SettingsStore& settings() { return engine::SettingsStore::Instance(); }

class TurntableTest : public DailySceneTest {
protected:
    void SetUp() override {
        DailySceneTest::SetUp();
        BuildMenu();
        engine::Engine::Tick();
    }
    void OpenWheel() {
        turntablePage->SetActive(true);
        engine::Engine::Tick();
    }
    // Every draw wins prize `id`.
    static void OnlyPrize(int id) {
        // With 100 on one row and 0 on the others, the weighted list holds that prize alone and
        // the random draw has one outcome. The id must exist, or no prize has any weight.
        Sql("update TURNTABLE set PROBABILITY = case when ID = " + std::to_string(id) +
            " then 100 else 0 end");
    }
    engine::Button* SpinButton() const {
        // The free button and the video button replace each other, so the hidden state of one
        // picks the other.
        return turntable->btnGo->gameObject()->activeSelf() ? turntable->btnGo.get()
                                                            : turntable->btnReward.get();
    }
    void SpinToEnd() {
        TapObject(SpinButton()->gameObject());
        // The extra tenth of a second lets the frame that stops the wheel and pays run as well. If
        // the tap starts no spin, the time just passes and the count stays.
        RunFor(Turntable::SPIN_SECONDS + 0.1f);
    }
    // A missing key reads as -100, which no real count can be, so an unset counter is not mistaken
    // for zero spins.
    static int64_t Spins() { return settings().GetInt(Turntable::KEY_LOTTERY_NUMBER, -100); }
    // The wheel's angle about its facing axis, in [0, 360).
    float WheelAngle() const {
        float z = std::fmod(wheel->localEulerAngles().z, 360.0f);
        // fmod keeps the sign, so an angle of -240 becomes 120 here.
        if (z < 0.0f) z += 360.0f;
        // Just below a full turn counts as just below zero, 359.8 as -0.2, so that a comparison
        // near 0 works from both sides.
        if (z > 359.5f) z -= 360.0f;
        return z;
    }
    static int64_t Now() { return VKUtils::GetUnixTimeSeconds(); }
};

TEST(TurntableTime, TimeRemainingText) {
    // 4500 is one hour and 900 seconds, hence 01:15:00. 14399 is one second short of the four
    // hours that a refill takes.
    const std::pair<int64_t, const char*> cases[] = {
        {4500, "01:15:00"},  {14399, "03:59:59"}, {36000, "10:00:00"},
        {35999, "09:59:59"}, {59, "00:00:59"},    {0, "00:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Turntable::TimeRemaining(seconds), text) << seconds;
}

TEST_F(TurntableTest, WeightedListFollowsSortOrder) {
    // Turns the order round: id 5 gets sort value 5 and id 0 gets 10.
    Sql("update TURNTABLE set SORT = 10 - ID");
    OpenWheel();
    const auto& list = turntable->rewardList();
    ASSERT_EQ(list.size(), 100u);
    // Shipped weights by id: 30, 25, 20, 10, 10, 5; read here from id 5 down to id 0.
    const std::pair<size_t, int> firstOf[] = {{0, 5},  {5, 4},  {15, 3}, {25, 2},
                                              {45, 1}, {70, 0}, {99, 0}};
    // Each pair names a position and the prize found there. Prize 5 fills 0 to 4, prize 4 fills 5
    // to 14, prize 3 fills 15 to 24, prize 2 fills 25 to 44, prize 1 fills 45 to 69, and prize 0
    // the rest up to 99.
    for (const auto& [entry, id] : firstOf) EXPECT_EQ(list[entry].Index(), id) << entry;
}

TEST_F(TurntableTest, FirstSpinTurnsFiveSecondsOntoThePrizeAndIgnoresTaps) {
    ASSERT_FALSE(settings().Has(Turntable::KEY_LOTTERY_NUMBER));
    OnlyPrize(2);
    OpenWheel();
    // The key was missing before, so opening the page is what stores the full count.
    EXPECT_EQ(Spins(), 10);
    EXPECT_EQ(spinsText->text(), "Spins left: 10");

    TapObject(turntable->btnGo->gameObject());
    EXPECT_TRUE(turntable->IsSpinning());
    RunFor(2.5f);
    const float midway = wheel->localEulerAngles().z;
    TapObject(turntable->btnGo->gameObject());
    TapObject(turntable->btnClose->gameObject());
    EXPECT_TRUE(turntablePage->activeSelf())
        << "the close button ignores taps while the wheel turns";
    // 2.5 and 2.3 make 4.8 seconds, just short of the end; the 0.3 further down carries the spin
    // to 5.1.
    RunFor(2.3f);
    EXPECT_EQ(Spins(), 10) << "nothing is paid before the five seconds are over";
    EXPECT_NE(wheel->localEulerAngles().z, midway);
    RunFor(0.3f);
    EXPECT_FALSE(turntable->IsSpinning());
    EXPECT_EQ(Spins(), 9) << "one spin, however often the button was tapped";
    EXPECT_EQ(spinsText->text(), "Spins left: 9");
    // Six prizes share the circle at 60 degrees each, so sector 2 stands at 120.
    EXPECT_NEAR(WheelAngle(), 120.0f, 0.5f) << "sector 2 stops under the pointer";
    EXPECT_TRUE(popRoot->activeSelf());
    EXPECT_EQ(popNum->text(), "X1");
    EXPECT_EQ(IntOf("select READY from TASK where ID = 4"), 1)
        << "a spin counts the lucky-draw task";

    TapObject(turntable->btnClose->gameObject());
    EXPECT_FALSE(turntablePage->activeSelf());
}

TEST_F(TurntableTest, TenSpinsThenCountdownThenRefillAfterFourHours) {
    OnlyPrize(0);
    OpenWheel();
    for (int i = 0; i < 10; ++i) SpinToEnd();
    EXPECT_EQ(Spins(), 0);
    EXPECT_EQ(diamonds.size(), 0u) << "diamonds wait for the popup's button";
    EXPECT_FALSE(turntable->btnGo->interactable());
    EXPECT_FALSE(turntable->btnReward->interactable());
    ASSERT_TRUE(countdownText->gameObject()->activeSelf());
    // Only the start of the text is compared, as the last digit depends on how much time has
    // passed since the tenth spin.
    EXPECT_EQ(countdownText->text().rfind("Refills in 03:59:5", 0), 0u) << countdownText->text();

    // A tap on the disabled button must not start a spin or take the count below zero.
    TapObject(turntable->btnGo->gameObject());
    RunFor(Turntable::SPIN_SECONDS + 0.1f);
    EXPECT_EQ(Spins(), 0);

    // 14000 of the 14400 seconds leave less than seven minutes, so the refill is not yet due.
    engine::WallClock::Advance(14000);
    engine::Engine::Tick();
    EXPECT_EQ(countdownText->text().rfind("Refills in 00:0", 0), 0u) << countdownText->text();
    EXPECT_EQ(Spins(), 0);

    // Together the two jumps make the full 14400 seconds, and the next tick refills the wheel.
    engine::WallClock::Advance(400);
    engine::Engine::Tick();
    EXPECT_EQ(Spins(), 10);
    // The stored time goes back to "0" with the refill, and the countdown is hidden.
    EXPECT_EQ(settings().GetString(Turntable::KEY_LOTTERY_TIME), "0");
    EXPECT_EQ(spinsText->text(), "Spins left: 10");
    EXPECT_FALSE(countdownText->gameObject()->activeSelf());
    EXPECT_TRUE(turntable->btnGo->gameObject()->activeSelf());
    EXPECT_TRUE(turntable->btnGo->interactable());
    EXPECT_FALSE(turntable->btnReward->gameObject()->activeSelf());
    SpinToEnd();
    EXPECT_EQ(Spins(), 9);
}

TEST_F(TurntableTest, SpinsSevenFourAndOneCostAVideoWhenOneIsReady) {
    OnlyPrize(0);
    SetVideo(true, "1");
    // Stored before the page opens, so it starts at 8 and one free spin leads to 7, the first
    // count that asks for a video.
    settings().SetInt(Turntable::KEY_LOTTERY_NUMBER, 8);
    settings().SetString(Turntable::KEY_LOTTERY_TIME, std::to_string(Now() - 1));
    OpenWheel();
    EXPECT_TRUE(turntable->btnGo->gameObject()->activeSelf());
    SpinToEnd();
    ASSERT_EQ(Spins(), 7);
    EXPECT_FALSE(turntable->btnGo->gameObject()->activeSelf());
    EXPECT_TRUE(turntable->btnReward->gameObject()->activeSelf());

    TapObject(turntable->btnReward->gameObject());
    // The full spin time passes, so a spin started by mistake would have been counted by now.
    RunFor(Turntable::SPIN_SECONDS + 0.1f);
    EXPECT_EQ(Spins(), 7) << "a video closed early gives no spin";

    SetVideo(true, "2");
    SpinToEnd();
    EXPECT_EQ(Spins(), 6) << "a failed video still spins";
    EXPECT_TRUE(turntable->btnGo->gameObject()->activeSelf());
    SetVideo(false);
    // Two spins go from 6 by way of 5 to 4, where a ready video would have been asked for.
    SpinToEnd();
    SpinToEnd();
    ASSERT_EQ(Spins(), 4);
    EXPECT_TRUE(turntable->btnGo->gameObject()->activeSelf()) << "without a video the spin is free";
    EXPECT_FALSE(turntable->btnReward->gameObject()->activeSelf());

    SetVideo(true, "0");
    // The page is still open and picks up the new count with the next spin: 2 becomes 1, and the
    // video button returns.
    settings().SetInt(Turntable::KEY_LOTTERY_NUMBER, 2);
    SpinToEnd();
    ASSERT_EQ(Spins(), 1);
    EXPECT_TRUE(turntable->btnReward->gameObject()->activeSelf());
    SpinToEnd();
    EXPECT_EQ(Spins(), 0) << "a watched video spins";
}

TEST_F(TurntableTest, BoxPrizeFillsTheOneFreeSlotAndTheRestWait) {
    FillLot(1);
    OnlyPrize(5);  // three boxes
    OpenWheel();
    SpinToEnd();
    EXPECT_EQ(IntOf("select count(*) from PARKING where PARKING_TYPE = -1"), 0);
    EXPECT_EQ(IntOf("select count(*) from PARKING where PARKING_TYPE in (1, 2)"), 1);
    // Three boxes less the one that was parked leave two waiting.
    EXPECT_EQ(IntOf("select REWARD_CAR_NUM from PLAYER"), 2);
    EXPECT_EQ(popNum->text(), "X3");
}

TEST_F(TurntableTest, TwoIncomeBoostsStackAndEndTogether) {
    OnlyPrize(3);  // +100 %
    OpenWheel();
    SpinToEnd();
    EXPECT_EQ(IntOf("select TEMPORARY_INCOME from PLAYER"), 100);
    EXPECT_NEAR(static_cast<double>(IntOf("select INCOME_FINISH_TIME from PLAYER")),
                static_cast<double>(Now() + 120), 1.0);
    EXPECT_EQ(popNum->text(), "+100%");

    // Half of the first boost has run when the second is won. The percentages add up to 200, and
    // the finish is counted anew from the second spin.
    engine::WallClock::Advance(60);
    SpinToEnd();
    EXPECT_EQ(IntOf("select TEMPORARY_INCOME from PLAYER"), 200);
    const int64_t finish = IntOf("select INCOME_FINISH_TIME from PLAYER");
    EXPECT_NEAR(static_cast<double>(finish), static_cast<double>(Now() + 120), 1.0)
        << "the second boost restarts the two minutes";

    // Stops five seconds before the finish and runs for 1.1 seconds, so both boosts must still be
    // there. The ten seconds added next go past the finish.
    engine::WallClock::Advance(finish - Now() - 5);
    RunFor(1.1f);
    EXPECT_EQ(IntOf("select TEMPORARY_INCOME from PLAYER"), 200);
    engine::WallClock::Advance(10);
    RunFor(1.1f);
    EXPECT_EQ(IntOf("select TEMPORARY_INCOME from PLAYER"), 0)
        << "both boosts end at the first tick after the finish";
    EXPECT_EQ(IntOf("select INCOME_FINISH_TIME from PLAYER"), 0);
}

TEST_F(TurntableTest, DiamondsArriveThroughTheRewardPopup) {
    OnlyPrize(0);
    OpenWheel();
    SpinToEnd();
    EXPECT_EQ(popNum->text(), "X5");
    // The button makes the payment and closes the popup; until then the prize is only shown.
    TapObject(popScript->btnGet->gameObject());
    EXPECT_EQ(diamonds, std::vector<std::string>{"5"});
    EXPECT_FALSE(popRoot->activeSelf());
}

TEST_F(TurntableTest, CoinPrizeIsTenTimesTheQuickBuyPrice) {
    OnlyPrize(1);
    OpenWheel();
    SpinToEnd();
    // The popup shows the amount in its converted form, but the unconverted text is what gets
    // paid.
    const std::string prize = Formula::GetInstance().CalculateCoinForTurntable();
    EXPECT_EQ(popNum->text(), "X" + Formula::GetInstance().Conversion(prize));
    TapObject(popScript->btnGet->gameObject());
    EXPECT_EQ(coins, std::vector<std::string>{prize});
}

TEST_F(TurntableTest, ClosingAfterTheOfflineDetourShowsTheOfflinePopupAgain) {
    // Set before the page opens and used up by the first close, which is why the second close
    // below opens nothing.
    turntable->SetLiXianTiaoZhuan(true);
    OpenWheel();
    EXPECT_EQ(side->nativeShown, 1) << "the page asks for its native ad";
    TapObject(turntable->btnClose->gameObject());
    EXPECT_FALSE(turntablePage->activeSelf());
    EXPECT_TRUE(offlinePage->activeSelf());
    EXPECT_FALSE(offlinePop->tiaoChouJiang);
    EXPECT_FALSE(turntable->liXianTiaoZhuan);

    offlinePage->SetActive(false);
    OpenWheel();
    TapObject(turntable->btnClose->gameObject());
    EXPECT_FALSE(offlinePage->activeSelf()) << "a plain close opens nothing";
}

TEST_F(TurntableTest, SpinsAndTheLastSpinTimeSurviveARestart) {
    settings().SetInt(Turntable::KEY_LOTTERY_NUMBER, 0);
    // Of 14400 seconds 3601 are gone, which leaves 10799, or 02:59:59. Only the seconds are left
    // out of the comparison.
    settings().SetString(Turntable::KEY_LOTTERY_TIME, std::to_string(Now() - 3601));
    OpenWheel();
    EXPECT_EQ(spinsText->text(), "Spins left: 0");
    EXPECT_FALSE(turntable->btnGo->gameObject()->activeSelf());
    EXPECT_TRUE(turntable->btnReward->gameObject()->activeSelf());
    EXPECT_FALSE(turntable->btnReward->interactable());
    EXPECT_EQ(countdownText->text().rfind("Refills in 02:59:", 0), 0u) << countdownText->text();
}
}  // namespace
