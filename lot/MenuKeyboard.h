#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class KeyboardNavigation;
}  // namespace engine

// Keyboard play on the main menu, on the root canvas "MainRootCanvas": Esc closes the top page
// (the page opened last of those still open) through its own buttons, and the arrow keys
// and Enter move among and press the buttons of the top page, or of the menu when no page is
// open (engine::KeyboardNavigation does the moving).
//
// A page is a child of the root canvas, other than the menu body "MainMenu", with a button below
// it; opening order is noticed each tick, so pages opened by any code count.
class MenuKeyboard : public engine::Component {
    SKID_COMPONENT(MenuKeyboard)
public:
    void Awake() override;
    void Update() override;

    // The page opened last of those open now, or null.
    engine::GameObject* TopPage();
    // What Esc does: the top page's close button ("BtnClose", "btnClose" ...); on a page without
    // one, its only button (a reward popup's collect), and nothing on a page of several choices.
    // False when no page is open.
    bool CloseTopPage();

private:
    void _TrackPages();
    bool _IsPage(engine::GameObject* child);

    engine::Ref<engine::KeyboardNavigation> _navigation;
    struct Known {
        engine::Ref<engine::GameObject> object;
        bool page = false;
        bool wasActive = false;
    };
    std::vector<Known> _children;
    std::vector<engine::Ref<engine::GameObject>> _openOrder;  // oldest first
};
