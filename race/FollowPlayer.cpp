#include "race/FollowPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "race/Tags.h"

void FollowPlayer::Start() {
    _player = engine::GameObject::FindWithTag(Tags::PLAYER);
    if (!_player) return;
    _offsetDis = _offsetDisOriginal = gameObject()->position() - _player->position();
}

void FollowPlayer::LateUpdate() {
    if (!_player) return;
    const float t = std::clamp(_moveSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    const glm::vec3 own = gameObject()->position();
    gameObject()->SetPosition(own + (_player->position() + _offsetDis - own) * t);
}
