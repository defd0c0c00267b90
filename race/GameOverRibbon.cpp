#include "race/GameOverRibbon.h"

#include "engine/core/GameObject.h"
#include "race/GameController.h"
#include "race/PopName.h"

void GameOverRibbon::RegisterMethods(engine::Methods& methods) {
    methods.Add("OnShowNextPop", [this] { OnShowNextPop(); });
}

void GameOverRibbon::OnShowNextPop() {
    if (engine::GameObject* parent = gameObject()->parent()) parent->SetActive(false);
    if (GameController* ctrl = GameController::Find()) ctrl->ShowPop(PopName::GAME_SUC);
}
