#include <string>

#include "core/Constants.h"
#include "core/VKUtils.h"
#include "data/BigNumber.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/storage/SettingsStore.h"
#include "lot/OfflinePop.h"
#include "lot/UpdateMainMenu.h"
#include "tests/lot/LotSceneFixture.h"

namespace {

constexpr int64_t kDay = 86400;

// Car 0 in the lot earns 38 a tick: four hours away are worth 38 x 2400 = 91.2K.
class OfflineClockTest : public LotSceneTest {
protected:
    // A new start of the game whose last leave time lies `away` seconds before the clock.
    void StartAway(int64_t away) {
        engine::SceneManager::UnloadAll();
        VKUtils::GetInstance().IsInit = false;
        VKUtils::GetInstance().IsStartMainMenu = false;
        engine::SettingsStore::Instance().SetInt("first", 1);
        engine::automation::AutomationHooks::Get().setVideoAvailable(true);  // no turntable detour
        DBParking::GetInstance().UpdateParking(0, 0, 0);
        DBPlayer::GetInstance().UpdateOutGameTime(VKUtils::GetUnixTimeSeconds() - away);
        OpenMenu();
        Hub()->CancelInvoke("Tick");  // only the payout moves the wallet
        SetCoins("1000");
    }
    static std::string Shown() {
        return TextOf("MainRootCanvas/OfflineIncomeCanvas/Panel/coinNum");
    }
};

TEST_F(OfflineClockTest, AClockSetBackOffersNothing) {
    // The leave time lies in the future: the clock was set back since.
    for (int64_t away : {int64_t{-60}, int64_t{-3600}, -kDay, -3650 * kDay}) {
        StartAway(away);
        EXPECT_FALSE(Active("OfflineIncomeCanvas")) << away;
        EXPECT_EQ(Coins(), "1000") << away;
    }
}

TEST_F(OfflineClockTest, APopupOpenedAcrossAClockSetBackShowsAndPaysNoNegativeAmount) {
    // The clock jumps back between the start's check and the popup's own start.
    StartAway(-kDay);
    engine::GameObject* pop = Obj("MainRootCanvas/OfflineIncomeCanvas");
    ASSERT_NE(pop, nullptr);
    pop->SetActive(true);
    Ticks(2);
    EXPECT_EQ(Shown(), "0");
    Tap("btnLingQu");
    Seconds(2.0f);
    EXPECT_GE(BigNumber::Parse(Coins()), BigNumber(1000)) << Coins();
}

TEST_F(OfflineClockTest, AClockFarForwardPaysAtMostFourHours) {
    for (int64_t away : {int64_t{14401}, kDay, 3650 * kDay, VKUtils::GetUnixTimeSeconds() - 1}) {
        StartAway(away);
        ASSERT_TRUE(Active("OfflineIncomeCanvas")) << away;
        EXPECT_TRUE(
            Obj("MainRootCanvas/OfflineIncomeCanvas")->GetComponent<OfflinePop>()->getAgain())
            << away;
        EXPECT_EQ(Shown(), "91.2K") << away;
    }
}

TEST_F(OfflineClockTest, ANormalClockPaysTheTimeAway) {
    StartAway(601);
    ASSERT_TRUE(Active("OfflineIncomeCanvas"));
    EXPECT_FALSE(Obj("MainRootCanvas/OfflineIncomeCanvas")->GetComponent<OfflinePop>()->getAgain());
    EXPECT_TRUE(Shown() == "3.8K") << Shown();
    Tap("btnLingQu");
    Seconds(2.0f);
    EXPECT_EQ(Coins(), "8600");  // twice 38 x 100, on top of the 1000
}

}  // namespace
