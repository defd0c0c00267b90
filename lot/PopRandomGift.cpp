/*
 * Runs the gift popup from tap to payout: GetDiamond plays a video if one is loaded, and the
 * callback closes the popup, credits the diamonds and refreshes the hub's display. Without a video
 * only a toast appears and the popup stays open.
 */
#include "lot/PopRandomGift.h"

#include "core/AdManager.h"
#include "core/AnalyticsHelper.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

// A hub assigned beforehand is kept; the search is only the fallback.
void PopRandomGift::Start() {
    if (!updateMainMenu) updateMainMenu = PageActions::FindHub(this);
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    if (getDiamond) getDiamond->onClick.AddListener([this] { GetDiamond(); });
}

void PopRandomGift::RegisterMethods(engine::Methods& methods) {
    methods.Add("Close", [this] { Close(); });
    methods.Add("GetDiamond", [this] { GetDiamond(); });
}

void PopRandomGift::Close() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_无人机关闭点击");
    gameObject()->SetActive(false);
}

void PopRandomGift::GetDiamond() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_无人机_看广告领钻石");
    if (adManager && adManager->IsRewardedVideoLoaded()) {
        // The callback tests the Ref first, since the popup may be gone when the result comes.
        engine::Ref<PopRandomGift> self(this);
        adManager->ShowRewardedVideo([self](const std::string& status) {
            if (self) self->PlayVideoAdResultsBack(status);
        });
    } else {
        PageActions::Toast(updateMainMenu.get(), gameObject(), "NO_AD_THIS_TIME");
    }
}

void PopRandomGift::PlayVideoAdResultsBack(const std::string& status) {
    // Closing comes first, so the popup goes away whatever the status, and the close event is
    // logged here too.
    Close();
    // Success and Fail both pay; any other status, such as a video closed early, pays nothing.
    if (status != AdManager::RewardedVideoCallbackStatusSuccess &&
        status != AdManager::RewardedVideoCallbackStatusFail)
        return;
    DBPlayer::GetInstance().AddPlayerDiamondNum(VIDEO_DIAMONDS);
    if (updateMainMenu) updateMainMenu->UpdateDiamond();
}
