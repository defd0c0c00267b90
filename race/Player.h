#pragma once
#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/EventCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine
class RaceSession;
class MusicController;

// The player's car. It drives on its own towards the marker V3 carried ahead of it; a tap throws
// it into a drift towards the other heading (+z or -x). The body blends towards the target with a
// factor of time-since-tap x turning rate, so a turn starts gently and tightens; the visible
// model follows at its own rate. The race's speed events slow it after a tap and boost it on
// strips, each for one second.
class Player : public engine::Component {
    SKID_COMPONENT(Player)
public:
    engine::Ref<engine::GameObject> V3;
    // The race this car runs in, handed down by the scene builder.
    engine::Ref<RaceSession> session;
    float _runSpeed = 0.0f;
    float _tempspeed = 0.0f;
    float time = 0.0f;
    glm::quat _right{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _forward{1.0f, 0.0f, 0.0f, 0.0f};
    float turningSpeed = 0.0f;
    float _carturningSpeed = 0.0f;
    bool _direction = false;
    engine::Ref<engine::GameObject> _car;
    engine::Ref<engine::GameObject> _gas, _gasup, _gasJS, _gasJB, _gasZS;
    engine::Ref<MusicController> _musicCtrl;
    int mask = 512;
    glm::vec3 last{0.0f};

    static constexpr float GRAVITY = 9.81f;
    // The heading, 0 to 360 degrees about the vertical axis (0 along +z, 270 along -x).
    static float Heading(const glm::quat& rotation);
    // The normalised component-wise blend of two rotations (along the shorter arc).
    static glm::quat Blend(const glm::quat& from, const glm::quat& to, float t);

    void SetEndlessSpeed(float speed);
    void SetEndlessTurningSpeed(float speed);
    void ResetDirection() { _direction = false; }

    // The autopilot's tap: taken by the next turning step as if the pointer went down.
    void Tap() { _tapQueued = true; }
    // While on, the pointer no longer steers (the autopilot does).
    static void SetAutopilot(bool on) { _autopilot = on; }
    static bool Autopilot() { return _autopilot; }
    // Whether the last turn has settled (the drift smoke is off).
    bool TurnFinished() const { return _turnFinished; }
    // Scaled game times at which a speed restore is still due.
    const std::deque<double>& PendingRegains() const { return _regainDue; }
    bool IsGrounded() const;

    void SpeedUp();
    void SpeedDown();
    void RegainSpeed();
    void DiamondUp();
    void CoinUp();
    void Regain();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RegisterMethods(engine::Methods& methods) override;

private:
    void _ForwardStep();
    void _TurningStep();
    void _ScheduleRegain();
    static void _SetActive(engine::Ref<engine::GameObject>& object, bool active);

    engine::Ref<engine::CharacterController> _motion;
    float _fallSpeed = 0.0f;
    bool _tapQueued = false;
    bool _turnFinished = true;
    std::deque<double> _regainDue;
    static inline bool _autopilot = false;
};
