#include "core/Loading.h"

#include "core/UIBus.h"

void Loading::showProgress() { StartCoroutine(_ShowProgress()); }

engine::Routine Loading::_ShowProgress() {
    for (int i = 0; i < 6; ++i) co_await engine::WaitSeconds(0.5f);
    StartGame();
}

void Loading::StartGame() {
    // A tap during the wait and the end of the wait must not open the menu twice.
    if (_leaving) return;
    _leaving = true;
    UIBus::GetInstance().ToMainMenu();
}

void Loading::RegisterMethods(engine::Methods& methods) {
    methods.Add("showProgress", [this] { showProgress(); });
    methods.Add("StartGame", [this] { StartGame(); });
}
