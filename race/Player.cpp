/*
 * Moves the car each frame and turns taps and race events into heading and speed. Update moves the
 * body first, keeping its earlier position in last, and then turns it; the turning step needs that
 * position to aim the model along the path really travelled. _tempspeed is the base speed and
 * _runSpeed the one in force, so a boost or slowdown ends by copying the base back. Names passed
 * to Invoke must be registered in RegisterMethods.
 */
#include "race/Player.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/EventCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "race/LevelInfo.h"
#include "race/MusicController.h"
#include "race/RaceSession.h"
#include "race/content/TrackPieceNames.h"

namespace {
glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
}  // namespace

// Measures the direction of the rotated +z axis: one pointing along -x gives -90, which becomes
// 270.
float Player::Heading(const glm::quat& rotation) {
    const glm::vec3 f = rotation * glm::vec3(0, 0, 1);
    float h = glm::degrees(std::atan2(f.x, f.z));
    if (h < 0.0f) h += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360 in a float, which must wrap to
    // 0.
    if (h >= 360.0f) h -= 360.0f;
    return h;
}

glm::quat Player::Blend(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation; flipping the sign picks the shorter way
    // round.
    glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    glm::quat q(from.w + (target.w - from.w) * t, from.x + (target.x - from.x) * t,
                from.y + (target.y - from.y) * t, from.z + (target.z - from.z) * t);
    // Mixing components shortens the quaternion: halfway through a 90 degree turn its length is
    // about 0.92, so it must be scaled back to 1.
    return glm::normalize(q);
}

void Player::RegisterMethods(engine::Methods& methods) {
    methods.AddWithArg("SetEndlessSpeed", [this](const engine::MethodArg& a) {
        // An argument that does not hold a float is ignored, an int included.
        if (auto* f = std::get_if<float>(&a)) SetEndlessSpeed(*f);
    });
    methods.AddWithArg("SetEndlessTurningSpeed", [this](const engine::MethodArg& a) {
        if (auto* f = std::get_if<float>(&a)) SetEndlessTurningSpeed(*f);
    });
    methods.Add("RegainSpeed", [this] { RegainSpeed(); });
    methods.Add("Regain", [this] { Regain(); });
}

void Player::SetEndlessSpeed(float speed) {
    _runSpeed = speed;
    // In Unlimited this is also the new base speed; without it the next RegainSpeed would bring
    // back the old one.
    if (session && session->GetGameType() == GameType::Unlimited) _tempspeed = speed;
}

void Player::SetEndlessTurningSpeed(float speed) {
    turningSpeed = speed;
    _carturningSpeed = speed * 10.0f;
}

bool Player::IsGrounded() const { return _motion && _motion->isGrounded(); }

