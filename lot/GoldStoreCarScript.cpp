/*
 * Decides how one car may be bought and dresses its cell to match. SetItem stores the car and the
 * callback, asks BuyType for the button look, with VideoAllowed judging the stored video time, and
 * passes the look to SetUIButtonStatus. The matching buy kind stays in _buyStatus until the next
 * SetItem, and BuyCarTapWay hands it to the store with the car.
 */
#include "lot/GoldStoreCarScript.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "core/Formula.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/menu/PageActions.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void show(GetI18N* holder, bool visible) {
    if (holder) holder->gameObject()->SetActive(visible);
}
}  // namespace

// The rule depends on d, the distance below the best unlocked car a, and on how high a is. With a
// = 7, car 6 is not sold, car 5 costs diamonds, car 4 is a video (or coins while the video is held
// back) and cars 3 to 0 cost coins. With a = 12, cars 11 and 10 are not sold, 9 and 8 cost
// diamonds, 7 is the video and the rest cost coins.
int GoldStoreCarScript::BuyType(int a, int carId, bool videoAllowed) {
    const int d = a - carId;
    const int videoOrCoin = videoAllowed ? TYPE_VIDEO : TYPE_COIN;
    // The best car and those above it are not sold, except car 0 while it is itself the best, so
    // that a new player can buy something.
    if (d <= 0) return a <= 2 && carId == 0 ? TYPE_COIN : TYPE_NO_SALE;
    if (a <= 2) return TYPE_COIN;
    if (a == 3) return d == 1 ? TYPE_DIAMOND : TYPE_COIN;
    if (a <= 9) {
        if (d == 1) return TYPE_NO_SALE;
        if (d == 2) return TYPE_DIAMOND;
        if (d == 3) return videoOrCoin;
        return TYPE_COIN;
    }
    if (d <= 2) return TYPE_NO_SALE;
    if (d <= 4) return TYPE_DIAMOND;
    if (d == 5) return videoOrCoin;
    return TYPE_COIN;
}

bool GoldStoreCarScript::VideoAllowed(const std::string& adTime, double now) {
    if (adTime.empty()) return true;
    // strtod sets errno on a range error but does not clear it, so an older ERANGE would otherwise
    // be taken for this call's.
    errno = 0;
    char* end = nullptr;
    const double last = std::strtod(adTime.c_str(), &end);
    // A stored time that is no number cannot hold the offer back.
    if (end == adTime.c_str() || *end != '\0' || errno == ERANGE) return true;
    // The limit itself still counts as waiting: a video at 1000 blocks the offer at 37000 and
    // frees it at 37001.
    return now - last > AD_COOL_DOWN_SECONDS;
}

// The two numberings differ by one (TYPE_COIN is 0, BUY_COIN is "1"), so a look must be translated
// here; no sale falls to the default.
const char* GoldStoreCarScript::BuyStatusOf(int type) {
    switch (type) {
        case TYPE_COIN:
            return BUY_COIN;
        case TYPE_DIAMOND:
            return BUY_DIAMOND;
        case TYPE_VIDEO:
            return BUY_VIDEO;
        default:
            return BUY_NONE;
    }
}

void GoldStoreCarScript::SetItem(BuyCallback buy, const EntityGarage& carCellDate) {
    onBuy = std::move(buy);
    goldStoreCarData = carCellDate;
    _buyStatus = BUY_NONE;
    // "Lv.2" in the player's language, as the garage's tiles write it.
    if (carTitltText)
        carTitltText->SetText(I18N::Text("CAR_LEVEL_SHORT", {std::to_string(carCellDate.Level())}));
    if (catImage)
        catImage->SetSprite(
            engine::Resources::LoadSprite("Car/Car2D/car" + std::to_string(carCellDate.Id())));

    const double now = static_cast<double>(engine::WallClock::NowUnixSeconds());
    // The look is worked out only here, so an offer that comes back while the store is open shows
    // at the next SetItem.
    const int type = BuyType(DBPlayer::GetInstance().GetMaxUnlockCar(), carCellDate.Id(),
                             VideoAllowed(carCellDate.AdTime(), now));
    _buyStatus = BuyStatusOf(type);
    SetUIButtonStatus(type, CarButton.get(), buttonImage.get(), buttonText.get(),
                      buttonUnlockText.get(), FreeText.get());
}

void GoldStoreCarScript::SetUIButtonStatus(int type, engine::Button* button, engine::Image* icon,
                                           GetI18N* text, GetI18N* unlockText, GetI18N* freeText) {
    const char* buttonSprite = nullptr;
    const char* iconSprite = nullptr;
    std::string price;
    switch (type) {
        case TYPE_COIN:
            buttonSprite = "UI/UI_shop_btn_lv";
            iconSprite = "UI/UI_icon_gold";
            if (goldStoreCarData)
                price = Formula::GetInstance().Conversion(goldStoreCarData->CoinNum());
            break;
        case TYPE_DIAMOND:
            buttonSprite = "UI/UI_shop_btn_lv";
            iconSprite = "UI/UI_bg2_day1";
            if (goldStoreCarData)
                price = Formula::GetInstance().Conversion(goldStoreCarData->DiamondNum());
            break;
        case TYPE_VIDEO:
            buttonSprite = "UI/UI_btn_3beilingqu";
            break;
        case TYPE_NO_SALE:
            buttonSprite = "UI/UI_task_btn_gray";
            break;
        default:
            // An unknown type leaves the whole button as it was.
            return;
    }
    if (button)
        if (auto* image = button->gameObject()->GetComponent<engine::Image>())
            image->SetSprite(engine::Resources::LoadSprite(buttonSprite));
    if (icon) {
        icon->gameObject()->SetActive(iconSprite != nullptr);
        icon->SetSprite(iconSprite ? engine::Resources::LoadSprite(iconSprite) : nullptr);
    }
    // The price is still empty for a video or no sale, which clears the one a reused cell showed
    // before.
    if (text) text->SetText(price);
    show(unlockText, type == TYPE_NO_SALE);
    if (unlockText)
        unlockText->SetText(type == TYPE_NO_SALE ? I18N::Text("GOLD_STORE_STAT_UNLOCK") : "");
    show(freeText, type == TYPE_VIDEO);
}

// A cell that is not for sale calls the store too, with BUY_NONE, for which TapBuyCar has no
// purchase branch.
void GoldStoreCarScript::BuyCarTapWay() {
    if (onBuy && goldStoreCarData) onBuy(this, *goldStoreCarData, _buyStatus);
}

void GoldStoreCarScript::RegisterMethods(engine::Methods& methods) {
    methods.Add("BuyCarTapWay", [this] { BuyCarTapWay(); });
}
