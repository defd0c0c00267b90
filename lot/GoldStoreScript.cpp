/*
 * Runs the gold store: it fills the car and card lists from the database and carries out the
 * purchases their cells ask for. Each refresh reads the records again, matches them to the cells
 * by position and gives every used cell a callback into TapBuyCar or TapBuyEarningsCard. Those
 * check the balance, take the payment, store the new state and then tell the hub to redraw. A
 * video purchase is split in two: TapBuyCar remembers the car in adCarCellDate, and
 * PlayVideoAdResultsBack finishes when the ad reports back.
 */
#include "lot/GoldStoreScript.h"

#include "core/AdManager.h"
#include "core/AnalyticsHelper.h"
#include "core/Formula.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "data/BigNumber.h"
#include "data/DBErningCardTable.h"
#include "data/DBGarage.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "lot/GoldStoreCarScript.h"
#include "lot/GoldStorePropsScript.h"

namespace {
// Children without a Cell component are skipped and the order is kept, because cells are paired
// with records by index. A missing list gives no cells.
template <class Cell>
std::vector<engine::Ref<Cell>> CollectCells(engine::GameObject* list) {
    std::vector<engine::Ref<Cell>> cells;
    if (!list) return cells;
    for (engine::GameObject* child : list->children())
        if (auto* cell = child->GetComponent<Cell>()) cells.emplace_back(cell);
    return cells;
}

// What a cell's buy button calls: the store's purchase, while the store lives.
GoldStoreCarScript::BuyCallback carBuyer(GoldStoreScript* store) {
    return [ref = engine::Ref<GoldStoreScript>(store)](
               GoldStoreCarScript* cell, const EntityGarage& car, const std::string& buyStatus) {
        if (ref) ref->TapBuyCar(cell, car, buyStatus);
    };
}

GoldStorePropsScript::BuyCallback cardBuyer(GoldStoreScript* store) {
    return [ref = engine::Ref<GoldStoreScript>(store)](GoldStorePropsScript* cell,
                                                       const EntityProps& card) {
        if (ref) ref->TapBuyEarningsCard(cell, card);
    };
}
}  // namespace

// The hub is looked up on first use and again for as long as none is found, so no method depends
// on an earlier start-up step. It may still return null.
IMenuHub* GoldStoreScript::_Hub() {
    if (!_updateMainMenu) _updateMainMenu = PageActions::FindHub(this);
    return _updateMainMenu.get();
}

void GoldStoreScript::_Toast(const std::string& key) {
    PageActions::Toast(_Hub(), gameObject(), key);
}

// Closing only hides the page, so each opening rebuilds both lists with the current prices, best
// car and video times.
void GoldStoreScript::OnEnable() {
    GetPageDateCreateUpdateCarUI();
    GetPageDateCreateUpdatePropsUI();
}

void GoldStoreScript::RegisterMethods(engine::Methods& methods) {
    methods.Add("TapCarViewShow", [this] { TapCarViewShow(); });
    methods.Add("TapPropsViewShow", [this] { TapPropsViewShow(); });
    methods.Add("CloseGoldStore", [this] { CloseGoldStore(); });
    methods.Add("GetPageDateCreateUpdateUI", [this] { GetPageDateCreateUpdateUI(); });
}

void GoldStoreScript::GetPageDateCreateUpdateUI() {
    GetPageDateCreateUpdateCarUI();
    GetPageDateCreateUpdatePropsUI();
}

void GoldStoreScript::GetPageDateCreateUpdateCarUI() {
    goldStoreCarArr = DBGarage::GetInstance().GetGarage();
    goldStoreCarCellArr = CollectCells<GoldStoreCarScript>(goldStoreCarListView.get());
    for (size_t i = 0; i < goldStoreCarCellArr.size(); ++i) {
        // Spare cells are hidden, and records beyond the last cell are not shown: 12 cells and 10
        // cars leave cells 10 and 11 off.
        const bool used = i < goldStoreCarArr.size();
        goldStoreCarCellArr[i]->gameObject()->SetActive(used);
        if (used) goldStoreCarCellArr[i]->SetItem(carBuyer(this), goldStoreCarArr[i]);
    }
}

void GoldStoreScript::GetPageDateCreateUpdatePropsUI() {
    goldStorePropsArr = DBErningCardTable::GetInstance().GetGoldStorePropsList();
    goldStorePropsCellArr = CollectCells<GoldStorePropsScript>(goldStorePropsListView.get());
    for (size_t i = 0; i < goldStorePropsCellArr.size(); ++i) {
        const bool used = i < goldStorePropsArr.size();
        goldStorePropsCellArr[i]->gameObject()->SetActive(used);
        if (used) goldStorePropsCellArr[i]->SetItem(cardBuyer(this), goldStorePropsArr[i]);
    }
}

