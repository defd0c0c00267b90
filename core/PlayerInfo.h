#pragma once
#include <cstdint>
#include <string>

#include "data/EntityPlayer.h"

// The race scenes' one door to the player record, the reward formulas and the daily-task
// counters. It keeps nothing: every call reads or writes the database at once.
class PlayerInfo {
public:
    static PlayerInfo& GetInstance();

    // The next Level-mode level to play.
    int32_t GetLevel() const;
    EntityPlayer GetPlayerInfo() const;
    void AddDiamond(int32_t num) const;
    // Adds three times `num` (a 32-bit product): the tripled reward of a video.
    void AddDiamond3(int32_t num) const;
    std::string GetCoinByCoin(int32_t coinNum, int32_t times) const;
    std::string GetCoinByPeople(int32_t peopleNum, int32_t times) const;
    std::string FormatCoin(const std::string& coin) const;
    void AddCoin(const std::string& coin) const;
    // Reads the level again, so two calls advance it by two.
    void UpdateLevel() const;
    void UpdateBestRecord(int32_t score) const;
    // A Level race won / a race lost, for the daily tasks.
    void UpdateTaskSuc() const;
    void UpdateTaskFail() const;
    void CountPassedLevel() const;

private:
    PlayerInfo() = default;
};
