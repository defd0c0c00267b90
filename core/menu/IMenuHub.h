#pragma once
#include <memory>
#include <string>

namespace engine {
class GameObject;
}
class EntityGarage;
class MusicControl;

// The menu's hub as its pages see it: the counters and dots to refresh after a page changes the
// player's data, the toast, and the menu's sounds. Pages hold it as engine::Ref<IMenuHub> (or ask
// PageActions::FindHub again) and never include the lot's hub itself. The lot's hub
// (UpdateMainMenu) implements it; PageActions::FindHub finds it for a page.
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
    // The menu's sound player for a page's own sounds (coins landing, a car unlocked), or null.
    virtual MusicControl* GetMusicControl() const = 0;
    // The car on show in the lot, after the garage chose another one to drive.
    virtual void UpdateCar() = 0;
    // A car was bought (in a shop, or by a video) into the lot's first free slot.
    virtual void UpdateBuyNewCar(const EntityGarage& entityGarage) = 0;

    // The hub's lifetime, so that an engine::Ref<IMenuHub> notices the menu's end.
    virtual const std::shared_ptr<char>& lifetimeToken() const = 0;

protected:
    ~IMenuHub() = default;
};
