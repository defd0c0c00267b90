#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EventCallback.h"
#include "core/PlatformSide.h"
#include "data/QueryResult.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class AdManager;
class CheckIn;
class OfflinePop;
class PopScript;
class TaskScene;
class TaskScript;
class Turntable;
class UpdateMainMenu;

// The phone side as a test sets it: a video is loaded or not, and a shown video ends at once
// with the chosen status.
class FakePlatformSide : public PlatformSide {
public:
    bool videoLoaded = false;
    std::string result = "0";
    int nativeShown = 0;
    bool isRewardedVideoLoaded() override { return videoLoaded; }
    void showRewardedVideo(engine::GameObject* o) override {
        if (o) o->SendMessage("HandleRewardedAdClosed", result);
    }
    bool isInterstitialLoaded() override { return false; }
    void showInterstitial(engine::GameObject* o) override {
        if (o) o->SendMessage("HandleOnInterstitialClosed");
    }
    void showNative(int) override { ++nativeShown; }
    void destroyNative() override {}
    void share(const std::string&) override {}
    bool lowPhone() override { return false; }
    void openStorePage() override {}
    void showLeaderboards() override {}
    void showAchievements() override {}
};

// A small main menu built headless in a fresh data folder: the hub on "MainRootCanvas" with its
// red dot, the "Task" page with the check-in and the task list, the turntable, the reward popup,
// the offline popup and the free-currency page, all laid out enough to be tapped. The phone side
// is a stand-in whose video availability and result the test sets. Diamonds and coins announced
// on the event bus are recorded.
class DailySceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the menu; the hub starts on the next tick.
    void BuildMenu();
    static void Sql(const std::string& sql);
    static QueryResult Rows(const std::string& sql);
    static int IntOf(const std::string& sql);
    static std::string TextOf(const std::string& sql);

    // A tap through the pointer, at the centre of the object's rectangle.
    static void TapObject(engine::GameObject* object);
    static void RunFor(float seconds);
    static void AdvanceDays(int days);

    void SetVideo(bool available, const std::string& result = "0");
    // The slots filled with cars except the `free` last ones.
    static void FillLot(int free);

    void OnDiamonds(const EventData& data) { diamonds.push_back(data.value_or("")); }
    void OnCoins(const EventData& data) { coins.push_back(data.value_or("")); }

    std::filesystem::path root;
    std::shared_ptr<FakePlatformSide> side;
    std::vector<std::string> diamonds, coins;

    engine::GameObject* mainRoot = nullptr;
    UpdateMainMenu* hub = nullptr;
    engine::GameObject* redDot = nullptr;
    AdManager* adManager = nullptr;
    engine::GameObject* taskPage = nullptr;
    CheckIn* checkIn = nullptr;
    std::vector<engine::Button*> dayButtons;
    std::vector<engine::Text*> dayTitles;
    std::vector<engine::GameObject*> dayClaimed;
    engine::Button* checkTwoButton = nullptr;
    engine::GameObject* alreadyText = nullptr;
    TaskScene* taskScene = nullptr;
    std::vector<TaskScript*> taskCells;
    engine::GameObject* turntablePage = nullptr;
    Turntable* turntable = nullptr;
    engine::GameObject* wheel = nullptr;
    engine::Text* spinsText = nullptr;
    engine::Text* countdownText = nullptr;
    engine::GameObject* popRoot = nullptr;
    PopScript* popScript = nullptr;
    engine::Text* popNum = nullptr;
    engine::GameObject* offlinePage = nullptr;
    OfflinePop* offlinePop = nullptr;
    engine::GameObject* freeCurrencyPage = nullptr;
};
