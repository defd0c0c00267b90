/*
 * Switches its object off BURST_SECONDS after it is enabled, along with the BOOM_TIMER object
 * found under the same parent.
 */
#include "race/GoldHide.h"

#include "engine/core/GameObject.h"
#include "race/content/TrackPieceNames.h"

void GoldHide::Awake() {
    if (!boomAnima && gameObject()->parent())
        boomAnima = gameObject()->parent()->Find(TrackPieceNames::BOOM_TIMER);
}

void GoldHide::OnEnable() { Invoke("hide", BURST_SECONDS); }

void GoldHide::RegisterMethods(engine::Methods& methods) {
    // Invoke finds the method by this string, so it must match the one in OnEnable.
    methods.Add("hide", [this] { hide(); });
}

void GoldHide::hide() {
    gameObject()->SetActive(false);
    if (boomAnima) boomAnima->SetActive(false);
}
