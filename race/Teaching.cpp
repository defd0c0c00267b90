/*
 * Animates the pop by moving the backgrounds and the car a fixed step per Update. The car's
 * current target, _carEndPos, is the state that carries the swing: reaching one side sets the
 * other as target.
 */
#include "race/Teaching.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "race/PopName.h"
#include "race/RaceSession.h"

namespace {
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // Returning the target itself once a step would reach it prevents overshoot, so the
    // comparisons with the end positions succeed.
    return len <= step || len == 0.0f ? to : from + d / len * step;
}
}  // namespace

// Without this the car would stop at the default origin, which meets neither side's test.
void Teaching::Awake() { _carEndPos = _carRightPos; }

void Teaching::BtnStart() {
    gameObject()->SetActive(false);
    if (gameCtrl) gameCtrl->ShowPop(PopName::READY);
}

void Teaching::_ScrollBackground(engine::GameObject* bg) {
    if (!bg) return;
    glm::vec3 p = moveTowards(bg->localPosition(), _endPos, _speed);
    if (p.y <= _posY) p = _startPos;
    bg->SetLocalPosition(p);
}

void Teaching::_SetDownFlag(bool down) {
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetBool("Down", down);
}

void Teaching::Update() {
    _ScrollBackground(_bg1.get());
    _ScrollBackground(_bg2.get());
    if (!_car) return;
    const glm::vec3 p = moveTowards(_car->localPosition(), _carEndPos, 2.0f * _speed);
    _car->SetLocalPosition(p);
    if (p.x <= _carLeftPos.x) {
        _carEndPos = _carRightPos;
        _car->SetLocalScale(_dirNegative);
        _SetDownFlag(false);
    } else if (p.x >= _carRightPos.x) {
        _carEndPos = _carLeftPos;
        _car->SetLocalScale(_dirPositive);
        _SetDownFlag(true);
    }
}
