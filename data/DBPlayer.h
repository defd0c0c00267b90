#pragma once
#include <cstdint>
#include <string>

#include "data/EntityPlayer.h"

// The player's wallet and progress: the single PLAYER row (ID 0) and, for the coin balance,
// the settings-store key "Coin". Nothing is cached: every getter reads the whole row afresh.
// Amounts are decimal texts of any size.
class DBPlayer {
public:
    static DBPlayer& GetInstance();

    EntityPlayer GetPlayerInfo();

    bool GetIsFirstPlay();
    void SetFirstPlayFalse();

    int32_t GetLevel();
    void UpdateLevel(int32_t level);

    // The cached composition of the current level as JSON text; empty when there is none.
    std::string GetCacheGameData();
    // Stores the composed course's JSON text (the race serialises its record).
    void UpdateMapSort(const std::string& mapSortJson);
    // Clears the cache so that the next Level race composes its course afresh.
    void UpdateMapSort();

    int32_t GetUsingCar();
    void UpdateUsingCar(int32_t carId);
    // The best unlocked car (greatest SORT among IS_LOCKED = 0): its ID and its LEVEL.
    int32_t GetMaxUnlockCar();
    int32_t GetMaxUnlockCarLevel();

    std::string GetPlayerDiamondNum();
    // Return the new balance. The amount must be a decimal integer text.
    std::string AddPlayerDiamondNum(const std::string& diamondNum);
    std::string SubtractPlayerDiamondNum(const std::string& diamondNum);

    // The legacy PLAYER.COIN, read only to seed the settings store.
    std::string GetPlayerCoinNumOld();
    std::string GetPlayerCoinNum();
    std::string AddPlayerCoinNum(const std::string& coin);
    std::string SubtractPlayerCoinNum(const std::string& coin);

    int32_t GetPlayerRewardCarNum();
    void AddPlayerRewardCarNum(int32_t carNum);
    void SubtractPlayerCarNum(int32_t carNum);

    // Income multipliers in per cent (100 is x1); whole numbers.
    double GetBasicIncome();
    void UpdateBasicIncome(double basicIncome);
    double GetTemporaryIncome();
    // Adds to the running boost, so two prizes stack.
    void UpdateTemporaryIncome(double temporaryIncome);
    void ClearTemporaryIncome();

    int64_t GetIncomeFinishTime();
    void UpdateIncomeFinishTime(int64_t time);
    int64_t GetOutGameTime();
    void UpdateOutGameTime(int64_t time);

    int32_t GetPlaySound();
    // Toggles the sound switch and returns the new value.
    int32_t UpdatePlaySound();

    int32_t GetSafePeopleNum();
    void UpdateSafePeopleNum(int32_t num);

    int32_t GetDBVersion();
    void UpdateDBVersion(int32_t newVersion);

    // The settings-store key of the coin balance.
    static constexpr const char* KEY_COIN = "Coin";
    // Stands in for a legacy balance written in exponent form, which is no valid amount.
    static constexpr const char* EXPONENT_COIN_REPLACEMENT = "90000000000000000000";

private:
    DBPlayer() = default;
    void _SetDiamond(const std::string& diamond);
    std::string _CoinBalance();
};
