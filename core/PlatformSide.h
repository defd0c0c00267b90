#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

// The app's phone side: ads, sharing, the store page, the leaderboard views and the device
// class. The phone build installs its bridge; the desktop installs a stand-in. The side answers
// a show by calling methods by name on the object it was given ("HandleRewardedAdClosed" with
// the status "0", "1" or "2", "HandleOnInterstitialClosed", ...), always on the main thread.
class PlatformSide {
public:
    virtual ~PlatformSide() = default;

    virtual bool isRewardedVideoLoaded() = 0;
    virtual void showRewardedVideo(engine::GameObject* callbackObject) = 0;
    virtual bool isInterstitialLoaded() = 0;
    virtual void showInterstitial(engine::GameObject* callbackObject) = 0;
    // A native ad of `heightPixels` window pixels at the bottom of the screen.
    virtual void showNative(int heightPixels) = 0;
    virtual void destroyNative() = 0;
    virtual void share(const std::string& text) = 0;
    // True on a low-end device.
    virtual bool lowPhone() = 0;
    virtual void openStorePage() = 0;
    virtual void showLeaderboards() = 0;
    virtual void showAchievements() = 0;

    // The progress file of the settings page. The desktop keeps it in the player's documents
    // folder; a browser hands the written file over as a download and asks for one to upload.
    // Offers the file just written at `path`; false when it stays where it is.
    virtual bool offerFile(const std::string& path) { return false; }
    // Asks the player for a file, writes it to `path` and then calls `picked`; false when the
    // file at `path` is read as it is.
    virtual bool pickFile(const std::string& path, std::function<void()> picked) { return false; }

    // A phone's vibration (a browser's navigator.vibrate); none by default.
    virtual bool canVibrate() { return false; }
    virtual void vibrate(int milliseconds) {}

    // The installed side; without one, a side that has no ads and does nothing.
    static PlatformSide& Get();
    static void Install(std::shared_ptr<PlatformSide> side);
};
