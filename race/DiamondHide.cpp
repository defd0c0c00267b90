/*
 * Each enabling schedules hide, which switches off the burst, its parent and the boom object
 * together.
 */
#include "race/DiamondHide.h"

#include "engine/core/GameObject.h"
#include "race/content/TrackPieceNames.h"

void DiamondHide::Awake() {
    // A reference that is already set is kept; otherwise the object is looked up beside the burst.
    if (!boomAnima && gameObject()->parent())
        boomAnima = gameObject()->parent()->Find(TrackPieceNames::BOOM_TIMER);
}

void DiamondHide::OnEnable() { Invoke("hide", BURST_SECONDS); }

void DiamondHide::RegisterMethods(engine::Methods& methods) {
    methods.Add("hide", [this] { hide(); });
}

void DiamondHide::hide() {
    if (engine::GameObject* holder = gameObject()->parent()) holder->SetActive(false);
    gameObject()->SetActive(false);
    if (boomAnima) boomAnima->SetActive(false);
}
