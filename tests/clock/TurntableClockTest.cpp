#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/VKUtils.h"
#include "daily/Turntable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/daily/DailySceneTest.h"

namespace {

constexpr int64_t kFourHours = 14400;
constexpr int64_t kDay = 86400;

// The seconds the countdown "Refills in HH:MM:SS" shows, or -1 when it shows none.
int64_t countdownSeconds(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon < 2) return -1;
    int h = 0, m = 0, s = 0;
    if (std::sscanf(text.c_str() + colon - 2, "%d:%d:%d", &h, &m, &s) != 3) return -1;
    return h * 3600 + m * 60 + s;
}

// The wheel emptied by its tenth spin just now; then the clock jumps by the case's seconds.
class TurntableClockTest : public DailySceneTest, public ::testing::WithParamInterface<int64_t> {
protected:
    void SetUp() override {
        DailySceneTest::SetUp();
        engine::SettingsStore& settings = engine::SettingsStore::Instance();
        settings.SetInt(Turntable::KEY_LOTTERY_NUMBER, 0);
        settings.SetString(Turntable::KEY_LOTTERY_TIME,
                           std::to_string(VKUtils::GetUnixTimeSeconds() - 1));
        BuildMenu();
        engine::Engine::Tick();
        engine::WallClock::Advance(GetParam());
        turntablePage->SetActive(true);
        engine::Engine::Tick();
    }
    static int64_t Spins() {
        return engine::SettingsStore::Instance().GetInt(Turntable::KEY_LOTTERY_NUMBER, -100);
    }
};

TEST_P(TurntableClockTest, AnEmptyWheelRefillsAtMostFourHoursAfterAnyClockChange) {
    if (GetParam() > kFourHours) {
        // Far forward: the four hours are over.
        EXPECT_EQ(Spins(), 10);
        EXPECT_FALSE(countdownText->gameObject()->activeSelf());
        return;
    }
    EXPECT_EQ(Spins(), 0);
    ASSERT_TRUE(countdownText->gameObject()->activeSelf());
    const int64_t shown = countdownSeconds(countdownText->text());
    EXPECT_GE(shown, kFourHours - 10) << countdownText->text();
    EXPECT_LE(shown, kFourHours) << countdownText->text();

    engine::WallClock::Advance(kFourHours - 60);
    engine::Engine::Tick();
    EXPECT_EQ(Spins(), 0) << "refilled before the four hours";
    engine::WallClock::Advance(61);
    engine::Engine::Tick();
    EXPECT_EQ(Spins(), 10) << "still empty four hours after the clock change";
    EXPECT_EQ(spinsText->text(), "Spins left: 10");
    EXPECT_TRUE(turntable->btnGo->interactable());
}

// A steady clock, set back an hour, a day and ten years, and moved forward a day and ten years.
INSTANTIATE_TEST_SUITE_P(ClockJumps, TurntableClockTest,
                         ::testing::Values(0, -3600, -kDay, -3650 * kDay, kDay, 3650 * kDay));

}  // namespace
