#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/PlatformSide.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class AdManager;
class GetI18N;
class UpdateMainMenu;

// The phone side as a test sets it: whether a video is loaded and the status the next one ends
// with (answered at once), and what the pages asked of it.
class TestPlatformSide : public PlatformSide {
public:
    bool videoLoaded = true;
    std::string nextStatus = "0";
    int videosShown = 0;
    int storePages = 0, leaderboards = 0, achievements = 0;
    std::vector<std::string> shared;

    bool isRewardedVideoLoaded() override { return videoLoaded; }
    void showRewardedVideo(engine::GameObject* callbackObject) override;
    bool isInterstitialLoaded() override { return videoLoaded; }
    void showInterstitial(engine::GameObject* callbackObject) override;
    void showNative(int) override {}
    void destroyNative() override {}
    void share(const std::string& text) override { shared.push_back(text); }
    bool lowPhone() override { return false; }
    void openStorePage() override { ++storePages; }
    void showLeaderboards() override { ++leaderboards; }
    void showAchievements() override { ++achievements; }
};

// A fresh data folder, the UI and animation systems, and a menu root "MainRootCanvas" with the
// hub on it (started), an ad bridge and the toast template. Pages are built under the root.
class PagesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void Sql(const std::string& sql);
    // Unlocks the catalogue cars 0..maxId (the rest locked) and makes `usingId` the racing car.
    static void SetUnlocked(int maxId, int usingId);
    // Fills every parking slot with car 0.
    static void FillLot();
    static int FreeSlots();
    static std::string Coins();
    static std::string Diamonds();
    static void SetWallet(const std::string& coins, const std::string& diamonds);

    // The text of the toast alive now, or empty.
    static std::string LastToast();
    static std::string Localised(const std::string& key);
    static std::string SpriteOf(const engine::Image* image);
    // Runs the frame loop for `seconds` of game time.
    static void Wait(float seconds);

    // Widgets as the page builders make them.
    static engine::GameObject* Ui(const std::string& name, engine::GameObject* parent);
    static engine::Button* MakeButton(const std::string& name, engine::GameObject* parent);
    static engine::Image* MakeImage(const std::string& name, engine::GameObject* parent);
    static engine::Text* MakeText(const std::string& name, engine::GameObject* parent);
    static GetI18N* MakeI18N(const std::string& name, engine::GameObject* parent);

    std::filesystem::path _root;
    std::shared_ptr<TestPlatformSide> side;
    engine::GameObject* menuRoot = nullptr;
    UpdateMainMenu* hub = nullptr;
    AdManager* adManager = nullptr;
};
