/*
 * Checks the car catalogue in GARAGE and the rules that pick a car from it: the gold offer, the
 * car in use and the best unlocked one. Writes go through DBGarage and DBPlayer, and the following
 * read has to show them.
 */
#include <gtest/gtest.h>

#include "data/DBGarage.h"
#include "data/DBPlayer.h"
#include "tests/data/DataTestFixture.h"

using GarageTest = DataTest;

namespace {
DBGarage& garage() { return DBGarage::GetInstance(); }
// Starts at 1 because car 0 ships unlocked. Unlocking a car twice does no harm, which the rising
// calls below rely on.
void unlockUpTo(int32_t id) {
    for (int32_t i = 1; i <= id; ++i) garage().UnlockNewCar(i);
}
}  // namespace

TEST_F(GarageTest, CatalogueHolds39CarsInIdOrderWithOnlyCarZeroUnlocked) {
    std::vector<EntityGarage> cars = garage().GetGarage();
    ASSERT_EQ(cars.size(), 39u);
    for (int32_t i = 0; i < 39; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cars[i].Id(), i);
        EXPECT_EQ(cars[i].Level(), i + 1);
        EXPECT_EQ(cars[i].Sort(), i + 1);
        EXPECT_EQ(cars[i].IsLocked(), i == 0 ? 0 : 1);
        EXPECT_EQ(cars[i].Property(), std::to_string(5 * (i + 1)) + "%");
        EXPECT_EQ(cars[i].UnlockRewardDiamond(), std::to_string(i + 1));
        EXPECT_EQ(cars[i].AdTime(), "");
    }
}

TEST_F(GarageTest, GoldBuyCarFollowsTheBestUnlockedCar) {
    const int32_t offered[] = {0, 0, 1, 1, 1, 1, 2, 3, 4, 5, 5, 5, 6, 7, 8};
    for (int32_t m = 0; m < 15; ++m) EXPECT_EQ(DBGarage::GoldBuyCarId(m), offered[m]) << m;

    struct Case {
        int32_t best;
        int32_t offer;
    };
    // The best cars must rise from case to case, since nothing locks a car again within the test.
    for (Case c : {Case{0, 0}, Case{2, 1}, Case{10, 5}, Case{20, 14}}) {
        unlockUpTo(c.best);
        auto car = garage().GetGoldBuyCar();
        ASSERT_TRUE(car.has_value());
        EXPECT_EQ(car->Id(), c.offer) << "best " << c.best;
    }
}

TEST_F(GarageTest, PriceAndAdTimeUpdatesAreSeenByTheNextRead) {
    garage().UpDateGoldStoreCarPrice("12345", 3);
    garage().UpDateGoldStoreCarSeeAdTime("1800000000.25", 3);
    auto car = garage().GetCarById(3);
    ASSERT_TRUE(car.has_value());
    EXPECT_EQ(car->CoinNum(), "12345");
    EXPECT_EQ(car->AdTime(), "1800000000.25");
    // The neighbour keeps its price, so the update touched only the given id.
    EXPECT_EQ(garage().GetCarById(2)->CoinNum(), "16900");
}

TEST_F(GarageTest, LookupsByIdAndState) {
    EXPECT_FALSE(garage().GetCarById(39).has_value());
    DBPlayer::GetInstance().UpdateUsingCar(7);
    // Car 7 is still locked here; the lookup does not ask for an unlocked car.
    EXPECT_EQ(garage().GetUsingCar().Id(), 7);
    unlockUpTo(4);
    EXPECT_EQ(garage().GetMaxUnlockCar().Id(), 4);
}

TEST_F(GarageTest, InsertingAnExistingCarFails) {
    // The argument is a ready list of SQL values, and id 5 is already taken.
    EXPECT_ANY_THROW(garage().InsertNewCar("5,'30%',6,1,'1','1','1','6','','4',6"));
    EXPECT_EQ(garage().GetGarage().size(), 39u);
}
