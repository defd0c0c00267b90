/*
 * Passes ad requests to PlatformSide and runs the caller's continuation when the ad has closed. A
 * show call stores the continuation and hands over this component's game object; the handlers
 * named in RegisterMethods complete the exchange. There is one slot for videos and one for
 * interstitials, so a second show before the close replaces the waiting continuation. The main
 * camera's audio pauses for the ad and resumes on close.
 */
#include "core/AdManager.h"

#include "core/Constants.h"
#include "core/PlatformSide.h"
#include "data/DBPlayer.h"
#include "data/DBTaskTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/Camera.h"

bool AdManager::IsRewardedVideoLoaded() { return PlatformSide::Get().isRewardedVideoLoaded(); }

void AdManager::ShowRewardedVideo(std::function<void(const std::string&)> callback) {
    // Stored before the platform call, so that a result delivered during that call already finds
    // it.
    _videoCallback = std::move(callback);
    PlatformSide::Get().showRewardedVideo(gameObject());
}

bool AdManager::IsInterstitialLoaded() { return PlatformSide::Get().isInterstitialLoaded(); }

void AdManager::ShowInterstitial(std::function<void()> callback) {
    _interstitialCallback = std::move(callback);
    // Pauses the audio at once instead of waiting for the phone side to report the opening.
    HandleOnInterstitialOpened();
    PlatformSide::Get().showInterstitial(gameObject());
}

void AdManager::ShowNativeAd(float height) {
    PlatformSide::Get().showNative(static_cast<int>(height));
}

void AdManager::DestroyNativeAd() { PlatformSide::Get().destroyNative(); }

void AdManager::_PauseCameraAudio(bool pause) {
    if (DBPlayer::GetInstance().GetPlaySound() != 1) return;
    engine::Camera* camera = engine::Camera::main();
    // The camera and its source are looked up on each call, so no pointer is held across a scene
    // change.
    if (!camera) return;
    auto* source = camera->gameObject()->GetComponent<engine::AudioSource>();
    if (!source) return;
    if (pause) {
        source->Pause();
    } else {
        source->UnPause();
    }
}

void AdManager::HandleRewardedAdOpening() { _PauseCameraAudio(true); }
void AdManager::HandleOnInterstitialOpened() { _PauseCameraAudio(true); }

void AdManager::HandleOnInterstitialClosed() {
    _PauseCameraAudio(false);
    if (auto callback = std::move(_interstitialCallback)) {
        // A moved-from std::function has an unspecified state; the explicit null makes a repeated
        // close run nothing.
        _interstitialCallback = nullptr;
        callback();
    }
}

void AdManager::HandleRewardedAdClosed(const std::string& callbackStatus) {
    engine::Log("播放视频结果返回 " + callbackStatus);
    DBTaskTable::GetInstance().UpdateTaskDayDateOtherPages(Constants::TASK_TYPE_SEE_AD);
    _PauseCameraAudio(false);
    // Taken out first: the continuation may start the next video.
    if (auto callback = std::move(_videoCallback)) {
        _videoCallback = nullptr;
        callback(callbackStatus);
    }
}

void AdManager::RegisterMethods(engine::Methods& methods) {
    methods.Add("HandleRewardedAdOpening", [this] { HandleRewardedAdOpening(); });
    methods.Add("HandleOnInterstitialOpened", [this] { HandleOnInterstitialOpened(); });
    methods.Add("HandleOnInterstitialClosed", [this] { HandleOnInterstitialClosed(); });
    methods.AddWithArg("HandleRewardedAdClosed", [this](const engine::MethodArg& arg) {
        const auto* status = std::get_if<std::string>(&arg);
        // An argument that is not a string counts as a failed video, so the waiting caller still
        // gets an answer.
        HandleRewardedAdClosed(status ? *status : std::string(RewardedVideoCallbackStatusFail));
    });
}
