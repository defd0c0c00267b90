#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/EntityGarage.h"

// Exact arithmetic on coin amounts (BigNumber texts), their short display form, and the reward
// formulas derived from the car catalogue and the parking lot. One instance per process.
class Formula {
public:
    static Formula& GetInstance();

    // Short display form of an amount: "1.2K", "35.7AB". Texts under four characters come back
    // unchanged; longer texts that are not whole numbers throw std::invalid_argument.
    std::string Conversion(std::string_view mNumStr) const;
    // Exact sum (isAddOrSub true) or difference as canonical text; throws std::invalid_argument
    // with the game's diagnostic message when either text is not a whole number.
    std::string NumberAddOrSubCalculation(std::string_view beforeNumStr,
                                          std::string_view rearNumStr, bool isAddOrSub) const;
    // Exact product of two digit texts by long multiplication; anything else (a sign, a space, an
    // empty text) throws std::invalid_argument.
    std::string Multiply(std::string_view num1, std::string_view num2) const;

    // The turntable's coin prize: ten times the quick-buy car's price ("0" appended).
    std::string CalculateCoinForTurntable() const;
    // Race rewards for rescued people and collected coins: the quick-buy car's price without its
    // last two digits, times the count times `times` (a 32-bit product).
    std::string GetGameRewardCoinByPeople(int32_t peopleNum, int32_t times) const;
    std::string GetGameRewardCoinByCoin(int32_t coinNum, int32_t times) const;
    // `num` reward cars drawn near the best unlocked car.
    std::vector<EntityGarage> GetRewardCars(int32_t num) const;
    // `num` copies of the best unlocked car.
    std::vector<EntityGarage> GetRewardCars2(int32_t num) const;
    // Coins earned during `offlineSeconds` away: one tick of the lot's income per six seconds.
    std::string GetOfflineRewardCoin(int64_t offlineSeconds) const;

    // The id range [lo, hi) that reward cars are drawn from, given the best unlocked car id.
    static std::pair<int, int> RewardCarIdRange(int maxUnlockCar);
    // A race reward: the car price without its last two digits, times `count`.
    std::string RaceRewardCoin(std::string_view carPrice, int32_t count) const;
    // The lot's income of one six-second tick: (per-cent multiplier x summed car income) / 100.
    std::string IncomeOfOneTick(double incomePercent, std::string_view incomeSum) const;
    // Coins earned away from the game: one tick per six whole seconds (a negative span pays 0).
    std::string OfflineRewardForTicks(std::string_view tickIncome, int64_t offlineSeconds) const;

private:
    Formula() = default;
    // COIN_NUM of the car that quick buy offers, or nothing when the catalogue has none.
    static std::string _GoldBuyCarPrice();
};
