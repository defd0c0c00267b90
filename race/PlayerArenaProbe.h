#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ArenaRoad;
class Player;

// The Arena car's ground probe: after the car has moved and turned in a frame, a ray straight
// down its own vertical axis on the road layer finds the piece under it, whose place the car's
// own ArenaRoad takes (the rivals' start marker excepted). Runs while the car drives.
class PlayerArenaProbe : public engine::Component {
    SKID_COMPONENT(PlayerArenaProbe)
public:
    engine::Ref<Player> player;
    engine::Ref<ArenaRoad> _arenaRoad;

    void Awake() override;
    void LateUpdate() override;
};
