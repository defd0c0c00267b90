/*
 * Turns the time the game was closed into a coin amount once, in Start, and lets the buttons
 * settle that amount at different multiples. Start also sets _getAgain, which BtnCloseClick reads
 * later to choose between paying and giving the reward up. Paying ends in GetReward, which
 * restarts the away clock through SetGetRewardTime, hides the popup and passes the coins to
 * RewardFlight. When a video is ready, its buttons pay from the ad callback and not from the tap.
 */
#include "lot/OfflinePop.h"

#include "core/AdManager.h"
#include "core/Constants.h"
#include "core/Formula.h"
#include "core/I18N.h"
#include "core/MusicControl.h"
#include "core/RewardFlight.h"
#include "core/VKUtils.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/MenuPageContracts.h"
#include "core/menu/PageActions.h"
#include "data/BigNumber.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
template <class T>
void show(const engine::Ref<T>& c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}
// A non-zero GetOutGameTime wins; 0 means falling back to the time SetGetRewardTime stored. With
// neither, or with unreadable text, base is 0 and the result is the whole Unix time, which Start
// caps.
int64_t awaySeconds() {
    const int64_t outGameTime = DBPlayer::GetInstance().GetOutGameTime();
    int64_t base = outGameTime;
    if (base == 0) {
        const std::string key = engine::SettingsStore::Instance().GetString(
            Constants::KEY_GET_OFFLINE_REWARD_TIME, "0");
        // std::stoll throws different types for text that is no number and for one out of range,
        // so the catch takes their common base.
        try {
            base = std::stoll(key);
        } catch (const std::exception&) {
            engine::LogError("the stored offline reward time is not a number: \"" + key + "\"");
            base = 0;
        }
    }
    return VKUtils::GetUnixTimeSeconds() - base;
}
}  // namespace

void OfflinePop::Start() {
    int64_t seconds = awaySeconds();
    // Exactly 14400 seconds still counts as an ordinary absence; 14401 is the first value that
    // sets _getAgain and is cut back to 14400.
    if (seconds >= MAX_SECONDS + 1) {
        _getAgain = true;
        seconds = MAX_SECONDS;
    }
    // Unset buttons are skipped; btnClose and btnLingQu share one handler, so they behave alike in
    // both modes.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (OfflinePop::*op)()) {
        if (button) button->onClick.AddListener([this, op] { (this->*op)(); });
    };
    bind(btnClose, &OfflinePop::BtnCloseClick);
    bind(btnLingQu, &OfflinePop::BtnCloseClick);
    bind(btnDiamond, &OfflinePop::BtnDiamondClick);
    bind(btnAd, &OfflinePop::BtnAdClick);
    bind(btnGetAgain, &OfflinePop::BtnGetAgain);

    _offlineRewardCoin = Formula::GetInstance().GetOfflineRewardCoin(seconds);
    if (coinNum) coinNum->SetText(Formula::GetInstance().Conversion(_offlineRewardCoin));
    _updateMainMenu = PageActions::FindHub(this);

    if (_getAgain) {
        show(title2, false);
        show(titleGetAgain, true);
        if (_VideoReady()) {
            show(btnLingQu, false);
            show(btnDiamond, false);
            show(btnAd, false);
            show(btnGetAgain, true);
        } else {
            // With no video ready, diamonds are the only way to win the reward back; a player
            // short of them gets btnLingQu, which in this mode closes without paying.
            const bool diamonds = CheckDiamondNum();
            show(btnDiamond, diamonds);
            show(btnLingQu, !diamonds);
            show(btnAd, false);
            show(btnGetAgain, false);
        }
        return;
    }
    if (_VideoReady()) return;
    show(btnAd, false);
    if (!tiaoChouJiang) return;
    // Without a video the turntable is offered first; closing it brings this popup back.
    engine::GameObject* turntable =
        gameObject()->parent() ? gameObject()->parent()->Find("TurntableRootCanvas") : nullptr;
    // Without a turntable page the popup simply stays open, with btnAd hidden.
    if (!turntable) return;
    turntable->SetActive(true);
    if (auto* detour = turntable->GetComponentInChildren<ITurntableDetour>(true))
        detour->SetLiXianTiaoZhuan(true);
    gameObject()->SetActive(false);
}

void OfflinePop::RegisterMethods(engine::Methods& methods) {
    methods.Add("BtnCloseClick", [this] { BtnCloseClick(); });
    methods.Add("BtnDiamondClick", [this] { BtnDiamondClick(); });
    methods.Add("BtnAdClick", [this] { BtnAdClick(); });
    methods.Add("BtnGetAgain", [this] { BtnGetAgain(); });
}

bool OfflinePop::_VideoReady() { return adManager && adManager->IsRewardedVideoLoaded(); }

