#pragma once
#include <vector>

#include "tests/race/RaceTestFixture.h"

class OtherPlayer;
class PlayerTeach;

// The race fixture with the Arena race (scene 3) and the guided race (scene 6) registered.
class ArenaTest : public RaceTest {
protected:
    void SetUp() override;

    // Opens scene 3 or 6 and runs one tick (the course is laid out, the countdown shows).
    void LoadArena();
    void LoadRunteach();
    // Steps until the race is won (true) or lost, or the time runs out.
    bool RunToTheEnd(float maxSeconds);

    static std::vector<OtherPlayer*> Rivals();
    static PlayerTeach* Teach();
};
