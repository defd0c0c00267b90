/*
 * Checks what the main menu pays for time spent away: when the popup opens, what it shows and what
 * each way out of it puts in the wallet. Away stages an absence by tearing down the scenes,
 * writing a leave time to the database and opening the menu again, so a case starts as a new
 * process would. Video sets what the ad hooks answer, and must come before Away where the opening
 * itself depends on it. Menu flags, database and clock are shared state that outlives a case, so
 * the order of the steps in Away matters.
 */
#include <functional>

#include "core/Constants.h"
#include "core/VKUtils.h"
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

// Car 0 in the lot earns 38 a tick, so an absence of s seconds is worth 38 x floor(s / 6).
class OfflineIncomeTest : public LotSceneTest {
protected:
    void Away(int64_t seconds) {
        // The clock is held, so a loaded machine cannot move an absence across a bound or a tick.
        engine::WallClock::Freeze();
        // A fresh process: the menu of the last case is gone and wrote its leave time.
        engine::SceneManager::UnloadAll();
        // These flags sit in a singleton and outlive UnloadAll. Left set, the menu would count as
        // already started in this process and would make no offer.
        VKUtils::GetInstance().IsInit = false;
        VKUtils::GetInstance().IsStartMainMenu = false;
        engine::SettingsStore::Instance().SetInt("first", 1);
        DBParking::GetInstance().UpdateParking(0, 0, 0);
        // Has to follow UnloadAll, because the closing menu writes its own leave time, and precede
        // OpenMenu, which measures the absence from this value.
        DBPlayer::GetInstance().UpdateOutGameTime(VKUtils::GetUnixTimeSeconds() - seconds);
        OpenMenu();
        Hub()->CancelInvoke("Tick");  // only the payout moves the wallet
        SetCoins("0");
    }
    OfflinePop* Pop() {
        return Obj("MainRootCanvas/OfflineIncomeCanvas")->GetComponent<OfflinePop>();
    }
    static void Video(bool available, const std::string& result = "") {
        auto& hooks = engine::automation::AutomationHooks::Get();
        hooks.setVideoAvailable(available);
        hooks.setVideoResult(result);
    }
};

TEST_F(OfflineIncomeTest, ThePopupOpensFromSixHundredAndOneSecondsAway) {
    struct Case {
        int64_t written;
        bool opens;
        bool expired;
        // The shown amount: 601 s hold 100 whole ticks, 100 x 38 = 3800, and 14400 s hold 2400
        // ticks, 91200. One second more stays at that cap.
        const char* amount;
    } cases[] = {{600, false, false, ""},        // 600 s: no popup
                 {601, true, false, "3.8K"},     // 601 s
                 {14400, true, false, "91.2K"},  // 14400 s: normal case
                 {14401, true, true, "91.2K"}};  // expired: paid as 14400 s
    for (const Case& c : cases) {
        Away(c.written);
        EXPECT_EQ(Active("OfflineIncomeCanvas"), c.opens) << c.written;
        // With no popup there is no amount to read, so the one in the 600 s row is not compared.
        if (!c.opens) continue;
        EXPECT_EQ(Pop()->getAgain(), c.expired) << c.written;
        const std::string shown = TextOf("MainRootCanvas/OfflineIncomeCanvas/Panel/coinNum");
        EXPECT_EQ(shown, c.amount) << c.written;
        EXPECT_EQ(Active("titleGetAgain"), c.expired);
        EXPECT_EQ(Active("btnGetAgain"), c.expired);
    }
}

