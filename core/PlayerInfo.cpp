/*
 * Gives the race scenes one place to read and change the player's progress. It keeps no data of
 * its own: level, coins and diamonds go to DBPlayer, reward sums and display texts to Formula,
 * task progress to DBTaskTable and the level event to AnalyticsHelper.
 */
#include "core/PlayerInfo.h"

#include "core/AnalyticsHelper.h"
#include "core/Constants.h"
#include "core/Formula.h"
#include "data/DBPlayer.h"
#include "data/DBTaskTable.h"

PlayerInfo& PlayerInfo::GetInstance() {
    // Created on the main thread by the race scenes only, so a plain test is enough.
    static PlayerInfo* instance = nullptr;
    if (!instance) instance = new PlayerInfo();
    return *instance;
}

int32_t PlayerInfo::GetLevel() const { return DBPlayer::GetInstance().GetLevel(); }

EntityPlayer PlayerInfo::GetPlayerInfo() const { return DBPlayer::GetInstance().GetPlayerInfo(); }

// The amount is handed on as decimal text, the form AddPlayerDiamondNum is given.
void PlayerInfo::AddDiamond(int32_t num) const {
    DBPlayer::GetInstance().AddPlayerDiamondNum(std::to_string(num));
}

// The product is formed in 64 bits because a signed 32-bit overflow would be undefined.
void PlayerInfo::AddDiamond3(int32_t num) const {
    AddDiamond(static_cast<int32_t>(static_cast<int64_t>(num) * 3));
}

std::string PlayerInfo::GetCoinByCoin(int32_t coinNum, int32_t times) const {
    return Formula::GetInstance().GetGameRewardCoinByCoin(coinNum, times);
}

std::string PlayerInfo::GetCoinByPeople(int32_t peopleNum, int32_t times) const {
    return Formula::GetInstance().GetGameRewardCoinByPeople(peopleNum, times);
}

std::string PlayerInfo::FormatCoin(const std::string& coin) const {
    return Formula::GetInstance().Conversion(coin);
}

void PlayerInfo::AddCoin(const std::string& coin) const {
    DBPlayer::GetInstance().AddPlayerCoinNum(coin);
}

// Reads the stored level and writes one more, so each call advances the player again; call it once
// per passed level.
void PlayerInfo::UpdateLevel() const { DBPlayer::GetInstance().UpdateLevel(GetLevel() + 1); }

void PlayerInfo::UpdateBestRecord(int32_t score) const {
    DBPlayer::GetInstance().UpdateSafePeopleNum(score);
}

void PlayerInfo::UpdateTaskSuc() const {
    DBTaskTable::GetInstance().UpdateTaskDayDateOtherPages(Constants::TASK_TYPE_THROUGH);
}

void PlayerInfo::UpdateTaskFail() const {
    DBTaskTable::GetInstance().UpdateTaskDayDateOtherPages(Constants::TASK_TYPE_GAME_FAILED);
}

// The level is read at the time of the call, so the order relative to UpdateLevel decides which
// number is reported.
void PlayerInfo::CountPassedLevel() const {
    AnalyticsHelper::AddAnalyticsTrackEvent("闯关模式", "关卡", std::to_string(GetLevel()));
}
