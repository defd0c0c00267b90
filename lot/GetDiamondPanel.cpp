/*
 * Offers the base panel's video flow under the name "GetDiamond" and, as its payout, credits a
 * fixed sum before redrawing the counter.
 */
#include "lot/GetDiamondPanel.h"

#include "data/DBPlayer.h"
#include "lot/UpdateMainMenu.h"

void GetDiamondPanel::RegisterMethods(engine::Methods& methods) {
    RewardVideoPanel::RegisterMethods(methods);
    methods.Add("GetDiamond", [this] { GetDiamond(); });
}

void GetDiamondPanel::_Pay() {
    DBPlayer::GetInstance().AddPlayerDiamondNum(VIDEO_DIAMONDS);
    if (updateMainMenu) updateMainMenu->UpdateDiamond();
}
