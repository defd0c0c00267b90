#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class GameController;
class TrackSpawner;

// The behaviour on every track piece. It tells the builder when the car has passed the piece's
// exit: vertical pieces run towards +z and horizontal ones towards -x, so the test is one
// coordinate against the exit marker. Only the builder's second live piece fires, which keeps
// one "ShowForest" per piece passed wherever the builder trims.
class Forest : public engine::Component {
    SKID_COMPONENT(Forest)
public:
    // The exit marker (where the next piece attaches) and the revive marker, children of the piece.
    engine::GameObject* GetOutputNode();
    engine::GameObject* RecoverPos();
    void SetDir(int dir) { _selfDir = dir; }
    int GetDir() const { return _selfDir; }

    // True once the car is past the exit of this piece.
    bool IsPassed(const glm::vec3& carPosition);

    void Awake() override;
    void Start() override;
    void Update() override;

    int _selfDir = 0;

private:
    engine::Ref<engine::GameObject> _outputNode;
    engine::Ref<engine::GameObject> recoverPos;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::GameObject> _envContainer;
    engine::Ref<GameController> _gameCtrl;
    engine::Ref<TrackSpawner> _spawner;
};
