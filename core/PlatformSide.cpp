/*
 * Holds the one installed platform side and supplies a fallback that loads no ads and answers
 * shows with a closing message. Get and Install both go through installed(), whose static is
 * created on first use, so there is a side even before any Install.
 */
#include "core/PlatformSide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// No phone side at all: no ad is ever loaded, and every show still answers as failed so that
// no caller waits for ever.
class NoPlatformSide : public PlatformSide {
public:
    bool isRewardedVideoLoaded() override { return false; }
    void showRewardedVideo(engine::GameObject* o) override {
        if (o) o->SendMessage("HandleRewardedAdClosed", std::string("2"));
    }
    bool isInterstitialLoaded() override { return false; }
    void showInterstitial(engine::GameObject* o) override {
        if (o) o->SendMessage("HandleOnInterstitialClosed");
    }
    void showNative(int) override {}
    void destroyNative() override {}
    void share(const std::string&) override { engine::Log("share: no platform side"); }
    bool lowPhone() override { return false; }
    void openStorePage() override { engine::Log("store page: no platform side"); }
    void showLeaderboards() override { engine::Log("leaderboards: no platform side"); }
    void showAchievements() override { engine::Log("achievements: no platform side"); }
};

std::shared_ptr<PlatformSide>& installed() {
    static std::shared_ptr<PlatformSide> side = std::make_shared<NoPlatformSide>();
    return side;
}
}  // namespace

PlatformSide& PlatformSide::Get() { return *installed(); }

// A null side brings the fallback back, so Get can dereference without a test. The previous side
// loses this owner here, so a reference from Get should not be kept across an Install.
void PlatformSide::Install(std::shared_ptr<PlatformSide> side) {
    installed() = side ? std::move(side) : std::make_shared<NoPlatformSide>();
}
