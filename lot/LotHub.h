#pragma once
#include "core/menu/IMenuHub.h"

class EntityGarage;
class MusicControl;

// The hub as the lot's own slots and quick-buy button see it: the menu hub plus what a merge or a
// purchase on the lot reports back. UpdateMainMenu implements it; a slot finds it among its
// parents, so the slots never include the hub that binds them.
class LotHub : public IMenuHub {
public:
    virtual MusicControl* GetMusicControl() const = 0;
    // A merge made `newCar` (unlocks, tasks, the bin).
    virtual void UpdateAfterSyntheticCar(const EntityGarage& newCar) = 0;
    // A car was bought into a slot.
    virtual void UpdateBuyNewCar(const EntityGarage& entityGarage) = 0;
    // The tutorial mask: whether it shows, and its next step.
    virtual bool TeachingShowing() const = 0;
    virtual void UpdateTeaching() = 0;

protected:
    ~LotHub() = default;
};
