// The reward formulas that read the car catalogue, the lot and the player record.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/Formula.h"
#include "core/I18N.h"
#include "data/DBGarage.h"
#include "data/DBPlayer.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Random.h"
#include "tests/data/DataTestFixture.h"

namespace {
// Puts the database into a known state through the data classes where they offer a call, and
// through plain SQL where a test needs values set directly.
class FormulaDbTest : public DataTest {
protected:
    static Formula& formula() { return Formula::GetInstance(); }
    // Unlocks cars 1 to id in ascending order and checks that id is now the best car. With 0 the
    // loop does nothing, so car 0 must already be the best. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    static void UnlockUpTo(int id) {
        for (int i = 1; i <= id; ++i) DBGarage::GetInstance().UnlockNewCar(i);
        ASSERT_EQ(DBPlayer::GetInstance().GetMaxUnlockCar(), id);
    }
    // Changes the price of whichever car the garage currently names for quick buying, so the
    // reward tests can work with a round figure.
    static void SetQuickBuyPrice(const std::string& price) {
        auto car = DBGarage::GetInstance().GetGoldBuyCar();
        ASSERT_TRUE(car);
        DBGarage::GetInstance().UpDateGoldStoreCarPrice(price, car->Id());
    }
    // Empties the lot and parks the given cars (type 0) or boxes (type 1), one per slot.
    static void Park(std::initializer_list<std::pair<int, int>> carsAndTypes) {
        // Clears every slot first, so cars parked by an earlier call in the same test bring no
        // income. Slots are then filled from ID 0 upward.
        Sql("update PARKING set PARKING_TYPE = -1, CAR_ID = -1");
        int slot = 0;
        for (const auto& [car, type] : carsAndTypes) {
            Sql("update PARKING set CAR_ID = " + std::to_string(car) + ", PARKING_TYPE = " +
                std::to_string(type) + " where ID = " + std::to_string(slot++));
        }
    }
    static void SetIncome(int car, const std::string& income) {
        Sql("update GARAGE set INCOME = '" + income + "' where ID = " + std::to_string(car));
    }
    static void SetMultipliers(double basic, double temporary) {
        Sql("update PLAYER set BASIC_INCOME = " + std::to_string(basic) +
            ", TEMPORARY_INCOME = " + std::to_string(temporary) + " where ID = 0");
    }
};
}  // namespace

TEST_F(FormulaDbTest, OfflineRewardPaysOneTickOfTheLotPerSixSeconds) {
    SetMultipliers(100, 0);
    SetIncome(3, "250");
    Park({{3, 0}});
    // 3599 / 6 is 599.83; the unfinished tick is dropped, and 599 x 250 = 149750.
    EXPECT_EQ(formula().GetOfflineRewardCoin(3599), "149750");  // 599 ticks of 250

    // A box counts with its car's income; the boost adds to the multiplier.
    SetMultipliers(150, 20);
    SetIncome(5, "1000");
    Park({{3, 0}, {5, 1}});
    EXPECT_EQ(formula().GetOfflineRewardCoin(600), "212500");  // 1250 x 170 / 100 x 100 ticks

    // A slot whose car id names no car brings nothing instead of failing the whole reward.
    Park({{3, 0}, {999, 0}});
    SetMultipliers(100, 0);
    // 60 seconds are 10 ticks of 250, all from car 3.
    EXPECT_EQ(formula().GetOfflineRewardCoin(60), "2500");
}

TEST_F(FormulaDbTest, TurntableAndRaceRewardsComeFromTheQuickBuyPrice) {
    UnlockUpTo(12);
    SetQuickBuyPrice("150000");
    // Ten times the quick-buy price.
    EXPECT_EQ(formula().CalculateCoinForTurntable(), "1500000");
    // The price loses its last two digits, 150000 to 1500, and is then multiplied: 1500 x 3 x 2 =
    // 9000. The next line works the same way: 1500 x 10 x 3 = 45000.
    EXPECT_EQ(formula().GetGameRewardCoinByPeople(3, 2), "9000");
    EXPECT_EQ(formula().GetGameRewardCoinByCoin(10, 3), "45000");
    EXPECT_EQ(formula().GetGameRewardCoinByCoin(0, 3), "0");
}

TEST_F(FormulaDbTest, RewardCarsAreDrawnNearTheBestCar) {
    const struct {
        int best;
        std::set<int> ids;
    } cases[] = {{0, {0}},        {3, {0}},     {7, {2}},      {12, {3, 4, 5}},
                 {17, {7, 8, 9}}, {20, {7, 8}}, {30, {17, 18}}};
    // A fixed seed makes the draws repeatable. The comparison below needs 60 draws to hit every id
    // of the range at least once and none outside it.
    engine::Random::Seed(7);
    for (const auto& c : cases) {
        // Locks everything except car 0 again, so that each case depends on its own best car and
        // not on what was unlocked before.
        Sql("update GARAGE set IS_LOCKED = 1 where ID > 0");
        UnlockUpTo(c.best);
        std::set<int> drawn;
        for (const EntityGarage& car : formula().GetRewardCars(60)) drawn.insert(car.Id());
        EXPECT_EQ(drawn, c.ids) << "best car " << c.best;
    }
}

TEST_F(FormulaDbTest, SecondRewardListRepeatsTheBestCar) {
    UnlockUpTo(9);
    const auto cars = formula().GetRewardCars2(3);
    ASSERT_EQ(cars.size(), 3u);
    // Unlike the random list above, there is no draw here: the best car, 9, fills all three
    // places.
    for (const EntityGarage& car : cars) EXPECT_EQ(car.Id(), 9);
    EXPECT_TRUE(formula().GetRewardCars2(0).empty());
}

TEST_F(FormulaDbTest, EveryLocalisationKeyOfTheShippedDatabaseIsTranslated) {
    // Must come before FilePath, which is given only the language name and needs the folder to be
    // known.
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    for (std::string_view language : I18N::LANGUAGES) {
        std::ifstream in(I18N::FilePath(language), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const auto table = I18N::Parse(text.str());
        for (const char* query : {"select NAME from TASK", "select NAME from CHECK_IN",
                                  "select NAME from EARNING_CARD"}) {
            for (const ResultRow& row : Rows(query).rows) {
                // A table file that can't be opened gives an empty text and so no entries, which
                // makes every key from the database fail here.
                EXPECT_TRUE(table.entries.count(row.Text("NAME")))
                    << language << " lacks " << row.Text("NAME");
            }
        }
    }
}
