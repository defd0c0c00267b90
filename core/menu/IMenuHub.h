#pragma once
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

// The menu's hub as its pages see it: the counters and dots to refresh after a page changes the
// player's data, the toast, and the menu's sounds. The lot's hub (UpdateMainMenu) implements it;
// PageActions::FindHub finds it for a page.
class IMenuHub {
public:
    // The check-in and task red dots.
    virtual void UpdateDot() = 0;
    // The lot's slots, after cars were placed or removed.
    virtual void UpdateParking() = 0;
    virtual void UpdateCoin() = 0;
    virtual void UpdateDiamond() = 0;
    // The income per tick, after a boost or a card changed it.
    virtual void CalculatedIncome() = 0;
    // The toast `content` over `target`.
    virtual void ShowFlyText(engine::GameObject* target, const std::string& content) = 0;
    // The menu's button click and reward sounds (silent with the sound off).
    virtual void ClickSound() = 0;
    virtual void RewardSound() = 0;

    // The hub's lifetime, so that an engine::Ref<IMenuHub> notices the menu's end.
    virtual const std::shared_ptr<char>& lifetimeToken() const = 0;

protected:
    ~IMenuHub() = default;
};
