#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameController;
class MusicController;

// On the car model's crash trigger: walls, road blocks and the crash volume under the track end
// the run (or offer a revive).
class PlayerCollisionWall : public engine::Component {
    SKID_COMPONENT(PlayerCollisionWall)
public:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void HandleContact(engine::GameObject* other);

private:
    engine::Ref<GameController> _gameCtrl;
    engine::Ref<MusicController> _musicCtrl;
};
