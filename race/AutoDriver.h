#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class ArenaRoad;
class RaceSession;

// What the self-steering cars share (the Arena rivals and the tutorial's guided car): they run
// along their own forward axis without gravity, find the piece under them with a downward ray on
// the road layer, and switch heading once per piece when its exit "OutPos" comes within
// `autoTurn`. The body and the model blend towards the target heading as the player's car does.
class AutoDriver : public engine::Component {
public:
    const char* TypeName() const override { return "AutoDriver"; }

    float autoTurn = 10.0f;
    float turning = 0.06f;
    int mask = 512;
    float _runSpeed = 0.0f;
    engine::Ref<RaceSession> _gameCtrl;
    float time = 0.0f;
    glm::quat _right{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _forward{1.0f, 0.0f, 0.0f, 0.0f};
    float turningSpeed = 0.0f;
    float _carturningSpeed = 0.0f;
    engine::Ref<engine::GameObject> _car;
    engine::Ref<engine::GameObject> _gas;
    // False while heading 0 (+z) is the target, true for heading -90 (-x).
    bool _direction = false;
    // The name of the ground at which the last switch was decided.
    std::string _switchhit;
    engine::Ref<ArenaRoad> _arenaRoad;

    // What the downward ray found: the collider's object, its piece and the piece's exit.
    struct Ground {
        engine::GameObject* collider = nullptr;
        engine::GameObject* piece = nullptr;
        engine::GameObject* exit = nullptr;
    };

protected:
    // Headings, the model holder, its smoke and the car's own place marker.
    void _SetUpDriving();
    void _ForwardStep(float dt);
    // Casts from one unit above the car straight down its own vertical axis.
    bool _ProbeGround(Ground& ground) const;
    // Distance still to go to the piece's exit along the present heading.
    float _DistanceToExit(const engine::GameObject& exit) const;
    // Starts a switch: the new target heading, the blend restarted, the smoke on.
    void _Switch(bool direction, const std::string& groundName);
    // Blends body and model towards the target and hides the smoke once the heading settles.
    void _TurnMotion(float dt);
    static void _SetActive(engine::GameObject* object, bool active);
};
