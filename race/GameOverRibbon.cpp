/*
 * Hands over from the ribbon to the results through a method registered by name, which hides the
 * parent before showing the next pop.
 */
#include "race/GameOverRibbon.h"

#include "engine/core/GameObject.h"
#include "race/PopName.h"
#include "race/RaceSession.h"

void GameOverRibbon::RegisterMethods(engine::Methods& methods) {
    methods.Add("OnShowNextPop", [this] { OnShowNextPop(); });
}

void GameOverRibbon::OnShowNextPop() {
    if (engine::GameObject* parent = gameObject()->parent()) parent->SetActive(false);
    if (gameCtrl) gameCtrl->ShowPop(PopName::GAME_SUC);
}
