/*
 * Turns a tap into a rewarded video, and the status the video reports into currency. The three
 * prize buttons share _ShowVideo, which is given the member function to run when the ad reports
 * back; those functions hand fixed amounts to RewardFlight. Start has to run before a tap can
 * work, since it binds the buttons and finds the hub used for the click sound and the toasts.
 */
#include "lot/InAppPurchase.h"

#include "core/AdManager.h"
#include "core/AnalyticsHelper.h"
#include "core/RewardFlight.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "lot/PopScript.h"

namespace {
// Both the success and the fail status earn the prize; every other status earns nothing.
bool Pays(const std::string& status) {
    return status == AdManager::RewardedVideoCallbackStatusSuccess ||
           status == AdManager::RewardedVideoCallbackStatusFail;
}
}  // namespace

void InAppPurchase::Start() {
    _updateMainMenu = PageActions::FindHub(this);
    if (engine::GameObject* parent = gameObject()->parent())
        if (engine::GameObject* pop = parent->Find("PopRootCanvas"))
            _popScript = pop->GetComponent<PopScript>();
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    if (btnCoin) btnCoin->onClick.AddListener([this] { OnClickBtnCoin(); });
    if (btnDiamond) btnDiamond->onClick.AddListener([this] { OnClickBtnDiamond(); });
    if (btnCD) btnCD->onClick.AddListener([this] { OnClickBtnCD(); });
}

void InAppPurchase::RegisterMethods(engine::Methods& methods) {
    methods.Add("Close", [this] { Close(); });
    methods.Add("OnClickBtnCoin", [this] { OnClickBtnCoin(); });
    methods.Add("OnClickBtnDiamond", [this] { OnClickBtnDiamond(); });
    methods.Add("OnClickBtnCD", [this] { OnClickBtnCD(); });
}

// The page is only deactivated, so its listeners and the hub found in Start serve the next opening
// too.
void InAppPurchase::Close() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_钻石关闭点击");
    PageActions::ClickSound(_updateMainMenu.get());
    gameObject()->SetActive(false);
}

// Without a manager or a loaded video the tap ends in a toast and `back` never runs, so no prize
// can come from it.
void InAppPurchase::_ShowVideo(const char* prizeKind,
                               void (InAppPurchase::*back)(const std::string&)) {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_钻石关闭点击", "奖品类型", prizeKind);
    if (adManager && adManager->IsRewardedVideoLoaded()) {
        // The status may arrive when the page is already gone, so the callback keeps a Ref and
        // tests it before calling through the member pointer.
        engine::Ref<InAppPurchase> self(this);
        adManager->ShowRewardedVideo([self, back](const std::string& status) {
            if (self) (self.get()->*back)(status);
        });
    } else {
        PageActions::Toast(_updateMainMenu.get(), gameObject(), "NO_AD_THIS_TIME");
    }
}

void InAppPurchase::OnClickBtnCoin() { _ShowVideo("金币", &InAppPurchase::PlayVideoCoinBack); }
void InAppPurchase::OnClickBtnDiamond() {
    _ShowVideo("钻石", &InAppPurchase::PlayVideoDiamondBack);
}
void InAppPurchase::OnClickBtnCD() { _ShowVideo("金币和钻石", &InAppPurchase::PlayVideoCDBack); }

void InAppPurchase::PlayVideoCoinBack(const std::string& status) {
    if (Pays(status)) RewardFlight::Coins(VIDEO_COINS);
}

void InAppPurchase::PlayVideoDiamondBack(const std::string& status) {
    if (Pays(status)) RewardFlight::Diamonds(VIDEO_DIAMONDS);
}

// One paying status gives both prizes, 50 diamonds and 5000000 coins; any other status shows the
// same toast as a missing ad.
void InAppPurchase::PlayVideoCDBack(const std::string& status) {
    if (Pays(status)) {
        RewardFlight::Diamonds(BOTH_DIAMONDS);
        RewardFlight::Coins(BOTH_COINS);
    } else {
        PageActions::Toast(_updateMainMenu.get(), gameObject(), "NO_AD_THIS_TIME");
    }
}
