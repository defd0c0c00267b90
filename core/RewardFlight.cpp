/*
 * Both functions credit the player first and broadcast the same amount second, so listeners run
 * when the reward is already counted.
 */
#include "core/RewardFlight.h"

#include "core/EventCenter.h"
#include "data/DBPlayer.h"

namespace RewardFlight {

void Coins(const std::string& amount) {
    DBPlayer::GetInstance().AddPlayerCoinNum(amount);
    EventCenter::Broadcast(EventTypeGame::FeiJinBi, amount);
}

void Diamonds(const std::string& amount) {
    DBPlayer::GetInstance().AddPlayerDiamondNum(amount);
    EventCenter::Broadcast(EventTypeGame::FeiZuanShi, amount);
}

}  // namespace RewardFlight
