/*
 * Settles a finished race and leads the player out of it. Enabling the screen fills in the totals
 * and, for an Endless run, compares the distance with the stored record. A claim then goes one of
 * two ways: home and next pay the single reward and leave once the claim animations have reported
 * back, while the video route pays first and leaves the screen open for a later press. `_claimed`,
 * `_adAwardIsGot` and `btnSwitch` carry that state between the handlers, and progress is recorded
 * before the payout on both routes.
 */
#include "race/GameOverSuc.h"

#include "core/AdManager.h"
#include "core/AnalyticsHelper.h"
#include "core/EventCenter.h"
#include "core/Formula.h"
#include "core/I18N.h"
#include "core/LeaderboardUtils.h"
#include "core/PlatformSide.h"
#include "core/PlayerInfo.h"
#include "core/SceneNumbers.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/ClaimAwardAnima.h"
#include "race/EndlessMapInfo.h"
#include "race/LevelInfo.h"
#include "race/MusicController.h"
#include "race/NativeAdSlot.h"
#include "race/RaceSession.h"
#include "race/RealtimeData.h"
#include "race/TrackUtils.h"

namespace {
// Unlike a lookup that may yield null, this gives a name for every mode, with Endless as the
// default, so `_Analytics` passes it on unchecked.
const char* resultsEvent(GameType mode) {
    switch (mode) {
        case GameType::Level:
            return "开始漂移_成功到达终点";
        case GameType::Arena:
            return "多人模式_成功到达终点";
        default:
            return "无尽模式_死亡";
    }
}
}  // namespace

void GameOverSuc::Awake() { btnSwitch = true; }

// The multiplier goes into the pickup part and the people part separately, before the two are
// combined. The amount stays text throughout, and the claim code compares it with "0" to decide
// whether a coin animation is due, so the no-session result must be exactly that string.
std::string GameOverSuc::CoinReward(int times) const {
    if (!gameCtrl) return "0";
    const PlayerInfo& info = PlayerInfo::GetInstance();
    return Formula::GetInstance().NumberAddOrSubCalculation(
        info.GetCoinByCoin(gameCtrl->GetCoinNum(), times),
        info.GetCoinByPeople(gameCtrl->GetRescuedPeopleNum(), times), true);
}

void GameOverSuc::OnEnable() {
    NativeAdSlot::Show(adManager.get(), heightImage.get(), referImage.get());
    btnSwitch = true;
    if (!gameCtrl) return;
    if (_diamondString) _diamondString->SetText("X" + std::to_string(gameCtrl->GetDiamond()));
    if (_rescuedString)
        _rescuedString->SetText("X" + std::to_string(gameCtrl->GetRescuedPeopleNum()));
    if (_coinString)
        _coinString->SetText("X" + PlayerInfo::GetInstance().FormatCoin(CoinReward(1)));
    EventCenter::Broadcast(EventTypeGame::CaiDan);

    if (gameCtrl->GetGameType() == GameType::Unlimited) {
        auto& store = engine::SettingsStore::Instance();
        // Seeding the record with "0" gives the first run a number to be compared with.
        if (!store.Has(RealtimeData::KEY_DISTANCE_RECORD))
            store.SetString(RealtimeData::KEY_DISTANCE_RECORD, "0");
        std::string distance = txtDistance ? txtDistance->text() : "0m";
        if (runDistanceString) runDistanceString->SetText(distance);
        // Drops the trailing unit so that the rest can be stored and parsed: "350m" is shown in
        // full above, then becomes "350". An empty text is left alone, because pop_back on an
        // empty string is undefined, and std::stod then throws into the catch below.
        if (!distance.empty()) distance.pop_back();
        try {
            const double run = std::stod(distance);
            const double best = std::stod(store.GetString(RealtimeData::KEY_DISTANCE_RECORD, "0"));
            if (run > best) {
                store.SetString(RealtimeData::KEY_DISTANCE_RECORD, distance);
                // The cast cuts off any fraction, so 350.9 reaches the leaderboard as 350 while
                // the stored record keeps the full text.
                LeaderboardUtils::SetDistanceForEndless(static_cast<int64_t>(run));
                if (QueenTxt) QueenTxt->SetActive(true);
            }
        } catch (const std::exception&) {
            // An unreadable distance or record is no new record; the stored value stays.
        }
        // Placed after the catch, so the map info is reset whether or not the distance could be
        // read or beat the record.
        EndlessMapInfo::GetInstance().ResetMapInfo();
    }
    if (gameCtrl->GetGameType() == GameType::Level) PlayerInfo::GetInstance().UpdateTaskSuc();

    if (_adAwardBtn) {
        // Starts disabled and is switched on only if nothing has been claimed yet and a video is
        // loaded at this moment.
        _adAwardBtn->SetInteractable(false);
        if (!_claimed && adManager && adManager->IsRewardedVideoLoaded())
            _adAwardBtn->SetInteractable(true);
    }
}

void GameOverSuc::OnDisable() {
    if (adManager) adManager->DestroyNativeAd();
}

