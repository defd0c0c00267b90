// Plays the shipped catalogue out: a player who buys the cheapest car per merge value (quick buy
// or the store's coin cars), merges every pair at once and clears the lowest car off a full lot.
// Race rewards and offline income are left out, so real play is faster than this.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "data/DBGarage.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "tests/data/DataTestFixture.h"

namespace {

struct Catalogue {
    std::vector<mpz_class> price;
    std::vector<mpz_class> income;
};

Catalogue readCatalogue() {
    Catalogue c;
    for (const EntityGarage& car : DBGarage::GetInstance().GetGarage()) {
        c.price.emplace_back(car.CoinNum(), 10);
        c.income.emplace_back(car.Income(), 10);
    }
    return c;
}

mpz_class raised(const mpz_class& price) { return price * 1075 / 1000; }

// Cars the store sells for coins (videos counted as coins) while `best` is the best car.
std::vector<int> storeCoinCars(int best) {
    std::vector<int> ids;
    int last = best <= 2 ? best - 1 : best <= 3 ? best - 2 : best <= 9 ? best - 3 : best - 5;
    int first = best <= 2 ? std::max(0, best - 2) : 0;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    if (best <= 2) ids.push_back(0);
    return ids;
}

// Seconds of play at which each car is first made.
std::map<int, long> playOut(Catalogue c, mpz_class coin, size_t slots, int untilCar) {
    std::vector<int> lot;
    std::map<int, long> madeAt;
    int best = 0;
    long now = 0;
    while (best < untilCar && now < 30L * 86400) {
        std::sort(lot.begin(), lot.end());
        auto pair = std::adjacent_find(lot.begin(), lot.end());
        if (pair != lot.end()) {
            int made = *pair + 1;
            lot.erase(pair, pair + 2);
            lot.push_back(made);
            if (made > best) {
                best = made;
                madeAt[made] = now;
                coin += c.price[made] / 4;  // the new-car reward
            }
            continue;
        }
        std::vector<int> offers = storeCoinCars(best);
        offers.push_back(DBGarage::GoldBuyCarId(best));
        // Cheapest merge value: price / 2^id.
        int pick = *std::min_element(offers.begin(), offers.end(), [&](int a, int b) {
            return c.price[a] * (mpz_class(1) << b) < c.price[b] * (mpz_class(1) << a);
        });
        if (coin >= c.price[pick]) {
            if (lot.size() >= slots) lot.erase(lot.begin());
            coin -= c.price[pick];
            c.price[pick] = raised(c.price[pick]);
            lot.push_back(pick);
            continue;
        }
        mpz_class perTick = 0;
        for (int car : lot) perTick += c.income[car];
        if (perTick == 0) break;
        mpz_class wait = (c.price[pick] - coin + perTick - 1) / perTick;
        now += wait.get_si();
        coin += wait * perTick;
    }
    return madeAt;
}

}  // namespace

using PlayabilityTest = DataTest;

TEST_F(PlayabilityTest, NewPlayerCanBuyTwoFirstCarsAndMergeThemAtOnce) {
    Catalogue c = readCatalogue();
    mpz_class coin(DBPlayer::GetInstance().GetPlayerCoinNum(), 10);
    EXPECT_GE(coin, c.price[0] + raised(c.price[0]));
    EXPECT_GE(DBParking::GetInstance().GetParkingInfoNoCarAll().size(), 2u);
    EXPECT_EQ(DBGarage::GetInstance().GetGoldBuyCar()->Id(), 0);
}

TEST_F(PlayabilityTest, CatalogueGrowsSmoothlyIntoTheTopCars) {
    Catalogue c = readCatalogue();
    std::vector<EntityGarage> cars = DBGarage::GetInstance().GetGarage();
    for (size_t k = 1; k < c.price.size(); ++k) {
        SCOPED_TRACE(k);
        // Incomes double per level; prices rise by 2.5 to 3.5 times.
        EXPECT_GE(c.income[k] * 100, c.income[k - 1] * 190);
        EXPECT_LE(c.income[k] * 100, c.income[k - 1] * 210);
        EXPECT_GE(c.price[k] * 10, c.price[k - 1] * 25);
        EXPECT_LE(c.price[k] * 10, c.price[k - 1] * 35);
        EXPECT_GT(std::stoi(cars[k].DiamondNum()), std::stoi(cars[k - 1].DiamondNum()));
    }
}

TEST_F(PlayabilityTest, TimeToTheNextCarStaysPleasant) {
    Catalogue c = readCatalogue();
    mpz_class coin(DBPlayer::GetInstance().GetPlayerCoinNum(), 10);
    size_t slots = DBParking::GetInstance().GetParkingInfo().size();
    std::map<int, long> madeAt = playOut(c, coin, slots, 29);
    ASSERT_EQ(madeAt.size(), 29u) << "the lot stalls before car 29";

    EXPECT_EQ(madeAt[1], 0) << "the first merge needs no waiting";
    EXPECT_LE(madeAt[5], 5 * 60);
    EXPECT_LE(madeAt[10], 20 * 60);
    EXPECT_LE(madeAt[15], 2 * 3600);
    EXPECT_LE(madeAt[20], 12 * 3600);
    for (int k = 2; k <= 29; ++k) {
        long gap = madeAt[k] - madeAt[k - 1];
        EXPECT_LE(gap, 3L * 86400) << "car " << k;
    }
    for (auto [car, at] : madeAt) std::printf("car %2d after %8ld s\n", car, at);
}
