/*
 * Registers the Arena scenes on top of the race fixture, opens them by number, and finds the
 * rivals and the guided-race component in the loaded scene. RunToTheEnd needs a loaded race, since
 * it reads the controller after each tick.
 */
#include "tests/arena/ArenaTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "race/GameController.h"
#include "race/OtherPlayer.h"
#include "race/PlayerTeach.h"
#include "race/Tags.h"
#include "scenes/arena/ArenaScenes.h"

void ArenaTest::SetUp() {
    RaceTest::SetUp();
    RegisterArenaScenes();
}

void ArenaTest::LoadArena() {
    ASSERT_TRUE(engine::SceneManager::LoadScene(3));
    Step(1);
    ASSERT_NE(ctrl(), nullptr);
}

void ArenaTest::LoadRunteach() {
    ASSERT_TRUE(engine::SceneManager::LoadScene(6));
    Step(1);
    ASSERT_NE(ctrl(), nullptr);
}

bool ArenaTest::RunToTheEnd(float maxSeconds) {
    // Seconds become ticks at 120 per second, so 90 gives 10800.
    for (int t = 0; t < static_cast<int>(maxSeconds * 120); ++t) {
        Step(1);
        const GameState state = ctrl()->GetGameState();
        if (state == GameState::Suc) return true;
        // Shock ends the wait too, so a crash returns at once.
        if (state == GameState::End || state == GameState::Shock) return false;
    }
    return false;
}

std::vector<OtherPlayer*> ArenaTest::Rivals() {
    std::vector<OtherPlayer*> out;
    // Numbering starts at 1 and the search stops at the first missing number, so a gap would hide
    // the rivals after it.
    for (int i = 1;; ++i) {
        engine::GameObject* o = engine::GameObject::FindObject("OtherPlayer" + std::to_string(i));
        if (!o) break;
        out.push_back(o->GetComponent<OtherPlayer>());
    }
    return out;
}

PlayerTeach* ArenaTest::Teach() {
    engine::GameObject* car = engine::GameObject::FindWithTag(Tags::PLAYER);
    return car ? car->GetComponent<PlayerTeach>() : nullptr;
}
