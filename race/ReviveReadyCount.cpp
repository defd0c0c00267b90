/*
 * Enables the player script and sets the race to Playing after a revive; unlike ReadyCount, it
 * leaves the companion and music alone.
 */
#include "race/ReviveReadyCount.h"

#include "engine/core/GameObject.h"
#include "race/RaceSession.h"

void ReviveReadyCount::_OnCountdownEnd() {
    if (gameCtrl) {
        gameCtrl->EnablePlayerScript();
        gameCtrl->SetGameState(GameState::Playing);
    }
    gameObject()->SetActive(false);
    _ResetText();
}
