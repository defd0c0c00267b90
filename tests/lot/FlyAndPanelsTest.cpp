#include "core/RewardFlight.h"
#include "data/DBGarage.h"
#include "data/DBPlayer.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "lot/UpdateMainMenu.h"
#include "platform/DesktopPlatformSide.h"
#include "tests/lot/LotSceneFixture.h"

class FlyTest : public LotSceneTest {
protected:
    void SetUp() override {
        LotSceneTest::SetUp();
        engine::SettingsStore::Instance().SetInt("first", 1);
        OpenMenu();
        // The repeating Tick would pay income and redraw the counter while a flight is being
        // watched.
        Hub()->CancelInvoke("Tick");
        SetCoins("0");
    }
};

// A reward is in the wallet from its claim on; the flight only shows it and redraws the counter
// as it lands, so a quit during the flight loses nothing.
TEST_F(FlyTest, ARewardIsCreditedAtOnceAndItsFlightRedrawsTheCounterNearItsEnd) {
    const std::string shown = TextOf("coin");
    RewardFlight::Coins("5000000");
    EXPECT_EQ(Coins(), "5000000");
    EXPECT_TRUE(Active("zheDang"));
    // The counter is due at 0.9 x 1.1 = 0.99 s, so half a second is too early and 0.5 + 0.6 = 1.1
    // s is past it.
    Seconds(0.5f);
    EXPECT_EQ(TextOf("coin"), shown) << "the counter waits for the icons";
    Seconds(0.6f);  // past nine tenths of the 1.1 s flight
    EXPECT_EQ(TextOf("coin"), "5M");
    EXPECT_FALSE(Active("zheDang"));
    // Time well past the landing, to show that it does not pay a second time.
    Seconds(2.0f);
    EXPECT_EQ(Coins(), "5000000");
}

// The coins of a payout are in the wallet before they fly, so a player who taps on at once
// (START right after collecting the offline income) is not kept waiting for the flight.
TEST_F(FlyTest, TapsReachTheMenuWhileCoinsFly) {
    for (const char* button : {"btnStart", "garage"}) {
        SCOPED_TRACE(button);
        RewardFlight::Coins("5000");
        Seconds(0.1f);
        ASSERT_TRUE(Active("zheDang"));
        Tap(std::string("MainRootCanvas/MainMenu/") + button);
        EXPECT_TRUE(Active(button == std::string("btnStart") ? "SelectBG" : "GarageRootCanvas"));
        Obj(button == std::string("btnStart") ? "SelectBG" : "GarageRootCanvas")->SetActive(false);
        Seconds(1.2f);
    }
}

TEST_F(FlyTest, TheDiamondFlightCreditsNothingMore) {
    const std::string before = DBPlayer::GetInstance().GetPlayerDiamondNum();
    RewardFlight::Diamonds("50");
    const std::string after = std::to_string(std::stoi(before) + 50);
    EXPECT_EQ(DBPlayer::GetInstance().GetPlayerDiamondNum(), after);
    Seconds(1.2f);
    EXPECT_EQ(DBPlayer::GetInstance().GetPlayerDiamondNum(), after);
}

TEST_F(FlyTest, GoldPanelPaysTheQuickBuyPriceAtTheEndOfAWatchedVideo) {
    struct Case {
        const char* status;
        // Only the status "1" ends without payment.
        bool pays;
    } cases[] = {{"0", true}, {"2", true}, {"1", false}};
    for (const Case& c : cases) {
        SetCoins("0");
        // The outcome is set before the tap that starts the video.
        engine::automation::AutomationHooks::Get().setVideoResult(c.status);
        Obj("MainRootCanvas/GetGoldPanel")->SetActive(true);
        Ticks(1);
        EXPECT_TRUE(Active("NativeAd")) << c.status;
        Tap("btnAD");
        DBGarage::GetInstance().UpDateGoldStoreCarPrice("4321",
                                                        0);  // read again when the video ends
        Seconds(3.3f);
        EXPECT_EQ(Coins(), c.pays ? "4321" : "0") << c.status;
        // The panel closes whether or not the video paid.
        EXPECT_FALSE(Active("GetGoldPanel")) << c.status;
        Ticks(1);
        EXPECT_FALSE(Active("NativeAd")) << c.status;
    }
}

TEST_F(FlyTest, PanelsWithoutAVideoStayOpenAndSaySo) {
    engine::automation::AutomationHooks::Get().setVideoAvailable(false);
    Obj("MainRootCanvas/GetDiamondPanel")->SetActive(true);
    Ticks(1);
    Tap("GetDiamondPanel/Panel/btnAD");
    EXPECT_TRUE(Active("GetDiamondPanel"));
    EXPECT_EQ(Toast(), "No video available right now.\nPlease try again later.");
    engine::automation::AutomationHooks::Get().setVideoAvailable(true);
}