TEST_F(OfflineIncomeTest, EveryPathPaysAsItsTableSays) {
    using Action = std::function<void()>;
    struct Case {
        const char* path;
        int64_t seconds;
        Action act;
        // Coins after the action. For 601 s the popup shows 3.8K; collecting or closing credits
        // 7600, twice that, and diamonds or a video 15200, four times. Once expired, closing gives
        // nothing, while btnGetAgain gives 2 x 91200 = 182400 even if its video is cut short.
        const char* paid;
    };
    const Action waitForVideo = [] { Seconds(3.3f); };
    Case cases[] = {
        {"collect", 601, [] { Tap("btnLingQu"); }, "7600"},
        {"close", 601, [] { Tap("OfflineIncomeCanvas/Panel/btnClose"); }, "7600"},
        {"diamonds", 601,
         [] {
             DBPlayer::GetInstance().AddPlayerDiamondNum("10");
             DBPlayer::GetInstance().SubtractPlayerDiamondNum("20");
             Tap("OfflineIncomeCanvas/Panel/btnDiamond");
         },
         "15200"},
        {"video watched", 601,
         [&] {
             Tap("btnAd");
             waitForVideo();
         },
         "15200"},
        {"video failed", 601,
         [&] {
             // Set after the popup has opened. The Video(true) at the top of the loop puts the
             // default result back for the next row.
             Video(true, "2");
             Tap("btnAd");
             waitForVideo();
         },
         "15200"},
        {"video closed early", 601,
         [] {
             Tap("btnAd");
             Ticks(10);
             Tap("BtnCloseAd");
         },
         "7600"},
        {"no video, ad button", 601,
         [] {
             // The video goes away while the popup is already open, so the handler is called
             // directly and has to fall back to the plain 7600.
             Video(false);
             Obj("OfflineIncomeCanvas")->SendMessage("BtnAdClick");
         },
         "7600"},
        {"expired, close", 14401, [] { Tap("OfflineIncomeCanvas/Panel/btnClose"); }, "0"},
        {"expired, video closed early", 14401,
         [] {
             Tap("btnGetAgain");
             Ticks(10);
             Tap("BtnCloseAd");
         },
         "182400"},
    };
    for (Case& c : cases) {
        Video(true);
        Away(c.seconds);
        ASSERT_TRUE(Active("OfflineIncomeCanvas")) << c.path;
        SCOPED_TRACE(c.path);
        c.act();
        Seconds(1.5f);  // the coin flight
        EXPECT_EQ(Coins(), c.paid) << c.path;
        EXPECT_FALSE(Active("OfflineIncomeCanvas")) << c.path;
        // The leave time is cleared once it is settled, so one absence cannot be paid twice. Tick
        // would write a new one here had Away not cancelled it.
        EXPECT_EQ(DBPlayer::GetInstance().GetOutGameTime(), 0) << c.path;
        EXPECT_FALSE(Active("MainMenu/CarMenu/leaderboard")) << c.path;
    }
    EXPECT_EQ(DBPlayer::GetInstance().GetPlayerDiamondNum(), "0");
}

TEST_F(OfflineIncomeTest, WithoutAVideoTheTurntableComesFirstAndOnlyOnce) {
    Video(false);
    Away(601);
    EXPECT_FALSE(Active("OfflineIncomeCanvas"));
    ASSERT_TRUE(Active("TurntableRootCanvas"));
    // Closing the turntable leads on to the popup, where the ad button is hidden and tiaoChouJiang
    // is false.
    Tap("TurntableRootCanvas/Panel/btnClose");
    EXPECT_TRUE(Active("OfflineIncomeCanvas"));
    EXPECT_FALSE(Active("btnAd"));
    EXPECT_FALSE(Pop()->tiaoChouJiang);
    EXPECT_EQ(TextOf("OfflineIncomeCanvas/Panel/coinNum"), "3.8K");
    Tap("btnLingQu");
    Seconds(1.5f);
    EXPECT_EQ(Coins(), "7600");
}

TEST_F(OfflineIncomeTest, AFirstStartEverShowsNothingAndAReturnFromARaceShowsNothing) {
    OpenMenu();
    EXPECT_FALSE(Active("OfflineIncomeCanvas"));
    // 5000 s lies well inside the paying range of 601 to 14400 s, so what keeps the popup shut is
    // that the menu flags are not reset.
    DBPlayer::GetInstance().UpdateOutGameTime(VKUtils::GetUnixTimeSeconds() - 5000);
    OpenMenu();  // the same process: the offer was made once already
    EXPECT_FALSE(Active("OfflineIncomeCanvas"));
}

TEST_F(OfflineIncomeTest, ThePayoutIsInTheWalletBeforeItsFlightLands) {
    Video(true);
    Away(601);
    Tap("btnLingQu");
    EXPECT_EQ(Coins(), "7600");  // a quit now keeps it
}

TEST_F(OfflineIncomeTest, TheLeaveTimeKeepsUpWithEachIncomeTick) {
    // After a crash or a kill the next start pays from the last tick, not for the time played.
    Away(5);
    // Away cancelled this repeating call, so it is started again. Without the write made by Tick,
    // the stored time would lie over 3600 s behind the clock and the check would fail.
    Hub()->InvokeRepeating("Tick", 1.0f, 1.0f);
    engine::WallClock::Advance(3600);  // an hour of play
    Seconds(1.1f);
    EXPECT_GE(DBPlayer::GetInstance().GetOutGameTime(), VKUtils::GetUnixTimeSeconds() - 1);
}
