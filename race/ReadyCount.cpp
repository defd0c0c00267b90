#include "race/ReadyCount.h"

#include "engine/core/GameObject.h"
#include "race/GameController.h"
#include "race/MusicController.h"

void ReadyCount::OnEnable() {
    _FindController();
    if (gameCtrl && gameCtrl->musicCtrl) gameCtrl->musicCtrl->PlaySound(MusicController::CLIP_COUNT);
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
        if (gameCtrl->musicCtrl) gameCtrl->musicCtrl->PlayMusic();
        gameCtrl->SetGameState(GameState::Playing);
    }
    gameObject()->SetActive(false);
}