void GameOverSuc::_Analytics(const char* action) const {
    if (gameCtrl)
        AnalyticsHelper::AddAnalyticsTrackEvent(resultsEvent(gameCtrl->GetGameType()), "操作",
                                                action);
}

// Records the result of the race by mode. In the Level case the leaderboard call comes before
// UpdateLevel, so it receives the level as it stood during the race. The later steps
// `_InterstitialDue` and `_NextLevelWithAdHandle` read the values left behind here.
void GameOverSuc::_Progress() {
    if (!gameCtrl) return;
    const PlayerInfo& info = PlayerInfo::GetInstance();
    switch (gameCtrl->GetGameType()) {
        case GameType::Level:
            LeaderboardUtils::SetLevel(info.GetLevel());
            info.CountPassedLevel();
            info.UpdateLevel();
            LevelInfo::GetInstance().EmptyMapCache();
            break;
        case GameType::Arena: {
            TrackUtils& utils = TrackUtils::GetInstance();
            const int n = utils.GetSpeedModeLevel();
            LeaderboardUtils::SetRacingLevel(n);
            utils.UpdateSpeedModeLevel(n);
            utils.ClearSpeedModeMap();
            break;
        }
        case GameType::Unlimited:
            // The Endless caption shows the best count of people rescued in one run.
            if (gameCtrl->GetRescuedPeopleNum() > info.GetPlayerInfo().SafePeopleNum())
                info.UpdateBestRecord(gameCtrl->GetRescuedPeopleNum());
            break;
    }
}

void GameOverSuc::_Pay(int times) {
    if (!gameCtrl) return;
    const PlayerInfo& info = PlayerInfo::GetInstance();
    info.AddCoin(CoinReward(times));
    // The coin amount already contains the multiplier, whereas both diamond calls receive the
    // plain count; the choice of call carries the rate.
    if (times == 3)
        info.AddDiamond3(gameCtrl->GetDiamond());
    else
        info.AddDiamond(gameCtrl->GetDiamond());
}

void GameOverSuc::ReceiveReward() {
    // Set before paying, so that `WatchAd` and `TryAgain` see the reward as taken.
    _claimed = true;
    if (_adAwardBtn) _adAwardBtn->SetInteractable(false);
    _Progress();
    _Pay(1);
}

void GameOverSuc::BackToHome() {
    // Home, next and try again share this switch: the first press closes it for all three until
    // the screen is enabled again, which keeps a second press from paying twice while animations
    // run.
    if (!btnSwitch) return;
    btnSwitch = false;
    _Analytics("返回首页");
    // After a video, `OnVideoResult` has already recorded progress and paid, so the press only has
    // to leave.
    if (_adAwardIsGot) {
        if (gameCtrl) gameCtrl->BackToHome();
        return;
    }
    ReceiveReward();
    _PlayClaimAwardAnima(CLAIM_AWARD_ANIMA_HANDLE_TYPE::HOME);
}

void GameOverSuc::NextLevel() {
    if (!btnSwitch) return;
    btnSwitch = false;
    _Analytics(gameCtrl && gameCtrl->GetGameType() == GameType::Unlimited ? "再次挑战" : "下一关");
    if (_adAwardIsGot) {
        _NextLevelHandle();
        return;
    }
    ReceiveReward();
    _PlayClaimAwardAnima(CLAIM_AWARD_ANIMA_HANDLE_TYPE::NEXT_LEVEL);
}

void GameOverSuc::WatchAd() {
    // One claim per race: the video button goes once a claim is made.
    if (_claimed) return;
    _claimed = true;
    _Analytics("看视频领奖励");
    // With no video ready, the success status is passed on directly and the claim completes
    // without waiting for a callback.
    if (!adManager || !adManager->IsRewardedVideoLoaded()) {
        OnVideoResult(AdManager::RewardedVideoCallbackStatusSuccess);
        return;
    }
    // The callback may arrive after this screen is gone, so it holds a reference that it can test
    // instead of a bare `this`.
    engine::Ref<GameOverSuc> self(this);
    adManager->ShowRewardedVideo([self](const std::string& status) {
        if (self) self->OnVideoResult(status);
    });
}

void GameOverSuc::OnVideoResult(const std::string& status) {
    _Progress();
    // Only the closed-early status lowers the payout to the single rate; every other status pays
    // at three.
    _Pay(status == AdManager::RewardedVideoCallbackStatusClose ? 1 : 3);
    if (_adAwardBtn) _adAwardBtn->SetInteractable(false);
    // Must be set before the animation starts, since it selects the coin animation's variant and
    // tells the wait check that nothing needs waiting for.
    _adAwardIsGot = true;
    _PlayClaimAwardAnima(CLAIM_AWARD_ANIMA_HANDLE_TYPE::DEFAULT);
}

