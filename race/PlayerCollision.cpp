/*
 * Turns the car model's trigger contacts into race results: counts, sounds, bursts, saved people
 * and the finish. HandleContact first picks one case by tag, then separately checks the name, so
 * one object can match both. Without a `session` the race calls are skipped, and without a music
 * controller the sounds are, while pickups still vanish and speed events still go out.
 */
#include "race/PlayerCollision.h"

#include <cctype>

#include "core/EventCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "race/MusicController.h"
#include "race/RaceSession.h"
#include "race/SpinningPickup.h"
#include "race/Tags.h"

int PlayerCollision::GetPeopleTypeByName(const std::string& name) {
    int digit = -1;
    // Each digit overwrites the one before, so "People12" leaves 2 and gives type 1. The cast
    // matters because isdigit is undefined for negative char values.
    for (char c : name)
        if (std::isdigit(static_cast<unsigned char>(c))) digit = c - '0';
    if (digit < 0) return 0;
    const int type = digit - 1;
    return type == -1 ? 9 : type;
}

void PlayerCollision::Start() {
    // Read once: `session` has to be set before Start, or the contacts stay silent.
    if (session) _musicCtrl = session->GetMusicController();
}

void PlayerCollision::OnTriggerEnter(engine::Collider* other) {
    HandleContact(other ? other->gameObject() : nullptr);
}

namespace {
void burst(engine::Ref<engine::GameObject>& a, engine::Ref<engine::GameObject>& b) {
    if (a) a->SetActive(true);
    if (b) b->SetActive(true);
}
}  // namespace

void PlayerCollision::HandleContact(engine::GameObject* other) {
    if (!other) return;
    RaceSession* ctrl = session.get();
    auto play = [this](const char* clip) {
        if (_musicCtrl) _musicCtrl->PlaySound(clip);
    };
    if (other->CompareTag(Tags::OBS_DIAMOND)) {
        if (ctrl) ctrl->UpdateDiamondNum();
        other->SetActive(false);
        // The bursts are siblings of the pickup, so hiding it does not hide them.
        if (auto* d = other->GetComponent<SpinningPickup>()) burst(d->boom, d->boomTimer);
        play("diamond");
    } else if (other->CompareTag(Tags::OBS_GOLD)) {
        if (ctrl) ctrl->UpdateCoinNum();
        other->SetActive(false);
        if (auto* g = other->GetComponent<SpinningPickup>()) burst(g->boom, g->boomTimer);
        play("gold");
    } else if (other->CompareTag(Tags::FOREST_END)) {
        if (ctrl) {
            const int ranking = ctrl->SettleRanking();
            // A Level race succeeds at any place, the other modes only at 1; an Arena car settled
            // at 2 gets the game-over menu.
            if (ctrl->GetGameType() == GameType::Level || ranking == 1) {
                EventCenter::Broadcast(EventTypeGame::First);
                ctrl->ShowSucEndMenu();
            } else if (ctrl->GetGameType() == GameType::Arena) {
                ctrl->ShowGAMEOVERMenu();
            }
        }
    } else if (other->CompareTag(Tags::OBS_HUMAN)) {
        // The touched object is a child of the person; the name with the type digit and the
        // flight's start position come from the parent.
        engine::GameObject* person = other->parent();
        if (ctrl) ctrl->UpdatePeopleGoal();
        other->SetActive(false);
        play("woho");
        if (ctrl && person) {
            ctrl->PlaySavingFlyingAnima(person->position());
            ctrl->UpdateSavedPeopleType(GetPeopleTypeByName(person->name()));
        }
    }

    if (other->name() == "SpeedUp") {
        EventCenter::Broadcast(EventTypeGame::SpeedUp);
    } else if (other->name() == "SpeedDown") {
        // Swaps the two looks of the gift box; both children must exist before either is touched.
        if (other->childCount() > 1) {
            other->GetChild(0)->SetActive(false);
            other->GetChild(1)->SetActive(true);
        }
        // An even draw between a coin and a diamond; despite the object's name, nothing here slows
        // the car.
        if (engine::Random::Range(0, 2) == 0) {
            EventCenter::Broadcast(EventTypeGame::CoinUp);
            if (ctrl) ctrl->UpdateCoinNum();
        } else {
            EventCenter::Broadcast(EventTypeGame::DiamondUp);
            if (ctrl) ctrl->UpdateDiamondNum();
        }
    }
}
