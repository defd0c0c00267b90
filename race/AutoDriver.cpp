/*
 * Provides the driving steps that a self-steering car combines in its own update. _ProbeGround and
 * _DistanceToExit supply what a switch is decided on, _Switch sets the target heading and restarts
 * the blend clock, and _TurnMotion then turns the car over the following frames. _SetUpDriving has
 * to run first, because until then both target headings are the same identity rotation.
 */
#include "race/AutoDriver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "race/ArenaRoad.h"
#include "race/Player.h"
#include "race/content/TrackPieceNames.h"

namespace {
glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
}  // namespace

void AutoDriver::_SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void AutoDriver::_SetUpDriving() {
    _right = yaw(-90.0f);
    _forward = yaw(0.0f);
    if (!_car) _car = gameObject()->Find(TrackPieceNames::CAR_ANIMA);
    // The smoke is searched under the model, so the model has to be found first.
    if (_car && !_gas) _gas = _car->Find("gas");
    if (!_arenaRoad) _arenaRoad = GetComponent<ArenaRoad>();
}

void AutoDriver::_ForwardStep(float dt) {
    engine::GameObject* self = gameObject();
    self->SetPosition(self->position() + self->rotation() * glm::vec3(0, 0, 1) * (dt * _runSpeed));
}

bool AutoDriver::_ProbeGround(Ground& ground) const {
    const engine::GameObject* self = gameObject();
    const glm::vec3 down = self->rotation() * glm::vec3(0, -1, 0);
    const glm::vec3 up = self->rotation() * glm::vec3(0, 1, 0);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(self->position() + up, down, hit, engine::Physics::Infinity,
                                  static_cast<uint32_t>(mask)))
        return false;
    ground.collider = hit.gameObject();
    if (!ground.collider) return false;
    ground.piece = ground.collider->parent();
    // The result is still true when the collider has no parent or the piece has no exit, so
    // callers must check both pointers.
    ground.exit = ground.piece ? ground.piece->Find(TrackPieceNames::OUT_POS) : nullptr;
    return true;
}

float AutoDriver::_DistanceToExit(const engine::GameObject& exit) const {
    const glm::vec3 own = gameObject()->position();
    const glm::vec3 e = exit.position();
    // Positive while the exit lies ahead, negative once passed. Heading -x, a car at x = 5 with
    // the exit at x = -3 has 8 units to go.
    return _direction ? own.x - e.x : e.z - own.z;
}

void AutoDriver::_Switch(bool direction, const std::string& groundName) {
    _switchhit = groundName;
    _direction = direction;
    // The blend factor grows with this clock; without the reset a new turn would start with the
    // large factor left from the last one.
    time = 0.0f;
    _SetActive(_gas.get(), true);
}

void AutoDriver::_TurnMotion(float dt) {
    engine::GameObject* self = gameObject();
    const glm::quat& target = _direction ? _right : _forward;
    // Two unit quaternions for the same rotation have a dot product of 1 or -1, hence the absolute
    // value. The test applies to the +z heading; towards -x the blend keeps running.
    const bool settled =
        !_direction && std::fabs(glm::dot(self->rotation(), _forward)) > 1.0f - 0.000001f;
    if (!settled) {
        time += dt;
        self->SetRotation(Player::Blend(self->rotation(), target, time * turningSpeed));
        if (_car)
            _car->SetRotation(Player::Blend(_car->rotation(), target, time * _carturningSpeed));
    }
    const float h = Player::Heading(self->rotation());
    // On a 0 to 360 scale the targets are 270 and 360, so the smoke goes off within five degrees
    // of either.
    if (_direction ? h < 275.0f : h > 355.0f) _SetActive(_gas.get(), false);
}
