/*
 * Follows which pages are open by comparing each child's active flag with the one seen on the
 * previous pass. _TrackPages keeps the open pages in order of opening, and both the navigation
 * scope and the back key take the last of them. Closing goes through a button's Press, so the
 * page's own handlers run.
 */
#include "lot/MenuKeyboard.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardNavigation.h"

namespace {
constexpr const char* kBody = "MainMenu";

bool isCloseButton(const engine::GameObject* o) {
    std::string name = o->name();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Only the start of the lowercased name counts, so "BtnCloseBig" matches as well as
    // "btnClose".
    return name.rfind("btnclose", 0) == 0;
}
}  // namespace

void MenuKeyboard::Awake() {
    _navigation = gameObject()->GetComponent<engine::KeyboardNavigation>();
    if (!_navigation) _navigation = gameObject()->AddComponent<engine::KeyboardNavigation>();
    _navigation->ringSprite = engine::Resources::LoadSprite("UI/focus_ring");
    // Evaluated when the navigation asks, so the keys follow a page as it opens or closes.
    _navigation->scope = [this]() -> engine::GameObject* {
        engine::GameObject* top = TopPage();
        return top ? top : gameObject();
    };
}

bool MenuKeyboard::_IsPage(engine::GameObject* child) {
    if (child->name() == kBody) return false;
    // Inactive buttons count too, since a page is usually judged while it is still closed.
    return !child->GetComponentsInChildren<engine::Button>(true).empty();
}

void MenuKeyboard::_TrackPages() {
    std::vector<Known> now;
    for (engine::GameObject* child : gameObject()->children()) {
        auto known = std::find_if(_children.begin(), _children.end(),
                                  [child](const Known& k) { return k.object.get() == child; });
        // The page test runs once, when a child is first seen. A new child starts with wasActive
        // false, so one that is already open is entered as just opened.
        Known k = known != _children.end() ? *known : Known{child, _IsPage(child), false};
        const bool active = child->activeSelf();
        if (k.page && active && !k.wasActive) _openOrder.emplace_back(child);
        k.wasActive = active;
        now.push_back(k);
    }
    _children = std::move(now);
    // Closed or destroyed pages leave the list here; a page opened again later joins at the end as
    // the newest.
    _openOrder.erase(std::remove_if(_openOrder.begin(), _openOrder.end(),
                                    [](const engine::Ref<engine::GameObject>& o) {
                                        return !o || o->destroyed() || !o->activeSelf();
                                    }),
                     _openOrder.end());
}

engine::GameObject* MenuKeyboard::TopPage() {
    _TrackPages();
    return _openOrder.empty() ? nullptr : _openOrder.back().get();
}

bool MenuKeyboard::CloseTopPage() {
    engine::GameObject* page = TopPage();
    if (!page) return false;
    std::vector<engine::Button*> usable;
    for (engine::Button* button : page->GetComponentsInChildren<engine::Button>()) {
        if (!button->IsInteractable()) continue;
        if (isCloseButton(button->gameObject())) {
            button->Press();
            return true;
        }
        usable.push_back(button);
    }
    // A page without a close button (a reward popup) is never just hidden, which would skip what
    // its button does: its one button is pressed (the prize collected), and a page of several
    // choices stays open.
    if (usable.size() == 1) usable.front()->Press();
    // True means that a page was open, even if nothing was pressed.
    return true;
}

void MenuKeyboard::Update() {
    _TrackPages();
    if (engine::Input::BackDown()) CloseTopPage();
}