void OfflinePop::_Click() {
    if (_updateMainMenu && _updateMainMenu->GetMusicControl())
        _updateMainMenu->GetMusicControl()->PlayButtonClick();
}

void OfflinePop::_Toast(const char* key) {
    if (_updateMainMenu) _updateMainMenu->ShowFlyText(gameObject(), I18N::Text(key));
}

void OfflinePop::_HideLeaderboard() {
    engine::GameObject* parent = gameObject()->parent();
    if (engine::GameObject* o = parent ? parent->Find("MainMenu/CarMenu/leaderboard") : nullptr)
        o->SetActive(false);
}

// A balance that does not parse as a number counts as too few diamonds.
bool OfflinePop::CheckDiamondNum() {
    const auto diamonds = BigNumber::TryParse(DBPlayer::GetInstance().GetPlayerDiamondNum());
    return diamonds && *diamonds >= BigNumber(Constants::OFFLINE_DIAMOND_NUM);
}

void OfflinePop::BtnCloseClick() {
    _Click();
    // After too long an absence, closing gives the reward up: the clock restarts but no coins are
    // paid. Otherwise closing pays the smallest multiple.
    if (_getAgain) {
        SetGetRewardTime();
        gameObject()->SetActive(false);
    } else {
        GetReward(1);
    }
    _HideLeaderboard();
}

void OfflinePop::BtnDiamondClick() {
    _Click();
    // The balance is checked at the tap because Start leaves btnDiamond alone after an ordinary
    // absence, whatever the player owns.
    if (CheckDiamondNum()) {
        DBPlayer::GetInstance().SubtractPlayerDiamondNum(
            std::to_string(Constants::OFFLINE_DIAMOND_NUM));
        if (_updateMainMenu) _updateMainMenu->UpdateDiamond();
        GetReward(2);
        return;
    }
    // Nothing is settled here: the popup stays open and the away clock keeps its value, so the
    // reward can still be taken afterwards.
    _Toast("TURNTABLE_GET_DIAMOND");
    engine::GameObject* root = engine::GameObject::FindObject("MainRootCanvas");
    if (engine::GameObject* page = root ? root->Find("InAppPurchaseRootCanvasGN") : nullptr)
        page->SetActive(true);
}

void OfflinePop::BtnAdClick() {
    _Click();
    if (_VideoReady()) {
        // The result may come after this popup is gone, so the callback holds a Ref and tests it
        // instead of using a bare this.
        engine::Ref<OfflinePop> self(this);
        adManager->ShowRewardedVideo([self](const std::string& status) {
            if (self) self->PlayVideoAdResultsBack(status);
        });
        return;
    }
    // No video at the time of the tap still pays the smallest multiple, unlike BtnGetAgain, which
    // then only shows the toast.
    _Toast("NO_AD_THIS_TIME");
    GetReward(1);
}

void OfflinePop::PlayVideoAdResultsBack(const std::string& status) {
    if (_updateMainMenu) _updateMainMenu->UpdateDot();
    // A video closed early pays as a plain close does; every other status pays the higher
    // multiple.
    GetReward(status == AdManager::RewardedVideoCallbackStatusClose ? 1 : 2);
}

void OfflinePop::BtnGetAgain() {
    _Click();
    if (_VideoReady()) {
        engine::Ref<OfflinePop> self(this);
        adManager->ShowRewardedVideo([self](const std::string& status) {
            if (self) self->PlayVideoAdResultsBackForGetAgain(status);
        });
        return;
    }
    _Toast("NO_AD_THIS_TIME");
}

// The status is ignored: any result of this video wins the reward back at the smallest multiple.
void OfflinePop::PlayVideoAdResultsBackForGetAgain(const std::string&) {
    if (_updateMainMenu) _updateMainMenu->UpdateDot();
    GetReward(1);
}

// Both writes are needed: awaySeconds reads the stored time only while the out-of-game time is 0.
void OfflinePop::SetGetRewardTime() {
    engine::SettingsStore::Instance().SetString(Constants::KEY_GET_OFFLINE_REWARD_TIME,
                                                std::to_string(VKUtils::GetUnixTimeSeconds()));
    DBPlayer::GetInstance().UpdateOutGameTime(0);
}

void OfflinePop::GetReward(int multiple) {
    SetGetRewardTime();
    Formula& formula = Formula::GetInstance();
    // Each pass adds the amount to itself, so multiple is a count of doublings, not a factor: 500
    // coins become 1000 for 1 and 2000 for 2.
    for (int i = 0; i < multiple; ++i)
        _offlineRewardCoin =
            formula.NumberAddOrSubCalculation(_offlineRewardCoin, _offlineRewardCoin, true);
    gameObject()->SetActive(false);
    _HideLeaderboard();
    RewardFlight::Coins(_offlineRewardCoin);
}
