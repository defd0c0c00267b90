/*
 * Moves its object after the car each LateUpdate. The smoothed position lives in `_trail`, while
 * kick and shake are computed afresh from their remaining time and added only when the position is
 * set, so they leave no drift behind.
 */
#include "race/FollowPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "race/Tags.h"

void FollowPlayer::Start() {
    _trail = gameObject()->position();
    _player = engine::GameObject::FindWithTag(Tags::PLAYER);
    if (!_player) return;
    _offsetDis = _offsetDisOriginal = gameObject()->position() - _player->position();
}

void FollowPlayer::Kick(const glm::vec3& offset) {
    _kick = offset;
    _kickLeft = KICK_SECONDS;
}

void FollowPlayer::SnapToPlayer() {
    _kickLeft = _shakeLeft = 0.0f;
    if (!_player) return;
    _trail = _player->position() + _offsetDis;
    gameObject()->SetPosition(_trail);
}

void FollowPlayer::Shake(float amplitude, float seconds) {
    _shakeAmplitude = amplitude;
    _shakeSeconds = _shakeLeft = std::max(seconds, 0.0f);
}

void FollowPlayer::LateUpdate() {
    if (!_player) return;
    const float dt = engine::Time::deltaTime();
    if (!_held) {
        // At speed 8 and a 1/60 s frame, about 13% of the gap closes; the clamp stops a frame
        // longer than 0.125 s from overshooting.
        const float t = std::clamp(_moveSpeed * dt, 0.0f, 1.0f);
        _trail += (_player->position() + _offsetDis - _trail) * t;
    }
    glm::vec3 extra(0.0f);
    if (_kickLeft > 0.0f) {
        _kickLeft = std::max(_kickLeft - dt, 0.0f);
        // Out fast, back smoothly: the share left of the kick eases to zero.
        const float share = _kickLeft / KICK_SECONDS;
        // Halfway through, the share is 0.5 and a quarter of the kick is left.
        extra += _kick * (share * share);
    }
    if (_shakeLeft > 0.0f) {
        _shakeLeft = std::max(_shakeLeft - dt, 0.0f);
        const float fade = _shakeSeconds > 0.0f ? _shakeLeft / _shakeSeconds : 0.0f;
        // Runs on the time since the shake began, so each shake starts at phase near 0.
        const float phase = (_shakeSeconds - _shakeLeft) * 38.0f;
        extra += glm::vec3(std::sin(phase), std::sin(phase * 1.7f + 1.0f), std::cos(phase * 1.3f)) *
                 (_shakeAmplitude * fade);
    }
    gameObject()->SetPosition(_trail + extra);
}
