/*
 * Static helpers that work on the live scene tree and keep no state. The hub search tries the
 * page's own parents before the named root, and the helpers that take a hub accept the null it can
 * return.
 */
#include "core/menu/PageActions.h"

#include "core/I18N.h"
#include "core/menu/IMenuHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

IMenuHub* PageActions::FindHub(const engine::Component* page) {
    if (page && page->gameObject())
        if (auto* hub = page->gameObject()->GetComponentInParent<IMenuHub>()) return hub;
    // Also reached for a null page or one without a game object; the result is null when the root
    // is absent or has no hub.
    engine::GameObject* root = engine::GameObject::FindObject("MainRootCanvas");
    return root ? root->GetComponent<IMenuHub>() : nullptr;
}

void PageActions::ClickSound(IMenuHub* hub) {
    if (hub) hub->ClickSound();
}

void PageActions::Toast(IMenuHub* hub, engine::GameObject* target, const std::string& key) {
    if (!hub) {
        engine::Log("toast without a menu hub: " + key);
        return;
    }
    hub->ShowFlyText(target, I18N::Text(key));
}

void PageActions::Open(engine::GameObject* parent, const std::string& path) {
    engine::GameObject* page = parent ? parent->Find(path) : nullptr;
    // A null parent ends here too, so OpenUnderRoot can pass on a missing root unchecked.
    if (!page) {
        engine::LogError("no page \"" + path + "\" to open");
        return;
    }
    page->SetActive(true);
}

void PageActions::OpenUnderRoot(const std::string& path) {
    Open(engine::GameObject::FindObject("MainRootCanvas"), path);
}
