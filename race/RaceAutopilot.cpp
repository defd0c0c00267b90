/*
 * Taps for the player once the next corner is no farther away than the distance the car would
 * still run on while turning. Update finds the Player and TrackSpawner once and keeps them,
 * NextCorner moves the stored corner index forward, and PredictRunOn simulates the turn in fixed
 * steps without touching the car. A tap waits until the car is grounded and its previous turn has
 * finished.
 */
#include "race/RaceAutopilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "race/Player.h"
#include "race/RaceSession.h"
#include "race/Tags.h"
#include "race/TrackSpawner.h"

namespace {
constexpr float kLookAhead = 48.0f;  // start predicting this far before a corner
constexpr float kMissed = 6.0f;      // a corner this far behind is given up
}  // namespace

float RaceAutopilot::SlowDownFor(const Player& player) {
    if (!player.session) return 5.0f;
    switch (player.session->GetGameType()) {
        case GameType::Level:
            return 5.0f;
        case GameType::Unlimited:
            return 2.0f;
        default:
            return 0.0f;
    }
}

float RaceAutopilot::PredictRunOn(const Player& player, float slowDown) {
    const engine::GameObject* car = player.gameObject();
    if (!player.V3) return 0.0f;
    const float dt = engine::Time::fixedDeltaTime();
    glm::quat rot = car->rotation();
    // The offset to V3 in the car's own frame; rotating it by the simulated heading gives the
    // direction of travel at each step.
    const glm::vec3 localAhead = glm::inverse(rot) * (player.V3->position() - car->position());
    const glm::vec3 oldAxis = rot * glm::vec3(0, 0, 1);
    const glm::quat target = player._direction ? player._forward : player._right;
    // The speed restore that comes due first ends the slow-down.
    double restoreAt = 1.0;
    const double now = engine::Time::time();
    for (double due : player.PendingRegains())
        if (due - now < restoreAt) restoreAt = due - now;
    float run = player._runSpeed;
    glm::vec3 pos(0.0f);
    float time = 0.0f;
    double elapsed = 0.0;
    bool slowed = false;
    // The cap ends the loop even if the heading does not settle; at a fixed step of 0.02 s it
    // allows 24 seconds.
    for (int step = 0; step < 1200; ++step) {
        // The first step still moves at the present speed; the slow-down applies from the second.
        pos += rot * localAhead * run * 2.0f * dt;
        if (!slowed) {
            run = player._tempspeed - slowDown;
            slowed = true;
        }
        elapsed += dt;
        // The tolerance absorbs rounding in the summed steps: with 0.02 s steps and a restore due
        // in 0.3 s, the 15th step counts as reached instead of the 16th.
        if (elapsed >= restoreAt - 1e-6) run = player._tempspeed;
        time += dt;
        // The blend weight grows with the time since the tap, so the heading closes in faster as
        // the turn goes on.
        rot = Player::Blend(rot, target, time * player.turningSpeed);
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation. The turn is simulated for more than half a second in any case.
        if (time > 0.5f && std::fabs(glm::dot(rot, target)) > 0.9999999f) break;
    }
    // Keeps only the part of the path along the old heading, which is what compares with the
    // distance to the corner.
    return glm::dot(pos, oldAxis);
}

bool RaceAutopilot::NextCorner(const Player& player, const TrackSpawner& spawner, size_t& index,
                               float& distance) {
    const glm::vec3 car = player.gameObject()->position();
    for (;;) {
        glm::vec3 corner;
        if (!spawner.AttachPoint(index, corner)) return false;
        // Piece k runs towards -x when k is even and towards +z when odd; the car turns onto it.
        const bool pieceHorizontal = index % 2 == 0;
        // Measured along the heading before the turn: for even piece 2 with its corner at z 40 and
        // the car at z 10, 30 units remain. A negative value means the corner is behind.
        distance = pieceHorizontal ? corner.z - car.z : car.x - corner.x;
        if (player._direction == pieceHorizontal || distance < -kMissed) {
            ++index;  // already heading that way, or given up
            continue;
        }
        return true;
    }
}

void RaceAutopilot::Update() {
    if (!Player::Autopilot()) return;
    if (!_player) _player = GetComponent<Player>();
    if (!_spawner)
        if (engine::GameObject* env = engine::GameObject::FindWithTag(Tags::ENV_CONTAINER))
            _spawner = env->GetComponent<TrackSpawner>();
    if (!_player || !_player->isActiveAndEnabled() || !_spawner || !_player->IsGrounded()) return;
    float d = 0.0f;
    if (!NextCorner(*_player, *_spawner, _nextCorner, d)) return;
    if (d > kLookAhead || !_player->TurnFinished()) return;
    if (d <= PredictRunOn(*_player, SlowDownFor(*_player)) + tapOffset) {
        _player->Tap();
        ++_taps;
        // Moves on at once, so the same corner cannot bring a second tap.
        ++_nextCorner;
    }
}
