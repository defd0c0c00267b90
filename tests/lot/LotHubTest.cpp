/*
 * Checks what the menu's hub does over time: paying income, ending a boost, dropping boxes,
 * showing covers and the toast. Some tests call Tick by hand for an exact count of payments,
 * others step frames and let the timer call it. Rows, levels and settings are written through the
 * data classes; Park rebinds the open lot afterwards, while the other changes are made before the
 * menu is loaded, so that it is built from them.
 */
#include "core/Constants.h"
#include "core/VKUtils.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/effects/ParticleEmitter2D.h"
#include "engine/storage/SettingsStore.h"
#include "lot/UpdateMainMenu.h"
#include "tests/lot/LotSceneFixture.h"

using LotHubTest = LotSceneTest;

// Cars 0 and 1 earn 38 and 77 a second: S = 115.
TEST_F(LotHubTest, TickPaysTheBonusAndEndsABoostOnTheFirstTickAfterItsSecond) {
    OpenMenu();
    DBPlayer& player = DBPlayer::GetInstance();
    player.UpdateBasicIncome(150);
    // Both incomes are percentages and add up: 150 + 20 = 170, which the label shows as the 70
    // above the plain hundred.
    player.UpdateTemporaryIncome(20);
    player.UpdateIncomeFinishTime(VKUtils::GetUnixTimeSeconds() + 1000);
    Park(0, 0, 0);
    Park(1, 1, 0);
    EXPECT_EQ(TextOf("earnings"), "115/s");
    EXPECT_EQ(TextOf("addition"), "+70%");
    EXPECT_TRUE(Active("dropCoins"));
    // The fraction is dropped: 195.5 pays 195.
    EXPECT_EQ(Hub()->incomeEach6Sec(), "195");  // 115 x 170 / 100

    SetCoins("0");
    // No frames are stepped between these calls, so the timer cannot slip in a payment of its own.
    Hub()->Tick();  // before the boost's last second: it pays
    EXPECT_EQ(Coins(), "195");
    player.UpdateIncomeFinishTime(VKUtils::GetUnixTimeSeconds());
    Hub()->Tick();  // in its last second: still pays
    EXPECT_EQ(Coins(), "390");
    player.UpdateIncomeFinishTime(VKUtils::GetUnixTimeSeconds() - 1);
    Hub()->Tick();              // the first tick after its second ends it
    // 172.5 is cut to 172, and 390 + 172 = 562.
    EXPECT_EQ(Coins(), "562");  // + 115 x 150 / 100
    // A finish time of 0 stands for no boost, so both values are cleared together.
    EXPECT_EQ(player.GetIncomeFinishTime(), 0);
    EXPECT_EQ(player.GetTemporaryIncome(), 0.0);
    EXPECT_EQ(TextOf("addition"), "+50%");
    EXPECT_FALSE(Active("dropCoins"));
}

TEST_F(LotHubTest, TheTimerTicksOnceASecondAndAnEmptyLotEarnsNothing) {
    OpenMenu();
    SetCoins("100");
    Seconds(3.0f);
    EXPECT_EQ(Coins(), "100");
    EXPECT_FALSE(Active("BonusBadge"));
    Park(3, 2, 0);  // car 2 earns 153
    // Two payments of 153 on top of 100 make 406.
    Seconds(2.0f);
    EXPECT_EQ(Coins(), "406");
    EXPECT_EQ(TextOf("coin"), "406");
}

