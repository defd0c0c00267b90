#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/EntityParking.h"

namespace engine {
class GameObject;
}
class UpdateMainMenu;

// A fresh installation in a temporary data folder, the game's scenes registered, and the frame
// loop with the UI and animation systems; the pointer helpers act on objects by name or path,
// as a player taps them.
class LotSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens "MainMenu" and lets its components start.
    void OpenMenu();
    static void Ticks(int n);
    static void Seconds(float seconds);
    static engine::GameObject* Obj(const std::string& nameOrPath);
    static bool Active(const std::string& nameOrPath);
    static std::string TextOf(const std::string& nameOrPath);
    static void Tap(const std::string& nameOrPath);
    static void Drag(const std::string& from, const std::string& to);
    static UpdateMainMenu* Hub();

    // Writes one parking row directly and rebinds the lot.
    static void Park(int parkingId, int carId, int type);
    static EntityParking Row(int parkingId);
    static std::string Coins();
    static void SetCoins(const std::string& coins);
    // The text of the toast alive now, or "".
    static std::string Toast();
    static std::string ActiveSceneName();

    std::filesystem::path _root;
};
