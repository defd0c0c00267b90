#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RaceSession;
class MusicController;

// On the car model's crash trigger: walls, road blocks and the crash volume under the track end
// the run (or offer a revive). The race controller hands it the race (`session`) when it puts
// the player's car model in.
class PlayerCollisionWall : public engine::Component {
    SKID_COMPONENT(PlayerCollisionWall)
public:
    engine::Ref<RaceSession> session;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void HandleContact(engine::GameObject* other);

private:
    engine::Ref<MusicController> _musicCtrl;
};
