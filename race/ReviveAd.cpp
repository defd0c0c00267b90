/*
 * Offers a revive while the inherited countdown runs. If time runs out, a results pop is shown; if
 * the player accepts, AdRetry hides the offer and OnVideoResult either recovers the race or ends
 * it.
 */
#include "race/ReviveAd.h"

#include "core/AdManager.h"
#include "core/AnalyticsHelper.h"
#include "engine/core/GameObject.h"
#include "race/PopName.h"
#include "race/RaceSession.h"

void ReviveAd::_OnCountdownEnd() {
    // Once the offer is taken, the countdown may no longer end the race.
    if (_isRevive) return;
    gameObject()->SetActive(false);
    _ResetText();
    if (gameCtrl)
        gameCtrl->ShowPop(gameCtrl->GetGameType() == GameType::Unlimited ? PopName::GAME_SUC
                                                                         : PopName::GAME_OVER);
}

void ReviveAd::AdRetry() {
    if (gameCtrl)
        AnalyticsHelper::AddAnalyticsTrackEvent(
            gameCtrl->GetGameType() == GameType::Unlimited ? "无尽模式_死亡" : "开始漂移_死亡",
            "操作", "复活");
    gameObject()->SetActive(false);
    _isRevive = true;
    // With no ad manager or no loaded video, the revive is granted straight away through the same
    // path as a watched one.
    if (!adManager || !adManager->IsRewardedVideoLoaded()) {
        OnVideoResult(AdManager::RewardedVideoCallbackStatusSuccess);
        return;
    }
    // The callback can arrive after this component is gone; the Ref then tests false and the
    // result is dropped.
    engine::Ref<ReviveAd> self(this);
    adManager->ShowRewardedVideo([self](const std::string& status) {
        if (self) self->OnVideoResult(status);
    });
}

void ReviveAd::OnVideoResult(const std::string& status) {
    // Only the close status ends the race; any other goes on to the revive.
    if (status == AdManager::RewardedVideoCallbackStatusClose) {
        gameObject()->SetActive(false);
        if (gameCtrl) {
            gameCtrl->ShowPop(PopName::GAME_OVER);
            gameCtrl->SetGameState(GameState::End);
        }
        return;
    }
    // Stops the offer's own countdown before the race resumes.
    CancelInvoke("_ReadyCount");
    _ResetText();
    _isRevive = false;
    if (gameCtrl) {
        gameCtrl->RecoverGame();
        gameCtrl->SetGameState(GameState::Playing);
    }
}
