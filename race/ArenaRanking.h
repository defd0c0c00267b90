#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ArenaRoad;

// Orders the Arena's cars once a second: further along the course first (by road piece, then by
// position along that piece's axis), and writes each car's place into its `rankCar`.
class ArenaRanking : public engine::Component {
    SKID_COMPONENT(ArenaRanking)
public:
    // Every car of the race, the player's included.
    std::vector<engine::Ref<ArenaRoad>> rankingTarget;

    // True when `first` is behind `second`, so that the two change places.
    static bool Behind(const ArenaRoad& first, const ArenaRoad& second);
    void OnRanking();

    void Awake() override;
    void RegisterMethods(engine::Methods& methods) override;
};
