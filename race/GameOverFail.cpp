/*
 * Runs the screen for a lost race. Enabling it counts the failed task, requests a native ad and
 * turns the session's fail reason into a title and a line of text; disabling it destroys the ad.
 * The two button handlers report the choice under a mode-dependent event name, then go home
 * through the session or load the scene of the same mode again.
 */
#include "race/GameOverFail.h"

#include <string>

#include "core/AdManager.h"
#include "core/AnalyticsHelper.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/PlayerInfo.h"
#include "core/SceneNumbers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "race/NativeAdSlot.h"
#include "race/RaceSession.h"

namespace {
// A null result means there is nothing to report, so both button handlers test the pointer before
// sending the event.
const char* failEvent(GameType mode) {
    if (mode == GameType::Level) return "开始漂移_死亡";
    if (mode == GameType::Arena) return "多人模式_死亡";
    return nullptr;  // the Endless mode reports no failure screen
}

}  // namespace

void GameOverFail::OnEnable() {
    // Endless runs are left out of the failed-task count.
    if (gameCtrl && gameCtrl->GetGameType() != GameType::Unlimited)
        PlayerInfo::GetInstance().UpdateTaskFail();
    NativeAdSlot::Show(adManager.get(), heightImage.get(), referImage.get());
    // The ad slot above needs no session, but the texts do, so without one they keep their current
    // content.
    if (!gameCtrl) return;
    std::string title, reason;
    switch (gameCtrl->GetFailReason()) {
        case FailReason::FellOff:
            title = I18N::Text("RUN_FELL_TITLE");
            reason = I18N::Text("RUN_FELL");
            break;
        case FailReason::FinishedBehind:
            title = I18N::Text("RUN_BEATEN_TITLE");
            reason = I18N::Format(I18N::Text("RUN_FINISHED_PLACE"),
                                  {std::to_string(gameCtrl->GetRanking())});
            break;
        case FailReason::HitObstacle:
            title = I18N::Text("RUN_FAILED");
            reason = I18N::Text("RUN_CRASHED");
            break;
    }
    if (titleString) titleString->SetText(title);
    if (reasonString) reasonString->SetText(reason);
}

void GameOverFail::OnDisable() {
    if (adManager) adManager->DestroyNativeAd();
}

void GameOverFail::BackToHome() {
    if (gameCtrl)
        if (const char* name = failEvent(gameCtrl->GetGameType()))
            AnalyticsHelper::AddAnalyticsTrackEvent(name, "操作", "返回首页");
    if (gameCtrl) gameCtrl->BackToHome();
}

void GameOverFail::TryAgain() {
    // Without a session the retry falls back to Level, which reports the Level event and loads the
    // Level scene.
    const GameType mode = gameCtrl ? gameCtrl->GetGameType() : GameType::Level;
    if (const char* name = failEvent(mode))
        AnalyticsHelper::AddAnalyticsTrackEvent(name, "操作", "再次挑战");
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(mode == GameType::Level   ? scene_numbers::kLevel
                                    : mode == GameType::Arena ? scene_numbers::kArena
                                                              : scene_numbers::kEndless);
}
