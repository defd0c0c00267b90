/*
 * Presents a newly unlocked car and pays the reward for it. ShowPop has to come first: it
 * activates the popup, keeps the car and fills in the texts and the model. Collecting, closing and
 * a video's result all end in GetReward, which pays the player, reports the car's level to the
 * leaderboard and hides the popup. A native ad is requested when the popup is enabled and removed
 * when it is disabled.
 */
#include "lot/UnlockNewCar.h"

#include "core/AdManager.h"
#include "core/Constants.h"
#include "core/Formula.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/LeaderboardUtils.h"
#include "core/MusicControl.h"
#include "core/PlatformSide.h"
#include "core/VKUtils.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "data/BigNumber.h"
#include "data/DBPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lot/CarDisplayModel.h"

std::string UnlockNewCar::QuarterPrice(const std::string& price) {
    return (BigNumber::Parse(price) / BigNumber(4)).ToString();
}

void UnlockNewCar::Start() {
    if (btnGet) btnGet->onClick.AddListener([this] { BtnGetClick(); });
    // Closing collects as well, so dismissing the popup does not lose the reward, and it works
    // before the collect button has appeared.
    if (btnClose) btnClose->onClick.AddListener([this] { BtnGetClick(); });
    if (btnVideo) btnVideo->onClick.AddListener([this] { BtnVideoClick(); });
    // Only the first popup of a menu visit makes the player wait for the collect button.
    Invoke("ShowButton", 2.0f);
}

void UnlockNewCar::RegisterMethods(engine::Methods& methods) {
    // Start schedules ShowButton by this name, so the two strings must stay equal.
    methods.Add("ShowButton", [this] { ShowButton(); });
    methods.Add("PlayAnimator", [this] { PlayAnimator(); });
    methods.Add("BtnGetClick", [this] { BtnGetClick(); });
    methods.Add("BtnVideoClick", [this] { BtnVideoClick(); });
    methods.Add("OnClickBtnShare", [this] { OnClickBtnShare(); });
}

void UnlockNewCar::ShowButton() {
    if (btnGet) btnGet->gameObject()->SetActive(true);
}

void UnlockNewCar::OnEnable() {
    // The video button is offered only if a video is ready at this moment; BtnVideoClick asks
    // again, as that can change while the popup is open.
    if (btnVideo)
        btnVideo->gameObject()->SetActive(adManager && adManager->IsRewardedVideoLoaded());
    if (adManager && heightImage && referImage) {
        const float referHeight = referImage->rect().size.y;
        // Screen pixels per layout unit: a screen 1920 high over a reference 960 high gives 2. A
        // reference without height gives 0 instead of a division by zero.
        const float unit =
            referHeight > 0.0f ? static_cast<float>(engine::Screen::height()) / referHeight : 0.0f;
        adManager->ShowNativeAd(
            static_cast<float>(VKUtils::AdpixelHeight(heightImage->rect().size.y, unit)));
    }
    // Clears the model of the car shown before, so that two never stand in the popup together.
    if (car3DRoot) engine::GameObject::DestroyChildren(car3DRoot.get());
}

void UnlockNewCar::OnDisable() {
    if (adManager) adManager->DestroyNativeAd();
}