void Player::_SetActive(engine::Ref<engine::GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void Player::OnEnable() {
    _motion = GetComponent<engine::CharacterController>();
    if (!_motion) {
        _motion = gameObject()->AddComponent<engine::CharacterController>();
        _motion->center = glm::vec3(0.0f, 1.0f, 0.2f);
        _motion->detectCollisions = false;
    }
    // These four listeners are paired with the removals in OnDisable, so a disabled car does not
    // react to race events.
    EventCenter::AddListener(EventTypeGame::SpeedUp, EventCallback(this, &Player::SpeedUp));
    EventCenter::AddListener(EventTypeGame::SpeedDown, EventCallback(this, &Player::SpeedDown));
    EventCenter::AddListener(EventTypeGame::DiamondUp, EventCallback(this, &Player::DiamondUp));
    EventCenter::AddListener(EventTypeGame::CoinUp, EventCallback(this, &Player::CoinUp));

    // A car without a session is set up as in a Level race. In Unlimited the speeds are left alone
    // here and come from the SetEndless methods.
    const GameType mode = session ? session->GetGameType() : GameType::Level;
    if (mode != GameType::Unlimited) {
        _runSpeed = _tempspeed = LevelInfo::GetInstance().GetPlayerSpeed();
        if (session) session->SetPlayerSpeed(_runSpeed);
        turningSpeed = LevelInfo::GetInstance().GetCarRotateSpeed();
        _carturningSpeed = 2.0f;
    }
    // Despite its name, _right faces -x, heading 270; _forward faces +z.
    _right = yaw(-90.0f);
    _forward = yaw(0.0f);

    _car = gameObject()->Find(TrackPieceNames::CAR_ANIMA);
    if (_car) {
        _gas = _car->Find("gas");
        _gasup = _car->Find("gasup");
        _gasJS = _car->Find("JS");
        _gasJB = _car->Find("JB");
        _gasZS = _car->Find("ZS");
    }
    _SetActive(_gasup, false);
    _SetActive(_gasJS, false);
    _SetActive(_gasJB, false);
    _SetActive(_gasZS, false);
    if (!_musicCtrl && session) _musicCtrl = session->GetMusicController();
}

void Player::OnDisable() {
    EventCenter::RemoveListener(EventTypeGame::SpeedUp, EventCallback(this, &Player::SpeedUp));
    EventCenter::RemoveListener(EventTypeGame::SpeedDown, EventCallback(this, &Player::SpeedDown));
    EventCenter::RemoveListener(EventTypeGame::DiamondUp, EventCallback(this, &Player::DiamondUp));
    EventCenter::RemoveListener(EventTypeGame::CoinUp, EventCallback(this, &Player::CoinUp));
    // A tap still queued must not start a turn when the car is enabled again.
    _tapQueued = false;
}

void Player::Update() {
    _ForwardStep();
    _TurningStep();
}

void Player::_ForwardStep() {
    last = gameObject()->position();
    if (!_motion) return;
    const float dt = engine::Time::deltaTime();
    glm::vec3 velocity(0.0f);
    // The marker gives both direction and scale: at 0.5 ahead of the car, the speed equals
    // _runSpeed.
    if (V3) velocity = (V3->position() - last) * _runSpeed * 2.0f;
    // Fall speed builds up while airborne, by about 0.2 for a frame of 0.02 seconds, and landing
    // resets it.
    _fallSpeed = _motion->isGrounded() ? 0.0f : _fallSpeed + GRAVITY * dt;
    velocity.y -= _fallSpeed;
    _motion->Move(velocity * dt);
}

void Player::_TurningStep() {
    const bool tapped = _tapQueued || (!_autopilot && engine::Input::TapDown());
    // The queued tap is cleared before the ground test, so a tap made in the air is lost rather
    // than saved for the landing.
    _tapQueued = false;
    if (!IsGrounded()) return;
    if (tapped) {
        // The blend factor grows from the time since the tap, so it must restart at zero for the
        // turn to begin gently.
        time = 0.0f;
        _SetActive(_gas, true);
        _SetActive(_gasup, false);
        if (_musicCtrl) _musicCtrl->PlaySound("drift");
        _direction = !_direction;
        _turnFinished = false;
        EventCenter::Broadcast(EventTypeGame::SpeedDown);
    }
    time += engine::Time::deltaTime();
    const glm::quat& target = _direction ? _right : _forward;
    engine::GameObject* self = gameObject();
    // The blend starts from the current rotation, not the one at the tap, so the steps compound.
    // At a turning speed of 2 the factor is 0.2 after 0.1 seconds and reaches its limit of 1 after
    // 0.5.
    self->SetRotation(Blend(self->rotation(), target, time * turningSpeed));
    const float h = Heading(self->rotation());
    // Turning to -x lowers the heading from 360 towards 270, and turning back raises it again;
    // each limit lies one degree before the end.
    const bool finished = _direction ? h < 271.0f : h > 359.0f;
    if (!finished) {
        if (_car) _car->SetRotation(Blend(_car->rotation(), target, time * _carturningSpeed));
        return;
    }
    _turnFinished = true;
    _SetActive(_gas, false);
    const glm::vec3 pos = self->position();
    const glm::vec3 moved = pos - last;
    // A car that has barely moved gives no direction to look along, so the model keeps its
    // rotation.
    if (_car && glm::dot(moved, moved) > 1e-10f) _car->LookAt(pos + moved);
}

// Each entry is one second after its call, which keeps the queue in time order. Due entries are
// dropped before a new one is added.
void Player::_ScheduleRegain() {
    const double now = engine::Time::time();
    while (!_regainDue.empty() && _regainDue.front() <= now) _regainDue.pop_front();
    _regainDue.push_back(now + 1.0);
    Invoke("RegainSpeed", 1.0f);
}

void Player::SpeedUp() {
    const bool arena = session && session->GetGameType() == GameType::Arena;
    // Boosts add to the current speed and so can stack: from 20 in Arena, two strips in quick
    // succession give 40 until a restore.
    _runSpeed += arena ? 10.0f : 5.0f;
    _SetActive(_gasup, true);
    _ScheduleRegain();
}

// The slowdown is taken from the base speed, so repeated taps do not add up: a base of 20 gives 15
// in Level and 18 in Unlimited. In Arena it costs nothing but ends a running boost.
void Player::SpeedDown() {
    const GameType mode = session ? session->GetGameType() : GameType::Level;
    if (mode == GameType::Level)
        _runSpeed = _tempspeed - 5.0f;
    else if (mode == GameType::Unlimited)
        _runSpeed = _tempspeed - 2.0f;
    else
        _runSpeed = _tempspeed;
    _ScheduleRegain();
}

void Player::RegainSpeed() {
    if (!_regainDue.empty()) _regainDue.pop_front();
    // The first restore to fire returns to the base speed at once, however many changes were
    // stacked.
    _runSpeed = _tempspeed;
    _SetActive(_gasup, false);
    _SetActive(_gasJS, false);
}

void Player::DiamondUp() {
    _SetActive(_gasZS, true);
    Invoke("Regain", 2.0f);
}

void Player::CoinUp() {
    _SetActive(_gasJB, true);
    Invoke("Regain", 2.0f);
}

// Both pickup effects share this call, so it hides them together whichever one asked for it.
void Player::Regain() {
    _SetActive(_gasZS, false);
    _SetActive(_gasJB, false);
}
