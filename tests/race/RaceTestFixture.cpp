/*
 * Gives each race test the same starting state and the means to load, step and inspect a race.
 * SetUp clears scenes, clock, input and events, fixes the seed and installs a phone side that
 * shares its state with the test. A test then usually calls SetLevel, LoadRace and StartDriving in
 * that order, and TearDown takes the shared state down again.
 */
#include "tests/race/RaceTestFixture.h"

#include "core/EventCenter.h"
#include "core/PlatformSide.h"
#include "data/DBPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/world/Camera.h"
#include "race/EndlessMapInfo.h"
#include "race/GameController.h"
#include "race/Player.h"
#include "race/Tags.h"
#include "race/TrackSpawner.h"
#include "scenes/race/RaceScenes.h"

namespace {

// Answers from state shared with the test, so a flag changed after the side was installed takes
// effect at the next call. The callbacks are sent inside the show call itself, so no tick is
// needed before their effects can be checked.
class SteeredSide : public PlatformSide {
public:
    explicit SteeredSide(std::shared_ptr<TestPlatformSide> state) : s_(std::move(state)) {}
    bool isRewardedVideoLoaded() override { return s_->videoLoaded; }
    void showRewardedVideo(engine::GameObject* callbackObject) override {
        ++s_->videosShown;
        if (callbackObject) callbackObject->SendMessage("HandleRewardedAdClosed", s_->videoStatus);
    }
    bool isInterstitialLoaded() override { return s_->interstitialLoaded; }
    void showInterstitial(engine::GameObject* callbackObject) override {
        ++s_->interstitialsShown;
        if (callbackObject) callbackObject->SendMessage("HandleOnInterstitialClosed");
    }
    void showNative(int) override {}
    void destroyNative() override {}
    void share(const std::string&) override {}
    bool lowPhone() override { return s_->lowPhone; }
    void openStorePage() override {}
    void showLeaderboards() override {}
    void showAchievements() override {}

private:
    std::shared_ptr<TestPlatformSide> s_;
};

}  // namespace

void RaceTest::SetUp() {
    DataTest::SetUp();
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::SetSize(540, 960);
    // The fixed seed makes the random choices repeat from run to run.
    engine::Random::Seed(20240611);
    EventCenter::Clear();
    EndlessMapInfo::GetInstance().ResetMapInfo();
    Player::SetAutopilot(false);
    _side = std::make_shared<TestPlatformSide>();
    PlatformSide::Install(std::make_shared<SteeredSide>(_side));
    RegisterRaceScenes();
}

void RaceTest::TearDown() {
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
    // The phone side and the autopilot switch are static and would otherwise outlast this test.
    PlatformSide::Install(nullptr);
    Player::SetAutopilot(false);
    engine::Time::Reset();
    DataTest::TearDown();
}

void RaceTest::Step(int ticks) { engine::Engine::Step(ticks); }

// Adding a half rounds to the nearest tick instead of cutting off: 0.9 seconds become 108 ticks.
void RaceTest::StepSeconds(float seconds) { Step(static_cast<int>(seconds * 120.0f + 0.5f)); }

void RaceTest::LoadRace(GameType mode) {
    // A failed assertion here leaves this helper but not the test that called it.
    ASSERT_TRUE(engine::SceneManager::LoadScene(mode == GameType::Unlimited ? 2 : 1));
    Step(1);
    ASSERT_NE(ctrl(), nullptr);
}

void RaceTest::StartDriving() {
    // An open how-to-play pop is closed by hand and the countdown pop opened in its place.
    if (ctrl()->popList.teaching && ctrl()->popList.teaching->activeSelf()) {
        ctrl()->popList.teaching->SetActive(false);
        ctrl()->ShowPop("Ready");
    }
    StepSeconds(3.05f);
}

// These look the objects up anew at each call, so they stay right after another scene is loaded.
// The car's player and the spawner are null when their object is not found.
GameController* RaceTest::ctrl() const { return GameController::Find(); }
engine::GameObject* RaceTest::car() const { return engine::GameObject::FindWithTag(Tags::PLAYER); }
Player* RaceTest::player() const { return car() ? car()->GetComponent<Player>() : nullptr; }
TrackSpawner* RaceTest::spawner() const {
    engine::GameObject* env = engine::GameObject::FindWithTag(Tags::ENV_CONTAINER);
    return env ? env->GetComponent<TrackSpawner>() : nullptr;
}

void RaceTest::SetLevel(int level) {
    DBPlayer::GetInstance().UpdateLevel(level);
    DBPlayer::GetInstance().UpdateMapSort();
}
