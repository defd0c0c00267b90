/*
 * Checks the player's row with ID 0 and the coin balance, which lives in the settings store under
 * KEY_COIN. The first coin read fills that key from the legacy COIN column, while diamonds stay in
 * the row as text. Tests plant raw values through Sql() or settings(), call DBPlayer, and compare
 * both what it returns and what it stored. Amounts travel as text so that they stay exact beyond
 * 64 bits.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/BigNumber.h"
#include "data/DBGarage.h"
#include "data/DBPlayer.h"
#include "engine/storage/SettingsStore.h"
#include "tests/data/DataTestFixture.h"

using PlayerTest = DataTest;

namespace {
DBPlayer& player() { return DBPlayer::GetInstance(); }
engine::SettingsStore& settings() { return engine::SettingsStore::Instance(); }
}  // namespace

TEST_F(PlayerTest, ShippedRowStartsANewGame) {
    EntityPlayer p = player().GetPlayerInfo();
    EXPECT_EQ(p.Id(), 0);
    EXPECT_EQ(p.CarId(), 0);
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.MapSort(), "");
    EXPECT_EQ(p.IsFirstTime(), 1);
    EXPECT_DOUBLE_EQ(p.BasicIncome(), 100);
    EXPECT_DOUBLE_EQ(p.TemporaryIncome(), 0);
    EXPECT_EQ(p.IncomeFinishTime(), 0);
    EXPECT_EQ(p.OutGameTime(), 0);
    EXPECT_EQ(p.dbVersion(), 6);
    // The starting car must name a row of GARAGE, or a new game would begin with a car that does
    // not exist.
    EXPECT_TRUE(DBGarage::GetInstance().GetCarById(p.CarId()).has_value());
}

// The text planted in the COIN column and the balance the first read must return and store.
struct CoinSeedCase {
    const char* legacyCoin;
    const char* balance;
};

// Each case runs the fixture's SetUp() anew, so one case's seeded balance cannot reach the next.
class CoinSeedTest : public DataTest, public ::testing::WithParamInterface<CoinSeedCase> {};

TEST_P(CoinSeedTest, FirstCoinReadSeedsTheSettingsStoreFromTheLegacyColumn) {
    const CoinSeedCase& c = GetParam();
    Sql(std::string("update PLAYER set COIN = '") + c.legacyCoin + "' where ID = 0");
    ASSERT_FALSE(settings().Has(DBPlayer::KEY_COIN));
    EXPECT_EQ(player().GetPlayerCoinNum(), c.balance);
    EXPECT_TRUE(settings().Has(DBPlayer::KEY_COIN));
    EXPECT_EQ(settings().GetString(DBPlayer::KEY_COIN), c.balance);
    // Later reads ignore the legacy column.
    Sql("update PLAYER set COIN = '999' where ID = 0");
    // An empty balance counts as not seeded although its key exists, so the next read goes back to
    // the column and finds 999. A filled balance stays.
    if (std::string(c.balance).empty()) {
        EXPECT_EQ(player().GetPlayerCoinNum(), "999");
    } else {
        EXPECT_EQ(player().GetPlayerCoinNum(), c.balance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, CoinSeedTest,
    ::testing::Values(CoinSeedCase{"12345", "12345"},
                      CoinSeedCase{"1.5e21", "90000000000000000000"}, CoinSeedCase{"", ""}),
    [](const auto& info) {
        // Names follow the order of the values above. A fourth case would also be called Empty,
        // and gtest requires unique names.
        return std::string(info.index == 0 ? "Plain" : info.index == 1 ? "Exponent" : "Empty");
    });

TEST_F(PlayerTest, CoinsAddAndSubtractExactlyWithoutALowerBound) {
    settings().SetString(DBPlayer::KEY_COIN, "99999999999999999999999");
    // The carry runs through all the digits, far beyond what a 64-bit integer or a double could
    // hold exactly.
    EXPECT_EQ(player().AddPlayerCoinNum("1"), "100000000000000000000000");
    // Nothing stops at zero, so a caller that must not overspend has to compare the balance first.
    EXPECT_EQ(player().SubtractPlayerCoinNum("100000000000000000000001"), "-1");
    EXPECT_EQ(settings().GetString(DBPlayer::KEY_COIN), "-1");
    EXPECT_EQ(player().GetPlayerCoinNum(), "-1");
}

TEST_F(PlayerTest, EmptyCoinBalanceCountsAsNone) {
    settings().SetString(DBPlayer::KEY_COIN, "");
    // Both places are empty, so seeding finds nothing either and the sum is 0 + 250.
    Sql("update PLAYER set COIN = '' where ID = 0");
    EXPECT_EQ(player().AddPlayerCoinNum("250"), "250");
}

TEST_F(PlayerTest, InvalidAmountsFailAndStoreNothing) {
    settings().SetString(DBPlayer::KEY_COIN, "500");
    for (const char* bad : {"12a", "1e5", "", "--3", "1 2", "0x10"}) {
        EXPECT_THROW(player().AddPlayerCoinNum(bad), std::invalid_argument) << bad;
        EXPECT_THROW(player().AddPlayerDiamondNum(bad), std::invalid_argument) << bad;
    }
    // One check after the loop is enough: a single amount stored by mistake would have moved the
    // balance away from 500.
    EXPECT_EQ(player().GetPlayerCoinNum(), "500");
    EXPECT_EQ(player().GetPlayerDiamondNum(), "20");
    // Leading zeros are decimal, never octal.
    EXPECT_EQ(player().AddPlayerCoinNum("010"), "510");
}

// The stored balances and the game's amounts share one reading of a number: whatever BigNumber
// takes, a balance takes the same way, and whatever it refuses leaves the balance as it was.
TEST_F(PlayerTest, BalancesReadAmountsExactlyAsTheGameDoes) {
    // Mixes white space around digits, signs, control characters, a line break between digits and
    // a digit outside ASCII.
    for (const char* text : {"5\f", "\v5", " 7 ", "+3", "-2", "5\x01", "\x0c", "1\n2", "٣"}) {
        // Set again on each pass, so an accepted amount does not carry over into the next sum.
        settings().SetString(DBPlayer::KEY_COIN, "100");
        // BigNumber decides which branch applies. The test lists no verdicts of its own and fails
        // only where the two readings differ.
        const auto amount = BigNumber::TryParse(text);
        if (amount) {
            EXPECT_EQ(player().AddPlayerCoinNum(text), (BigNumber(100) + *amount).ToString())
                << '"' << text << '"';
        } else {
            EXPECT_THROW(player().AddPlayerCoinNum(text), std::invalid_argument)
                << '"' << text << '"';
            EXPECT_EQ(player().GetPlayerCoinNum(), "100") << '"' << text << '"';
        }
    }
}

TEST_F(PlayerTest, DiamondsStayExactTextAtAnySize) {
    Sql("update PLAYER set DIAMOND = '10' where ID = 0");
    EXPECT_EQ(player().AddPlayerDiamondNum("5"), "15");
    EXPECT_EQ(player().GetPlayerDiamondNum(), "15");
    EXPECT_EQ(player().AddPlayerDiamondNum("123456789012345678901234567890"),
              "123456789012345678901234567905");
    EXPECT_EQ(player().GetPlayerDiamondNum(), "123456789012345678901234567905");
    // In a column with numeric affinity SQLite would turn so long a number into a floating-point
    // value and lose its last digits.
    EXPECT_EQ(Rows("select typeof(DIAMOND) as K from PLAYER").rows[0].Text("K"), "text");
    EXPECT_EQ(player().SubtractPlayerDiamondNum("123456789012345678901234567910"), "-5");
}

TEST_F(PlayerTest, PlaySoundTogglesAndReturnsTheNewValue) {
    ASSERT_EQ(player().GetPlaySound(), 1);
    // The returned value and the stored one are checked separately, since a toggle could report
    // one and keep the other.
    EXPECT_EQ(player().UpdatePlaySound(), 0);
    EXPECT_EQ(player().GetPlaySound(), 0);
    EXPECT_EQ(player().UpdatePlaySound(), 1);
    EXPECT_EQ(player().GetPlaySound(), 1);
}

TEST_F(PlayerTest, IncomeModifiers) {
    player().UpdateTemporaryIncome(50);
    // Temporary income adds up, 50 + 50 = 100, whereas UpdateBasicIncome() below replaces the
    // value: 140, not 240.
    player().UpdateTemporaryIncome(50);
    EXPECT_DOUBLE_EQ(player().GetTemporaryIncome(), 100);
    player().ClearTemporaryIncome();
    EXPECT_DOUBLE_EQ(player().GetTemporaryIncome(), 0);
    player().UpdateBasicIncome(140);
    EXPECT_DOUBLE_EQ(player().GetBasicIncome(), 140);
    // The whole amount must be stored as an integer even though the getter returns a double.
    EXPECT_EQ(Rows("select typeof(BASIC_INCOME) as K from PLAYER").rows[0].Text("K"), "integer");
    player().UpdateIncomeFinishTime(1800000120);
    player().UpdateOutGameTime(1800000000);
    EXPECT_EQ(player().GetIncomeFinishTime(), 1800000120);
    EXPECT_EQ(player().GetOutGameTime(), 1800000000);
}

TEST_F(PlayerTest, RewardCarCountIsNotClamped) {
    player().AddPlayerRewardCarNum(3);
    player().SubtractPlayerCarNum(1);
    EXPECT_EQ(player().GetPlayerRewardCarNum(), 2);
    // 2 - 5 gives -3, so code that reads the count has to cope with a negative one.
    player().SubtractPlayerCarNum(5);
    EXPECT_EQ(player().GetPlayerRewardCarNum(), -3);
}

TEST_F(PlayerTest, ProgressFieldsRoundTrip) {
    player().UpdateLevel(12);
    EXPECT_EQ(player().GetLevel(), 12);
    player().UpdateUsingCar(4);
    EXPECT_EQ(player().GetUsingCar(), 4);
    player().UpdateSafePeopleNum(33);
    EXPECT_EQ(player().GetSafePeopleNum(), 33);
    player().SetFirstPlayFalse();
    EXPECT_FALSE(player().GetIsFirstPlay());
    // The apostrophe would end a quoted SQL literal, so this text survives only if it is bound or
    // escaped.
    const std::string json = R"({"name":"O'Brien's track","pieces":[1,2,3]})";
    player().UpdateMapSort(json);
    EXPECT_EQ(player().GetCacheGameData(), json);
    // Called without an argument, the update clears the cached map.
    player().UpdateMapSort();
    EXPECT_EQ(player().GetCacheGameData(), "");
}

TEST_F(PlayerTest, BestUnlockedCarIsTheUnlockedOneWithTheGreatestSort) {
    EXPECT_EQ(player().GetMaxUnlockCar(), 0);
    EXPECT_EQ(player().GetMaxUnlockCarLevel(), 1);
    DBGarage::GetInstance().UnlockNewCar(1);
    DBGarage::GetInstance().UnlockNewCar(2);
    // The first getter returns the car's id and the second its level, which is one higher: car 2
    // has level 3.
    EXPECT_EQ(player().GetMaxUnlockCar(), 2);
    EXPECT_EQ(player().GetMaxUnlockCarLevel(), 3);
}