void GoldStoreScript::_ShowTab(bool cars) {
    PageActions::ClickSound(_Hub());
    if (CarScrollView) CarScrollView->SetActive(cars);
    if (PropsScrollView) PropsScrollView->SetActive(!cars);
    const auto shown = engine::Resources::LoadSprite("UI/button_biaoti_4");
    const auto other = engine::Resources::LoadSprite("UI/button_biaoti_3");
    if (TopImageOne) TopImageOne->SetSprite(cars ? shown : other);
    if (TopImageTwo) TopImageTwo->SetSprite(cars ? other : shown);
}

void GoldStoreScript::TapCarViewShow() { _ShowTab(true); }
void GoldStoreScript::TapPropsViewShow() { _ShowTab(false); }

// Raises a price by 7.5 percent on whole-number strings: times 1075, then the last three digits
// are dropped, which divides by 1000 and rounds down. "2000" gives "2150000" and so "2150"; "100"
// gives "107500" and so "107". A product of three digits or fewer is below 1000 and becomes "0".
std::string GoldStoreScript::RaisedPrice(const std::string& price) {
    std::string raised = Formula::GetInstance().Multiply(price, "1075");
    if (raised.size() <= 3) return "0";
    raised.resize(raised.size() - 3);
    return raised;
}

void GoldStoreScript::TapBuyCar(GoldStoreCarScript* carCell, const EntityGarage& carCellDate,
                                const std::string& buyPriceType) {
    IMenuHub* hub = _Hub();
    PageActions::ClickSound(hub);
    DBPlayer& player = DBPlayer::GetInstance();
    const BigNumber coins = BigNumber::Parse(player.GetPlayerCoinNum());
    const BigNumber diamonds = BigNumber::Parse(player.GetPlayerDiamondNum());
    // A free parking place is required for every way of paying, so it is looked for before any
    // coins, diamonds or video are used.
    noCarDate = DBParking::GetInstance().GetParkingInfoNoCarFirst();
    if (!noCarDate) {
        _Toast("GOLD_STORE_NO_CAR");
        return;
    }

    if (buyPriceType == GoldStoreCarScript::BUY_COIN) {
        const BigNumber price = BigNumber::Parse(carCellDate.CoinNum());
        // The amounts are compared as BigNumber because strings compare by character, which would
        // put "9" above "10".
        if (coins < price) {
            gameObject()->SetActive(false);
            // A price above VIDEO_PANEL_PRICE leads to the coin video panel, a lower or equal one
            // to the purchase page.
            if (price > BigNumber::Parse(VIDEO_PANEL_PRICE)) {
                _Toast("GOLD_STORE_NO_GOLD");
                PageActions::OpenUnderRoot("GetGoldPanel");
            } else {
                AnalyticsHelper::AddAnalyticsTrackEvent("首页_钻石打开点击");
                // The page is opened under the parent because this object has just been made
                // inactive, and a child of it would stay hidden.
                PageActions::Open(gameObject()->parent(), "InAppPurchaseRootCanvasGN");
            }
            return;
        }
        AnalyticsHelper::AddAnalyticsTrackEvent("首页_车行点击", "购买类型", "金币购买");
        player.SubtractPlayerCoinNum(carCellDate.CoinNum());
        const std::string raised = RaisedPrice(carCellDate.CoinNum());
        DBGarage::GetInstance().UpDateGoldStoreCarPrice(raised, carCellDate.Id());
        // A copy is needed: on a tap, carCellDate refers to the cell's own record, which SetItem
        // below overwrites. The payment above must use the old price, while the cell and the hub
        // get the raised one.
        EntityGarage bought = carCellDate;
        bought.SetCoinNum(raised);
        if (carCell) carCell->SetItem(carBuyer(this), bought);
        if (hub) {
            hub->UpdateCoin();
            hub->UpdateBuyNewCar(bought);
        }
        _Toast("GOLD_STORE_SUCCESS_BUY");
    } else if (buyPriceType == GoldStoreCarScript::BUY_DIAMOND) {
        // Buying with diamonds leaves the car's price as it is, so the cell needs no refresh.
        if (diamonds >= BigNumber::Parse(carCellDate.DiamondNum())) {
            AnalyticsHelper::AddAnalyticsTrackEvent("首页_车行点击", "购买类型", "钻石购买");
            player.SubtractPlayerDiamondNum(carCellDate.DiamondNum());
            if (hub) {
                hub->UpdateDiamond();
                hub->UpdateBuyNewCar(carCellDate);
            }
            _Toast("GOLD_STORE_SUCCESS_BUY");
        } else {
            PageActions::OpenUnderRoot("InAppPurchaseRootCanvasGN");
            _Toast("GOLD_STORE_NO_DIAMOND");
        }
    } else if (buyPriceType == GoldStoreCarScript::BUY_VIDEO) {
        AnalyticsHelper::AddAnalyticsTrackEvent("首页_车行点击", "购买类型", "广告购买");
        // The result arrives in a later callback, so the car is copied into a member; the cell's
        // record may have been replaced by then.
        adCarCellDate = carCellDate;
        if (adManager && adManager->IsRewardedVideoLoaded()) {
            engine::Ref<GoldStoreScript> self(this);
            adManager->ShowRewardedVideo([self](const std::string& status) {
                if (self) self->PlayVideoAdResultsBack(status);
            });
        } else {
            // No time is stored when no ad is ready, so the offer stays open for another try.
            _Toast("NO_AD_THIS_TIME");
        }
    }
}

