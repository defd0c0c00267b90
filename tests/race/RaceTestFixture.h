#pragma once
#include <memory>
#include <string>

#include "race/GameType.h"
#include "tests/data/DataTestFixture.h"

namespace engine {
class GameObject;
}
class GameController;
class Player;
class TrackSpawner;

// A phone side whose videos and interstitials the test controls; a show answers at once.
struct TestPlatformSide;

// A fresh data folder, the race content and scenes registered, a fixed seed, and a phone side
// the test steers. LoadRace opens a race scene and runs it to the countdown.
class RaceTest : public DataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens race scene 1 (Level) or 2 (Endless) and runs one tick.
    void LoadRace(GameType mode);
    // Runs the countdown out: the car drives.
    void StartDriving();
    static void Step(int ticks);
    static void StepSeconds(float seconds);

    GameController* ctrl() const;
    engine::GameObject* car() const;
    Player* player() const;
    TrackSpawner* spawner() const;
    static void SetLevel(int level);

    std::shared_ptr<TestPlatformSide> _side;
};

struct TestPlatformSide {
    bool videoLoaded = false;
    std::string videoStatus = "0";
    bool interstitialLoaded = false;
    int interstitialsShown = 0;
    int videosShown = 0;
    bool lowPhone = false;
};
