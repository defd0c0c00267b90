/*
 * Ends the run, or leads to the revive offer, when the crash trigger touches a wall or road block;
 * other tags are ignored.
 */
#include "race/PlayerCollisionWall.h"

#include "core/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "race/MusicController.h"
#include "race/RaceSession.h"
#include "race/Tags.h"

void PlayerCollisionWall::Start() {
    if (session) _musicCtrl = session->GetMusicController();
}

void PlayerCollisionWall::OnTriggerEnter(engine::Collider* other) {
    HandleContact(other ? other->gameObject() : nullptr);
}

void PlayerCollisionWall::HandleContact(engine::GameObject* other) {
    if (!other) return;
    if (!other->CompareTag(Tags::OBS_WALL) && !other->CompareTag(Tags::OBS_ROADBLOCK)) return;
    // Sound and vibration do not depend on the session, so a crash is felt even without one.
    if (session) session->ShowFailMenu();
    if (_musicCtrl) _musicCtrl->PlaySound("bo");
    Haptics::Crash();
}
