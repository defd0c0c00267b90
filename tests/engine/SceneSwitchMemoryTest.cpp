#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

// A switch hands the allocator's free pages back when it swaps the scenes, and once more a second
// later: the new scene's first frames decode its pictures and make the driver's shaders, and the
// memory that took stayed with the process until the next switch.
TEST(SceneSwitchMemory, FreePagesGoBackAtTheSwapAndOnceMoreASecondLater) {
    SceneManager::ClearRegistry();
    Time::Reset();
    int givenBack = 0;
    SceneManager::SetMemoryGiveBack([&] { ++givenBack; });
    SceneManager::Register("A", 0, [](Scene&) { GameObject::Create("FromA"); });
    SceneManager::Register("B", 1, [](Scene&) { GameObject::Create("FromB"); });

    ASSERT_TRUE(SceneManager::LoadScene("A"));
    EXPECT_EQ(givenBack, 1) << "at the swap";
    const double swapped = Time::unscaledTime();
    while (Time::unscaledTime() < swapped + SceneManager::kSettleSeconds - 0.05) {
        Engine::Tick();
        ASSERT_EQ(givenBack, 1) << "not before a second has passed, at " << Time::unscaledTime();
    }
    for (int i = 0; i < 12; ++i) Engine::Tick();
    EXPECT_EQ(givenBack, 2) << "once the first second of the new scene is over";
    for (int i = 0; i < 360; ++i) Engine::Tick();
    EXPECT_EQ(givenBack, 2) << "and not again while the scene stays";

    // An asynchronous load counts from its own swap.
    auto op = SceneManager::LoadSceneAsync("B");
    while (op && !op->isDone) Engine::Tick();
    EXPECT_EQ(givenBack, 3);
    for (int i = 0; i < 132; ++i) Engine::Tick();
    EXPECT_EQ(givenBack, 4);

    SceneManager::SetMemoryGiveBack(nullptr);
    SceneManager::ClearRegistry();
}
