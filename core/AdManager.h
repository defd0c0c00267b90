#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

// The ad bridge that ad-showing screens reference. It stores the continuation of a show and runs
// it when the phone side calls back by method name on this object.
class AdManager : public engine::Component {
    SKID_COMPONENT(AdManager)
public:
    static constexpr const char* RewardedVideoCallbackStatusSuccess = "0";
    static constexpr const char* RewardedVideoCallbackStatusClose = "1";
    static constexpr const char* RewardedVideoCallbackStatusFail = "2";

    bool IsRewardedVideoLoaded();
    void ShowRewardedVideo(std::function<void(const std::string&)> callback);
    bool IsInterstitialLoaded();
    void ShowInterstitial(std::function<void()> callback);
    void ShowNativeAd(float height);
    void DestroyNativeAd();

    // Callbacks of the phone side.
    void HandleRewardedAdOpening();
    void HandleOnInterstitialOpened();
    void HandleOnInterstitialClosed();
    void HandleRewardedAdClosed(const std::string& callbackStatus);

    void RegisterMethods(engine::Methods& methods) override;

private:
    void _PauseCameraAudio(bool pause);
    std::function<void(const std::string&)> _videoCallback;
    std::function<void()> _interstitialCallback;
};
