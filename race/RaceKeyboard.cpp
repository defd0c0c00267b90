#include "race/RaceKeyboard.h"

#include "core/SceneNumbers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace {
bool isRaceScene(const engine::Scene& scene) {
    using namespace scene_numbers;
    const int n = scene.buildIndex();
    return n == kLevel || n == kEndless || n == kArena || n == kRunteach;
}

// The active, usable home button of a race screen in the scene, or null.
engine::Button* homeButton(engine::Scene& scene) {
    for (engine::GameObject* root : scene.roots())
        for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
            if (b->gameObject()->name() == "BtnHome" && b->isActiveAndEnabled() &&
                b->IsInteractable())
                return b;
    return nullptr;
}
}  // namespace

void RaceKeyboard::EarlyUpdate(engine::Scene& scene) {
    if (engine::Input::BackDown() && &scene == engine::SceneManager::Active()) GoBack(scene);
}

bool RaceKeyboard::GoBack(engine::Scene& scene) {
    if (!isRaceScene(scene)) return false;  // the menu and the other scenes have their own Esc
    if (engine::Button* home = homeButton(scene)) {
        home->Press();
        return true;
    }
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    return camera && camera->SendMessage("BackToHome");
}
