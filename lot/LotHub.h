#pragma once
#include "core/menu/IMenuHub.h"

class EntityGarage;

// The hub as the lot's own slots and quick-buy button see it: the menu hub plus what a merge or a
// purchase on the lot reports back. UpdateMainMenu implements it; a slot finds it among its
// parents, so the slots never include the hub that binds them.
class LotHub : public IMenuHub {
public:
    // A merge made `newCar` (unlocks, tasks, the bin).
    virtual void UpdateAfterSyntheticCar(const EntityGarage& newCar) = 0;
    // The tutorial mask: whether it shows, and its next step.
    virtual bool TeachingShowing() const = 0;
    virtual void UpdateTeaching() = 0;

protected:
    ~LotHub() = default;
};