TEST_F(LotHubTest, SecondMenuEntryDropsABoxOrCountsItWhenTheLotIsFull) {
    OpenMenu();
    // -1 marks an empty slot.
    EXPECT_EQ(Row(0).ParkingType(), -1);  // the first entry awards nothing
    engine::SceneManager::LoadScene("MainMenu");
    Ticks(2);
    const int type = Row(0).ParkingType();
    // Types 1 and 2 are the boxes, where type 0 is a car standing open; the row already names the
    // car inside.
    EXPECT_TRUE(type == 1 || type == 2) << type;
    EXPECT_GE(Row(0).CarId(), 0);

    // Fills all twelve slots with the same open car. The rows need no rebinding, since the menu is
    // loaded anew right after.
    for (int id = 0; id < 12; ++id) DBParking::GetInstance().UpdateParking(id, 0, 0);
    engine::SceneManager::LoadScene("MainMenu");
    Ticks(2);
    EXPECT_EQ(DBPlayer::GetInstance().GetPlayerRewardCarNum(), 1);
    // The next merge puts the waiting box into the freed slot.
    Drag("ParkingCar1", "ParkingCar0");
    // Two cars 0 merge into car 1 in the slot dropped on, which frees the slot the drag began in.
    EXPECT_EQ(Row(0).CarId(), 1);
    const int freed = Row(1).ParkingType();
    EXPECT_TRUE(freed == 1 || freed == 2) << freed;
    EXPECT_EQ(DBPlayer::GetInstance().GetPlayerRewardCarNum(), 0);
}

TEST_F(LotHubTest, EndlessCoverAndRecordFollowTheLevel) {
    struct Case {
        int level;
        bool cover;
    } cases[] = {{29, true}, {30, false}};
    for (const Case& c : cases) {
        DBPlayer::GetInstance().UpdateLevel(c.level);
        engine::SettingsStore::Instance().SetString("DistanceRecord", "812");
        OpenMenu();
        EXPECT_EQ(Active("imgEndlessCover"), c.cover) << c.level;
        EXPECT_EQ(Active("txtEndlessPeopleNum"), !c.cover) << c.level;
        if (!c.cover) {
            EXPECT_EQ(TextOf("txtEndlessPeopleNum"), "812m");
        }
        // The arena is open at both levels of the table, as it needs only level 2.
        EXPECT_FALSE(Active("imgArenaCover"));
    }
}

TEST_F(LotHubTest, ToastShowsItsTextForOneAndAHalfSecondsWithoutRestarting) {
    OpenMenu();
    Hub()->ShowFlyText(Obj("MainRootCanvas"), "first");
    Seconds(1.0f);
    Hub()->ShowFlyText(Obj("MainRootCanvas"), "second");
    Ticks(1);
    EXPECT_EQ(Toast(), "second");
    // The second text came at 1.0 s, and the check falls at about 1.56 s. The toast is gone by
    // then only if its 1.5 s still count from the first text; a restart would keep it up until 2.5
    // s.
    Seconds(0.55f);
    EXPECT_EQ(Toast(), "");
}

TEST_F(LotHubTest, AClockSetBackDoesNotLengthenARunningBoost) {
    // A boost has two minutes left when the clock goes back a day: it still ends two minutes on.
    OpenMenu();
    DBPlayer& player = DBPlayer::GetInstance();
    player.UpdateTemporaryIncome(20);
    player.UpdateIncomeFinishTime(VKUtils::GetUnixTimeSeconds() + Constants::TEMP_INCOME_TIME);
    Park(0, 0, 0);
    // Left as stored, the finish time would now lie a day and two minutes ahead.
    engine::WallClock::Advance(-86400);
    Hub()->Tick();
    EXPECT_LE(player.GetIncomeFinishTime(),
              VKUtils::GetUnixTimeSeconds() + Constants::TEMP_INCOME_TIME);
    EXPECT_EQ(player.GetTemporaryIncome(), 20.0) << "the boost is still on";
    // One second past the full length, because a boost still pays in its last second.
    engine::WallClock::Advance(Constants::TEMP_INCOME_TIME + 1);
    Hub()->Tick();
    EXPECT_EQ(player.GetIncomeFinishTime(), 0);
    EXPECT_EQ(player.GetTemporaryIncome(), 0.0);
    engine::WallClock::ResetOffset();
}
