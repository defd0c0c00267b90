/*
 * Every scene change here is one LoadScene call; the races go through the "Loading" scene, with
 * their mode left in the shared VKUtils::sceneType.
 */
#include "core/UIBus.h"

#include <mutex>

#include "core/Constants.h"
#include "core/VKUtils.h"
#include "engine/core/SceneManager.h"

namespace {
void toLoading(const char* sceneType) {
    // Set before the load is requested, so the loading screen cannot find the previous race's
    // mode.
    VKUtils::sceneType = sceneType;
    engine::SceneManager::LoadScene("Loading");
}
}  // namespace

UIBus& UIBus::GetInstance() {
    static std::once_flag once;
    static UIBus* instance = nullptr;
    std::call_once(once, [] { instance = new UIBus(); });
    return *instance;
}

void UIBus::ToMainMenu() { engine::SceneManager::LoadScene("MainMenu"); }
void UIBus::ToRun() { toLoading(Constants::SCENE_TYPE_LEVEL); }
void UIBus::ToRunUnlimited() { toLoading(Constants::SCENE_TYPE_ENDLESS); }
void UIBus::ToRunArena() { toLoading(Constants::SCENE_TYPE_ARENA); }
