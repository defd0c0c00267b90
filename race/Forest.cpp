/*
 * Tests in each frame whether the car has gone beyond this piece's exit and, if so, messages the
 * builder. The message repeats for as long as the piece lives and the car stays beyond it, so the
 * receiver must tolerate repeats.
 */
#include "race/Forest.h"

#include "engine/core/GameObject.h"
#include "race/Tags.h"
#include "race/content/TrackPieceNames.h"

engine::GameObject* Forest::GetOutputNode() {
    if (!_outputNode) _outputNode = gameObject()->Find(TrackPieceNames::OUTPUT_NODE);
    return _outputNode.get();
}

void Forest::Awake() {
    _player = engine::GameObject::FindWithTag(Tags::PLAYER);
    _envContainer = engine::GameObject::FindWithTag(Tags::ENV_CONTAINER);
}

// The exit's local offset is added straight to the piece's position, which holds only for an
// unrotated, unscaled piece. A vertical piece at z = 100 with its exit at local z = 48 is passed
// once the car's z exceeds 148. A piece without an exit marker is never passed.
bool Forest::IsPassed(const glm::vec3& car) {
    engine::GameObject* exit = GetOutputNode();
    if (!exit) return false;
    const glm::vec3 own = gameObject()->position();
    if (_selfDir == 1) return car.z > own.z + exit->localPosition().z;
    return car.x < own.x + exit->localPosition().x;
}

void Forest::Update() {
    if (!_player) _player = engine::GameObject::FindWithTag(Tags::PLAYER);
    if (!_player || !_envContainer) return;
    if (IsPassed(_player->position()))
        _envContainer->SendMessage("OnForestPassed", gameObject()->name());
}
