#include "race/PlayerCollisionWall.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "race/GameController.h"
#include "race/MusicController.h"
#include "race/Tags.h"

void PlayerCollisionWall::Awake() { _gameCtrl = GameController::Find(); }

void PlayerCollisionWall::Start() {
    if (!_gameCtrl) _gameCtrl = GameController::Find();
    if (_gameCtrl) _musicCtrl = _gameCtrl->musicCtrl;
}

void PlayerCollisionWall::OnTriggerEnter(engine::Collider* other) {
    HandleContact(other ? other->gameObject() : nullptr);
}

void PlayerCollisionWall::HandleContact(engine::GameObject* other) {
    if (!other) return;
    if (!other->CompareTag(Tags::OBS_WALL) && !other->CompareTag(Tags::OBS_ROADBLOCK)) return;
    if (_gameCtrl) _gameCtrl->ShowFailMenu();
    if (_musicCtrl) _musicCtrl->PlaySound("bo");
}
