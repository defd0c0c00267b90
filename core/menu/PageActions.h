#pragma once
#include <string>

namespace engine {
class Component;
class GameObject;
}  // namespace engine
class IMenuHub;

// What every menu page does the same way: find the hub, play the click sound, show a localised
// toast, open a page by path.
class PageActions {
public:
    // The nearest hub among the page's parents, else the one on "MainRootCanvas".
    static IMenuHub* FindHub(const engine::Component* page);
    // The click sound of the menu's sound player (silent without a hub or with sound off).
    static void ClickSound(IMenuHub* hub);
    // The toast with the localised text of `key`, placed over `target`.
    static void Toast(IMenuHub* hub, engine::GameObject* target, const std::string& key);
    // Activates the object at `path` below `parent` ("InAppPurchaseRootCanvasGN"); a missing one
    // is logged.
    static void Open(engine::GameObject* parent, const std::string& path);
    // The same below the root canvas "MainRootCanvas".
    static void OpenUnderRoot(const std::string& path);
};
