/*
 * Ends a pickup's burst: each enabling starts a timer, and hide() then switches off the burst and
 * its boom object.
 */
#include "race/BurstHide.h"

#include "engine/core/GameObject.h"
#include "race/content/TrackPieceNames.h"

// A `boomAnima` set beforehand is kept; otherwise it is looked up through the parent.
void BurstHide::Awake() {
    if (!boomAnima && gameObject()->parent())
        boomAnima = gameObject()->parent()->Find(TrackPieceNames::BOOM_TIMER);
}

void BurstHide::OnEnable() { Invoke("hide", BURST_SECONDS); }

void BurstHide::RegisterMethods(engine::Methods& methods) {
    methods.Add("hide", [this] { hide(); });
}

void BurstHide::hide() {
    if (_hidesHolder) {
        if (engine::GameObject* holder = gameObject()->parent()) holder->SetActive(false);
    }
    gameObject()->SetActive(false);
    if (boomAnima) boomAnima->SetActive(false);
}
