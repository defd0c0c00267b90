/*
 * Turns the back key into a way out of a race. GoBack tries its routes in a fixed order and stops
 * at the first that applies.
 */
#include "lot/RaceKeyboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "lot/MenuKeyboard.h"

namespace {
// The active, usable home button of a race screen in the scene, or null.
engine::Button* homeButton(engine::Scene& scene) {
    // The first match in root order wins.
    for (engine::GameObject* root : scene.roots())
        for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
            if (b->gameObject()->name() == "BtnHome" && b->isActiveAndEnabled() &&
                b->IsInteractable())
                return b;
    return nullptr;
}
}  // namespace

void RaceKeyboard::EarlyUpdate(engine::Scene& scene) {
    // Limiting this to the active scene keeps one key press from being handled for several loaded
    // scenes.
    if (engine::Input::BackDown() && &scene == engine::SceneManager::Active()) GoBack(scene);
}

bool RaceKeyboard::GoBack(engine::Scene& scene) {
    if (engine::GameObject* menu = engine::GameObject::FindObject("MainRootCanvas"))
        if (menu->GetComponent<MenuKeyboard>()) return false;
    if (engine::Button* home = homeButton(scene)) {
        home->Press();
        return true;
    }
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    // Without a camera, or when no component takes the message, the result is false.
    return camera && camera->SendMessage("BackToHome");
}