void GoldStoreScript::PlayVideoAdResultsBack(const std::string& status) {
    if (!adCarCellDate) return;
    // Even a video closed early uses up this car's offer for ten hours.
    const double now = static_cast<double>(engine::WallClock::NowUnixSeconds());
    DBGarage::GetInstance().UpDateGoldStoreCarSeeAdTime(std::to_string(static_cast<long long>(now)),
                                                        adCarCellDate->Id());
    // With the new time stored, BuyType no longer allows the video and this car's button turns to
    // coins. The rebuild replaces the cells' records but not adCarCellDate, which is still needed
    // below.
    GetPageDateCreateUpdateCarUI();
    // Any other status ends here, with the offer used up and no car handed over.
    if (status != AdManager::RewardedVideoCallbackStatusSuccess &&
        status != AdManager::RewardedVideoCallbackStatusFail)
        return;
    if (IMenuHub* hub = _Hub()) {
        hub->UpdateBuyNewCar(*adCarCellDate);
        hub->UpdateDot();
    }
    _Toast("GOLD_STORE_SUCCESS_RECEIVE");
}

void GoldStoreScript::TapBuyEarningsCard(GoldStorePropsScript* propsCell,
                                         const EntityProps& carCellDate) {
    IMenuHub* hub = _Hub();
    PageActions::ClickSound(hub);
    if (carCellDate.Status() == GoldStorePropsScript::STATUS_BOUGHT) return;
    DBPlayer& player = DBPlayer::GetInstance();
    if (BigNumber::Parse(player.GetPlayerCoinNum()) >= BigNumber::Parse(carCellDate.Price())) {
        AnalyticsHelper::AddAnalyticsTrackEvent("首页_道具卡点击", "道具卡等级",
                                                std::to_string(carCellDate.Id()));
        // The new basic income is 100 plus the card's effect, so a card with effect 20 stores 120.
        player.SubtractPlayerCoinNum(carCellDate.Price());
        // The last card bought decides the bonus; bonuses do not add up.
        player.UpdateBasicIncome(static_cast<double>(carCellDate.Effect()) + 100.0);
        DBErningCardTable& cards = DBErningCardTable::GetInstance();
        cards.UpdateGoldStorePropsBuyStatus(carCellDate.Id(), GoldStorePropsScript::STATUS_BOUGHT);
        // Buying a card puts the next one on sale: card 3 opens card 4. The test against the
        // highest id keeps the last card from opening one that does not exist.
        if (cards.GetMaxId() >= carCellDate.Id() + 1)
            cards.UpdateGoldStorePropsBuyStatus(carCellDate.Id() + 1,
                                                GoldStorePropsScript::STATUS_FOR_SALE);
        // Runs after both status changes so that the list shows them. It also rewrites the cell
        // record that carCellDate refers to on a tap, so read nothing from carCellDate after this.
        GetPageDateCreateUpdatePropsUI();
        if (hub) {
            hub->UpdateCoin();
            hub->CalculatedIncome();
        }
    } else {
        _Toast("GOLD_STORE_NO_GOLD");
        PageActions::OpenUnderRoot("InAppPurchaseRootCanvasGN");
    }
}

void GoldStoreScript::CloseGoldStore() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_车行_道具卡_关闭点击");
    PageActions::ClickSound(_Hub());
    gameObject()->SetActive(false);
}
