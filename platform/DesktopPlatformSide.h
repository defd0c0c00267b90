#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/PlatformSide.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The phone side on the desktop: videos and interstitials are a short full-screen break with a
// countdown and a close button (status "0" when it runs out, "1" when closed early), native ads
// a placeholder panel of the requested height, sharing copies the text to the clipboard and
// toasts, the store page and the leaderboard views write one log line, and the device is never
// low-end. The automation driver can take videos away and force the status of the next ones.
class DesktopPlatformSide : public PlatformSide {
public:
    static constexpr float VIDEO_SECONDS = 3.0f;
    static constexpr float INTERSTITIAL_SECONDS = 2.0f;

    // Writes the clipboard; false when it could not (no display).
    using ClipboardWriter = std::function<bool(const std::string&)>;
    // Shows the player a short text (the menu's toast); the side knows no menu of its own.
    using Notifier = std::function<void(const std::string&)>;
    explicit DesktopPlatformSide(ClipboardWriter clipboard = {}, Notifier notify = {});

    // Installs a stand-in as the platform side and connects it to the automation hooks.
    static std::shared_ptr<DesktopPlatformSide> InstallDesktop(ClipboardWriter clipboard = {},
                                                               Notifier notify = {});

    void SetVideoAvailable(bool available) { _videoAvailable = available; }
    // "0", "1" or "2": the status every following video ends with when it runs out; empty for
    // the normal "0".
    void SetForcedResult(const std::string& status) { _forcedResult = status; }

    bool isRewardedVideoLoaded() override { return _videoAvailable; }
    void showRewardedVideo(engine::GameObject* callbackObject) override;
    bool isInterstitialLoaded() override { return _videoAvailable; }
    void showInterstitial(engine::GameObject* callbackObject) override;
    void showNative(int heightPixels) override;
    void destroyNative() override;
    void share(const std::string& text) override;
    bool lowPhone() override { return false; }
    void openStorePage() override;
    void showLeaderboards() override;
    void showAchievements() override;

protected:
    // The automation driver's video hooks reach the installed side.
    static void ConnectAutomation(const std::shared_ptr<DesktopPlatformSide>& side);

private:
    ClipboardWriter _clipboard;
    Notifier _notify;
    bool _videoAvailable = true;
    std::string _forcedResult;
    engine::Ref<engine::GameObject> _native;
};
