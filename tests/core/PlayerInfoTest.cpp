/*
 * Exercises the PlayerInfo singleton and checks the effects in the player database, mostly by
 * reading them back through DBPlayer or a direct query. Balances are decimal texts, so expected
 * sums come from Formula rather than from integer arithmetic. Starting values are read from the
 * store first and expectations are built on them.
 */
#include <gtest/gtest.h>

#include "core/Formula.h"
#include "core/PlayerInfo.h"
#include "data/DBGarage.h"
#include "data/DBPlayer.h"
#include "tests/data/DataTestFixture.h"

namespace {
class PlayerInfoTest : public DataTest {
protected:
    static PlayerInfo& info() { return PlayerInfo::GetInstance(); }
    // A missing task makes at(0) throw, so the test fails instead of comparing against a made-up
    // zero.
    static int taskReady(int id) {
        return Rows("select READY from TASK where ID = " + std::to_string(id))
            .rows.at(0)
            .Int("READY");
    }
};
}  // namespace

TEST_F(PlayerInfoTest, DiamondsAreAddedOnceOrTripled) {
    DBPlayer::GetInstance().AddPlayerDiamondNum("0");
    const std::string start = DBPlayer::GetInstance().GetPlayerDiamondNum();
    // The argument is tripled, 7 x 3 = 21, and the plain 5 added afterwards brings the total to 26
    // above the start.
    info().AddDiamond3(7);
    EXPECT_EQ(DBPlayer::GetInstance().GetPlayerDiamondNum(),
              Formula::GetInstance().NumberAddOrSubCalculation(start, "21", true));
    info().AddDiamond(5);
    EXPECT_EQ(DBPlayer::GetInstance().GetPlayerDiamondNum(),
              Formula::GetInstance().NumberAddOrSubCalculation(start, "26", true));
    EXPECT_EQ(info().GetPlayerInfo().Diamond(), DBPlayer::GetInstance().GetPlayerDiamondNum());
}

TEST_F(PlayerInfoTest, LevelAdvancesFromTheStoredValueEachCall) {
    DBPlayer::GetInstance().UpdateLevel(12);
    info().UpdateLevel();
    EXPECT_EQ(info().GetLevel(), 13);
    info().UpdateLevel();
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 14);
}

TEST_F(PlayerInfoTest, CoinsGoToTheWalletAndRewardsComeFromTheFormulas) {
    const std::string start = DBPlayer::GetInstance().GetPlayerCoinNum();
    // With 24 digits this amount exceeds a 64-bit integer, so the wallet has to add it as text.
    info().AddCoin("123456789012345678901234");
    EXPECT_EQ(
        DBPlayer::GetInstance().GetPlayerCoinNum(),
        Formula::GetInstance().NumberAddOrSubCalculation(start, "123456789012345678901234", true));

    auto car = DBGarage::GetInstance().GetGoldBuyCar();
    ASSERT_TRUE(car);
    DBGarage::GetInstance().UpDateGoldStoreCarPrice("98700", car->Id());
    // A price of 98700 gives a base of 987, one hundredth of it; the two arguments multiply that
    // base.
    EXPECT_EQ(info().GetCoinByCoin(4, 3), "11844");  // 987 x 12
    EXPECT_EQ(info().GetCoinByPeople(2, 1), "1974");
    EXPECT_EQ(info().FormatCoin("35700000000000000000"), "35.7AB");
}

TEST_F(PlayerInfoTest, RaceOutcomesCountTheirDailyTasks) {
    const int won = taskReady(2);
    const int lost = taskReady(3);
    info().UpdateTaskSuc();
    EXPECT_EQ(taskReady(2), won + 1);
    // A win must leave the counter of task 3 alone.
    EXPECT_EQ(taskReady(3), lost);
    info().UpdateTaskFail();
    EXPECT_EQ(taskReady(3), lost + 1);
}

TEST_F(PlayerInfoTest, BestRecordIsStored) {
    info().UpdateBestRecord(42);
    EXPECT_EQ(info().GetPlayerInfo().SafePeopleNum(), 42);
}
