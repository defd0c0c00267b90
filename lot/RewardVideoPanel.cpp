/*
 * Offers a rewarded video and requests a native ad sized to the layout while the panel is enabled.
 * OnEnable passes the measured height on and OnDisable destroys the ad, so the two must stay
 * paired. The video's result closes the panel and decides whether _Pay runs.
 */
#include "lot/RewardVideoPanel.h"

#include "core/AdManager.h"
#include "core/I18N.h"
#include "core/VKUtils.h"
#include "core/menu/IMenuHub.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {
// A missing object or RectTransform gives 0, which OnEnable treats as not measurable for the
// reference.
float heightOf(const engine::Ref<engine::GameObject>& o) {
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->rect().size.y : 0.0f;
}
}  // namespace

void RewardVideoPanel::Awake() {
    if (btnAD) btnAD->onClick.AddListener([this] { _WatchVideo(); });
}

void RewardVideoPanel::OnEnable() {
    const float reference = heightOf(referImage);
    // A zero reference height must stop here, because the next line divides by it.
    if (!adManager || reference <= 0.0f) return;
    // Screen pixels per layout unit: a screen 1920 high over a reference of 1280 gives 1.5.
    const float unit = static_cast<float>(engine::Screen::height()) / reference;
    VKUtils::GetInstance().Adpixel(heightOf(heightImage), unit, adManager.get());
}

void RewardVideoPanel::OnDisable() {
    if (adManager) adManager->DestroyNativeAd();
}

void RewardVideoPanel::Close() { gameObject()->SetActive(false); }

void RewardVideoPanel::RegisterMethods(engine::Methods& methods) {
    methods.Add("Close", [this] { Close(); });
}

void RewardVideoPanel::_WatchVideo() {
    if (adManager && adManager->IsRewardedVideoLoaded()) {
        engine::Ref<RewardVideoPanel> self(this);
        adManager->ShowRewardedVideo([self](const std::string& status) {
            if (self) self->_OnVideoResult(status);
        });
        return;
    }
    if (updateMainMenu) updateMainMenu->ShowFlyText(gameObject(), I18N::Text("NO_AD_THIS_TIME"));
}

void RewardVideoPanel::_OnVideoResult(const std::string& status) {
    gameObject()->SetActive(false);
    // Only a video closed early goes unpaid; every other status pays.
    if (status != AdManager::RewardedVideoCallbackStatusClose) _Pay();
}
