/*
 * Shows one catalogue car with its price and sells it for coins. SetParkingData supplies the car
 * that BuyCar later charges for, so a tap before any car was set buys nothing. A purchase takes
 * the coins, stores the raised price through DBGarage and then hands the car to the hub, which
 * also refreshes the coin display. The hub is looked up on demand and cached.
 */
#include "lot/ParkingFastBuy.h"

#include <stdexcept>

#include "core/AnalyticsHelper.h"
#include "core/Formula.h"
#include "core/I18N.h"
#include "core/MusicControl.h"
#include "data/BigNumber.h"
#include "data/DBGarage.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/LotHub.h"

namespace {

void openUnderRoot(const char* child) {
    engine::GameObject* root = engine::GameObject::FindObject("MainRootCanvas");
    if (engine::GameObject* page = root ? root->Find(child) : nullptr) page->SetActive(true);
}
}  // namespace

// The search starts at the grandparent and is repeated on each call until it finds a hub; the
// result can still be null, so callers test it.
LotHub* ParkingFastBuy::_Hub() {
    if (!_updateMainMenu) {
        engine::GameObject* parent = gameObject()->parent();
        engine::GameObject* grandparent = parent ? parent->parent() : nullptr;
        if (grandparent) _updateMainMenu = grandparent->GetComponentInParent<LotHub>();
    }
    return _updateMainMenu.get();
}

void ParkingFastBuy::Start() {
    _Hub();
    if (btnBuy) btnBuy->onClick.AddListener([this] { BuyCar(); });
}

void ParkingFastBuy::SetParkingData(const std::optional<EntityGarage>& entityGarage) {
    // No car to offer: the picture becomes a transparent sprite and the price text is left as it
    // is.
    if (!entityGarage) {
        if (btnFastBuy) btnFastBuy->SetSprite(engine::Resources::LoadSprite("UI/img_trans"));
        return;
    }
    _entityGarage = entityGarage;
    if (btnFastBuy)
        btnFastBuy->SetSprite(
            engine::Resources::LoadSprite("Car/Car2D/car" + std::to_string(entityGarage->Id())));
    if (txtPrice) txtPrice->SetText(Formula::GetInstance().Conversion(entityGarage->CoinNum()));
}

std::string ParkingFastBuy::RaisedPrice(const std::string& price) {
    // The factor 1.075 is applied in whole numbers: 1234 × 1075 = 1326550, and dropping three
    // digits leaves 1326. Small prices may not move: 13 gives 13975 and stays 13, while 14 gives
    // 15050 and becomes 15.
    std::string raised = Formula::GetInstance().Multiply(price, "1075");
    // Three digits off divides by a thousand; a product that short is below one coin.
    return raised.size() > 3 ? raised.substr(0, raised.size() - 3) : "0";
}

void ParkingFastBuy::BuyCar() {
    // Logged before any check, so it counts taps and not purchases.
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_快速购买点击");
    LotHub* hub = _Hub();
    if (MusicControl* music = hub ? hub->GetMusicControl() : nullptr) music->PlayBuy();

    engine::GameObject* toastTarget =
        gameObject()->parent() ? gameObject()->parent()->parent() : nullptr;
    // The free slot is checked before the wallet, so a full lot never takes coins or opens a shop
    // page.
    if (!DBParking::GetInstance().GetParkingInfoNoCarFirst()) {
        if (hub) hub->ShowFlyText(toastTarget, I18N::Text("GOLD_STORE_NO_CAR"));
        return;
    }
    if (!_entityGarage) return;

    DBPlayer& player = DBPlayer::GetInstance();
    // Wallet and price are copied outside the try block so that the catch can quote both.
    const std::string wallet = player.GetPlayerCoinNum();
    const std::string price = _entityGarage->CoinNum();
    try {
        // Both texts are parsed before anything is charged, so an unreadable number leaves the
        // wallet untouched. Coins equal to the price are enough.
        if (BigNumber::Parse(wallet) < BigNumber::Parse(price)) {
            if (hub) hub->ShowFlyText(toastTarget, I18N::Text("GOLD_STORE_NO_GOLD"));
            // A price of exactly 5000000 still opens the purchase page; the video panel needs a
            // higher one.
            openUnderRoot(BigNumber::Parse(price) > BigNumber::Parse(VIDEO_PANEL_PRICE)
                              ? "GetGoldPanel"
                              : "InAppPurchaseRootCanvasGN");
            return;
        }
        player.SubtractPlayerCoinNum(price);
        DBGarage::GetInstance().UpDateGoldStoreCarPrice(RaisedPrice(price), _entityGarage->Id());
        if (hub) {
            hub->UpdateCoin();
            hub->UpdateBuyNewCar(*_entityGarage);
            if (hub->TeachingShowing()) {
                // The setting is written before UpdateTeaching is called, so the hub refreshes the
                // tutorial with the new value already in the store.
                engine::SettingsStore::Instance().SetInt("first", 0);
                hub->UpdateTeaching();
            }
        }
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("快速购买BigInteger.Parse异常:用户金币->" + wallet + "车价->" +
                                    price);
    }
}
