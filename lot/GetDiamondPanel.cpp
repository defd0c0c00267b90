/*
 * Adds the diamond reward to the shared video panel: GetDiamond starts the video, and _Pay credits
 * the wallet before the hub redraws its counter.
 */
#include "lot/GetDiamondPanel.h"

#include "core/menu/IMenuHub.h"
#include "data/DBPlayer.h"

void GetDiamondPanel::RegisterMethods(engine::Methods& methods) {
    RewardVideoPanel::RegisterMethods(methods);
    methods.Add("GetDiamond", [this] { GetDiamond(); });
}

void GetDiamondPanel::_Pay() {
    DBPlayer::GetInstance().AddPlayerDiamondNum(VIDEO_DIAMONDS);
    if (updateMainMenu) updateMainMenu->UpdateDiamond();
}
