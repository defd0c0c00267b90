/*
 * Plays the count sound as the start countdown appears, then starts the race when the base class
 * reports its end.
 */
#include "race/ReadyCount.h"

#include "engine/core/GameObject.h"
#include "race/MusicController.h"
#include "race/RaceSession.h"

void ReadyCount::OnEnable() {
    if (gameCtrl && gameCtrl->GetMusicController())
        gameCtrl->GetMusicController()->PlaySound(MusicController::CLIP_COUNT);
    // The base call starts the timer; without it the countdown would not tick.
    RaceCountdown::OnEnable();
}

void ReadyCount::_OnCountdownEnd() {
    _ReadyStart();
    _ResetText();
}

void ReadyCount::_ReadyStart() {
    if (gameCtrl) {
        gameCtrl->EnablePlayerScript();
        gameCtrl->EnablePlayerSoulScript();
        if (gameCtrl->GetMusicController()) gameCtrl->GetMusicController()->PlayMusic();
        // Set to Playing only after the car and companion scripts have been enabled.
        gameCtrl->SetGameState(GameState::Playing);
    }
    gameObject()->SetActive(false);
}
