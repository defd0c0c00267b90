/*
 * Shows one prize and, on collecting, announces it. ShowPop credits coins or diamonds, remembers
 * amount and type, and picks the icon and caption; BtnGetClick later uses the remembered pair to
 * broadcast the matching flight event. Cars and income boosts have no event and just close the
 * popup.
 */
#include "lot/PopScript.h"

#include "core/EventCenter.h"
#include "core/Formula.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PopScript::Start() {
    _updateMainMenu = PageActions::FindHub(this);
    if (btnGet) btnGet->onClick.AddListener([this] { BtnGetClick(); });
}

void PopScript::RegisterMethods(engine::Methods& methods) {
    methods.Add("BtnGetClick", [this] { BtnGetClick(); });
}

void PopScript::ShowPop(const std::string& amount, int type) {
    // The raw amount is kept, not the caption, because BtnGetClick passes it on as the event's
    // value.
    numStr = amount;
    rewardType = type;
    // The prize is the player's from here on, like the cars and boosts applied before the popup
    // opened; collecting only shows it flying in.
    if (type == TYPE_COIN) DBPlayer::GetInstance().AddPlayerCoinNum(amount);
    if (type == TYPE_DIAMOND) DBPlayer::GetInstance().AddPlayerDiamondNum(amount);
    gameObject()->SetActive(true);
    if (popDiamondRoot) popDiamondRoot->SetActive(true);
    // Points at the member that holds the chosen icon, so the loop below can compare addresses and
    // leave just that one visible.
    const engine::Ref<engine::Image>* icon = nullptr;
    std::string text;
    switch (type) {
        case TYPE_DIAMOND:
            icon = &imageDiamond;
            text = "X" + amount;
            break;
        case TYPE_COIN:
            icon = &imageCoin;
            text = "X" + Formula::GetInstance().Conversion(amount);
            break;
        case TYPE_CAR:
            icon = &imageGift;
            text = "X" + amount;
            break;
        case TYPE_INCOME:
            icon = &imageCard;
            // Income is a percentage: an amount of "20" reads "+20%", where a car count of "2"
            // reads "X2".
            text = "+" + amount + "%";
            break;
        default:
            // An unknown type leaves the popup open with its earlier icon and caption.
            return;
    }
    for (const auto* each : {&imageDiamond, &imageCoin, &imageGift, &imageCard})
        if (*each) (*each)->gameObject()->SetActive(each == icon);
    if (num) num->SetText(text);
}

void PopScript::BtnGetClick() {
    PageActions::ClickSound(_updateMainMenu.get());
    // No crediting belongs here: ShowPop has already done it, and a second one would pay the prize
    // twice.
    gameObject()->SetActive(false);
    // Every prize was applied when the popup opened; the flight is the picture of it.
    if (rewardType == TYPE_COIN) {
        EventCenter::Broadcast(EventTypeGame::FeiJinBi, numStr);
    } else if (rewardType == TYPE_DIAMOND) {
        EventCenter::Broadcast(EventTypeGame::FeiZuanShi, numStr);
    }
}
