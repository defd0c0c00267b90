/*
 * Shows one earning card and passes a tap on it to the store. SetItem keeps a copy of the card and
 * the callback, writes the texts and picks the control that fits the card's status;
 * BuyEarningsCarTapWay later hands over that copy and does nothing before the first SetItem.
 */
#include "lot/GoldStorePropsScript.h"

#include <utility>

#include "core/Formula.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/menu/PageActions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
template <class T>
void show(const engine::Ref<T>& c, bool visible) {
    if (c) c->gameObject()->SetActive(visible);
}
}  // namespace

void GoldStorePropsScript::SetItem(BuyCallback buy, const EntityProps& carCellDate) {
    onBuy = std::move(buy);
    goldStorePropsData = carCellDate;
    // The card's name is a table key ("EARNING_CARD_NAME_3") holding its level.
    if (PropsTitleText)
        PropsTitleText->SetText(
            I18N::Text("GOLD_STORE_PROPS_LEVEL", {I18N::Text(carCellDate.Name())}));
    if (PropsSubTitleText)
        PropsSubTitleText->SetText(
            I18N::Text("GOLD_STORE_PROPS_EARNING", {std::to_string(carCellDate.Effect())}));
    // Exactly one of the three controls is shown: 0 gives the buy button, 1 the bought label, and
    // any other status the locked button.
    const int status = carCellDate.Status();
    show(BuyPropsButton, status == STATUS_FOR_SALE);
    show(buttonUnlockText, status == STATUS_BOUGHT);
    show(BuyCarButton, status != STATUS_FOR_SALE && status != STATUS_BOUGHT);
    // The price is written only while the button that sells the card is visible; otherwise the old
    // text stays.
    if (status == STATUS_FOR_SALE && GoldCoinText)
        GoldCoinText->SetText(Formula::GetInstance().Conversion(carCellDate.Price()));
}

void GoldStorePropsScript::BuyEarningsCarTapWay() {
    if (onBuy && goldStorePropsData) onBuy(this, *goldStorePropsData);
}

void GoldStorePropsScript::RegisterMethods(engine::Methods& methods) {
    methods.Add("BuyEarningsCarTapWay", [this] { BuyEarningsCarTapWay(); });
}