void UnlockNewCar::ShowPop(const EntityGarage& entityGarage) {
    // OnEnable empties car3DRoot, so activation must come before the model is created; the other
    // way round the new model would be removed.
    gameObject()->SetActive(true);
    _updateMainMenu = PageActions::FindHub(this);
    if (_updateMainMenu && _updateMainMenu->GetMusicControl())
        _updateMainMenu->GetMusicControl()->GetUnlockCar();
    // Kept as a copy, because the payout and the share happen after this call, when the caller's
    // car may no longer exist.
    _entityGarage = entityGarage;

    CarDisplayModel::Create(car3DRoot.get(), entityGarage.Id());
    if (carImage)
        carImage->SetSprite(
            engine::Resources::LoadSprite("Car/Car2D/car" + std::to_string(entityGarage.Id())));
    if (carProperty) {
        carProperty->SetText(
            I18N::Text("UNLOCK_NEW_CAR_LEVEL", {std::to_string(entityGarage.Level())}) +
            // A space after the colon; the property's texts hold its word and
            // figure together with a no-break space, so "155%" never wraps alone.
            ": " + I18N::Text("UNLOCK_NEW_CAR_PROPERTY", {entityGarage.Property()}));
    }
    if (diamondNum) diamondNum->SetText("X" + std::to_string(Constants::UNLOCKCAR_DIAMOND_NUM));
    if (goldNum)
        goldNum->SetText("X" +
                         Formula::GetInstance().Conversion(QuarterPrice(entityGarage.CoinNum())));
    PlayAnimator();
}

void UnlockNewCar::PlayAnimator() {
    if (!carImage) return;
    if (auto* animator = carImage->gameObject()->GetComponent<engine::Animator>())
        animator->SetTrigger("Play");
}

// Pays the single reward, or twice that when the status is success or fail; another status, such
// as a video closed early, pays once. The quarter is rounded down before doubling: a price of 1003
// gives 250, doubled 500. Without a car from ShowPop nothing is paid and the popup stays as it is.
void UnlockNewCar::GetReward(const std::string& more) {
    if (!_entityGarage) return;
    const std::string quarter = QuarterPrice(_entityGarage->CoinNum());
    const bool doubled = more == AdManager::RewardedVideoCallbackStatusSuccess ||
                         more == AdManager::RewardedVideoCallbackStatusFail;
    DBPlayer& player = DBPlayer::GetInstance();
    if (doubled) {
        player.AddPlayerDiamondNum(std::to_string(2 * Constants::UNLOCKCAR_DIAMOND_NUM));
        player.AddPlayerCoinNum(Formula::GetInstance().Multiply(quarter, "2"));
    } else {
        player.AddPlayerDiamondNum(std::to_string(Constants::UNLOCKCAR_DIAMOND_NUM));
        player.AddPlayerCoinNum(quarter);
    }
    // The coin counter follows at the hub's next tick.
    if (_updateMainMenu) _updateMainMenu->UpdateDiamond();
    LeaderboardUtils::SetCar(_entityGarage->Level());
    gameObject()->SetActive(false);
}

void UnlockNewCar::BtnGetClick() {
    if (_updateMainMenu && _updateMainMenu->GetMusicControl())
        _updateMainMenu->GetMusicControl()->StopUnlockCar();
    PageActions::ClickSound(_updateMainMenu.get());
    // The fail status counts as doubled in GetReward, so collecting pays the double reward without
    // a video.
    GetReward(AdManager::RewardedVideoCallbackStatusFail);
}

void UnlockNewCar::BtnVideoClick() {
    if (_updateMainMenu && _updateMainMenu->GetMusicControl())
        _updateMainMenu->GetMusicControl()->StopUnlockCar();
    PageActions::ClickSound(_updateMainMenu.get());
    if (adManager && adManager->IsRewardedVideoLoaded()) {
        // The video can outlast the popup, so its callback tests a Ref before paying.
        engine::Ref<UnlockNewCar> self(this);
        adManager->ShowRewardedVideo([self](const std::string& status) {
            if (self) self->PlayVideoAdResultsBack(status);
        });
    } else {
        // Nothing is paid here and the popup stays open, so the player can still collect.
        PageActions::Toast(_updateMainMenu.get(), gameObject(), "NO_AD_THIS_TIME");
    }
}

void UnlockNewCar::PlayVideoAdResultsBack(const std::string& status) {
    if (_updateMainMenu) _updateMainMenu->UpdateDot();
    GetReward(status);
}

void UnlockNewCar::OnClickBtnShare() {
    if (!_entityGarage) return;
    PlatformSide::Get().share(I18N::Text("SHARE_NEWCAR", {std::to_string(_entityGarage->Level())}));
}
