#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class RaceSession;

// The how-to-play pop before the first Level race: two backgrounds scroll down endlessly while a
// car image swings from side to side, flipping its picture and the pop's "Down" flag at each
// side; the start button opens the countdown.
class Teaching : public engine::Component {
    SKID_COMPONENT(Teaching)
public:
    engine::Ref<RaceSession> gameCtrl;
    engine::Ref<engine::GameObject> _bg1, _bg2, _car;
    glm::vec3 _carLeftPos{-90.0f, -70.0f, 0.0f};
    glm::vec3 _carRightPos{90.0f, -70.0f, 0.0f};
    glm::vec3 _carEndPos{0.0f};
    glm::vec3 _startPos{0.0f, 1080.0f, 0.0f};
    glm::vec3 _endPos{0.0f, -1080.0f, 0.0f};
    glm::vec3 _dirPositive{1.3f, 1.3f, 1.3f};
    glm::vec3 _dirNegative{-1.3f, 1.3f, 1.3f};
    float _posY = -1080.0f;
    float _speed = 0.5f;

    // The start button: hides the pop and shows the countdown.
    void BtnStart();

    void Awake() override;
    void Update() override;

private:
    void _ScrollBackground(engine::GameObject* bg);
    void _SetDownFlag(bool down);
};
