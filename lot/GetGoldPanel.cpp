/*
 * Adds the coin reward to the shared video panel, showing the quick-buy car's price in Awake and
 * crediting that car's price in _Pay.
 */
#include "lot/GetGoldPanel.h"

#include "core/Formula.h"
#include "core/menu/IMenuHub.h"
#include "data/DBGarage.h"
#include "data/DBPlayer.h"
#include "engine/ui/Text.h"

void GetGoldPanel::Awake() {
    RewardVideoPanel::Awake();
    std::optional<EntityGarage> car = DBGarage::GetInstance().GetGoldBuyCar();
    if (coinNum && car) coinNum->SetText(Formula::GetInstance().Conversion(car->CoinNum()));
}

void GetGoldPanel::RegisterMethods(engine::Methods& methods) {
    RewardVideoPanel::RegisterMethods(methods);
    methods.Add("GetCoin", [this] { GetCoin(); });
}

void GetGoldPanel::_Pay() {
    // The car is looked up again, so the payment can differ from the amount shown in Awake;
    // without a car nothing is paid.
    std::optional<EntityGarage> car = DBGarage::GetInstance().GetGoldBuyCar();
    if (!car) return;
    DBPlayer::GetInstance().AddPlayerCoinNum(car->CoinNum());
    if (updateMainMenu) updateMainMenu->UpdateCoin();
}
