#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The behaviour on every track piece. It tells the builder ("OnForestPassed" with the piece's
// name, on the object tagged "EnvContainer") when the car has passed the piece's exit: vertical
// pieces run towards +z and horizontal ones towards -x, so the test is one coordinate against the
// exit marker. The builder acts only for its second live piece, which keeps one "ShowForest" per
// piece passed wherever it trims.
class Forest : public engine::Component {
    SKID_COMPONENT(Forest)
public:
    // The exit marker (where the next piece attaches), a child of the piece.
    engine::GameObject* GetOutputNode();
    void SetDir(int dir) { _selfDir = dir; }
    int GetDir() const { return _selfDir; }

    // True once the car is past the exit of this piece.
    bool IsPassed(const glm::vec3& carPosition);

    void Awake() override;
    void Update() override;

    int _selfDir = 0;

private:
    engine::Ref<engine::GameObject> _outputNode;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::GameObject> _envContainer;
};