void GameOverSuc::_PlayClaimAwardAnima(CLAIM_AWARD_ANIMA_HANDLE_TYPE type) {
    engine::Time::SetTimeScale(1.0f);
    // Stored before any animation starts, because the completion callback reads it to decide where
    // to go.
    _animaHandleType = type;
    const bool diamonds = gameCtrl && gameCtrl->GetDiamond() > 0;
    const bool coins = CoinReward(1) != "0";
    MusicController* music = gameCtrl ? gameCtrl->GetMusicController() : nullptr;
    if (diamonds) {
        if (music) music->PlaySound(MusicController::CLIP_GAUNDIAMOND);
        if (_awardAnima) _awardAnima->Play(1);
    }
    // With nothing to animate no completion would ever arrive, so the callback is called here to
    // move on.
    if (!coins && !diamonds) {
        PlayClaimAwardAnimaCallback();
        return;
    }
    if (coins) {
        if (music) music->PlaySound(MusicController::CLIP_GAINGOLD);
        if (_awardGoldAnima) _awardGoldAnima->Play(_adAwardIsGot ? 2 : 1);
    }
    // A missing animation reports at once, so the screen never waits for nothing.
    if (diamonds && !_awardAnima) PlayClaimAwardAnimaCallback();
    if (coins && !_awardGoldAnima) PlayClaimAwardAnimaCallback();
}

// Runs once per finished animation. For home and next it tries to leave each time, and the target
// method turns back while another animation is outstanding. DEFAULT matches neither branch, so the
// screen stays open after a video.
void GameOverSuc::PlayClaimAwardAnimaCallback() {
    ++_animaCompleted;
    if (_animaHandleType == CLAIM_AWARD_ANIMA_HANDLE_TYPE::HOME)
        _BackHomeWithAd();
    else if (_animaHandleType == CLAIM_AWARD_ANIMA_HANDLE_TYPE::NEXT_LEVEL)
        _NextLevelHandle();
}

// Expects one completion per kind of reward. With both coins and diamonds, a count of 1 still
// waits and 2 lets go; with just one kind, the first completion is enough; with neither there is
// no wait.
bool GameOverSuc::_WaitingForAnimations() const {
    if (_adAwardIsGot) return false;
    const bool diamonds = gameCtrl && gameCtrl->GetDiamond() > 0;
    const bool coins = CoinReward(1) != "0";
    if (coins && diamonds) return _animaCompleted < 2;
    if (coins != diamonds) return _animaCompleted == 0;
    return false;
}

// Reads the level after `_Progress` has updated it: a value of 10 is due, 11 is not. Endless runs
// are never due.
bool GameOverSuc::_InterstitialDue() const {
    if (!gameCtrl) return false;
    if (gameCtrl->GetGameType() == GameType::Level)
        return PlayerInfo::GetInstance().GetLevel() % INTERSTITIAL_PERIOD == 0;
    if (gameCtrl->GetGameType() == GameType::Arena)
        return TrackUtils::GetInstance().GetSpeedModeLevel() % INTERSTITIAL_PERIOD == 0;
    return false;
}

void GameOverSuc::_BackHomeWithAd() {
    if (_WaitingForAnimations()) return;
    // The callback captures the session reference alone, so going home does not depend on this
    // screen still existing.
    engine::Ref<RaceSession> ctrl = gameCtrl;
    if (_InterstitialDue() && adManager && adManager->IsInterstitialLoaded()) {
        adManager->ShowInterstitial([ctrl] {
            if (ctrl) ctrl->BackToHome();
        });
        return;
    }
    if (ctrl) ctrl->BackToHome();
}

void GameOverSuc::_NextLevelHandle() {
    if (_WaitingForAnimations()) return;
    engine::Time::SetTimeScale(1.0f);
    if (gameCtrl && gameCtrl->GetGameType() == GameType::Unlimited) {
        engine::SceneManager::LoadScene(scene_numbers::kEndless);
        return;
    }
    // The video check is needed here because `NextLevel` calls this method directly once a video
    // reward has been paid.
    if (!_adAwardIsGot && _InterstitialDue() && adManager && adManager->IsInterstitialLoaded()) {
        engine::Ref<GameOverSuc> self(this);
        adManager->ShowInterstitial([self] {
            if (self) self->_NextLevelWithAdHandle();
        });
        return;
    }
    _NextLevelWithAdHandle();
}

void GameOverSuc::_NextLevelWithAdHandle() {
    if (gameCtrl && gameCtrl->GetGameType() == GameType::Arena) {
        engine::SceneManager::LoadScene(scene_numbers::kArena);
        return;
    }
    const int level = PlayerInfo::GetInstance().GetLevel();
    // The background id changes only at multiples of ten below 60: level 20 sets 2 and level 50
    // sets 5, while 25 or 60 leave the current id in place.
    if (level % 10 == 0 && level < 60) TrackUtils::GetInstance().bgLevelID = level / 10;
    engine::SceneManager::LoadScene(scene_numbers::kLevel);
}

void GameOverSuc::OnClickBtnShare() {
    _Analytics("分享");
    PlatformSide::Get().share(I18N::Text("SHARE_GAMEOVER"));
}

void GameOverSuc::TryAgain() {
    // Leaving a won race for the practice race pays it first, as home and next do.
    if (!btnSwitch) return;
    btnSwitch = false;
    // Pays at the single rate without playing the claim animations, since the scene changes
    // straight away.
    if (!_claimed) ReceiveReward();
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene("Runteach");
}
