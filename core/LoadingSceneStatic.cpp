/*
 * Starts three tuning loads together, then polls them once per frame from a coroutine and changes
 * scene when the last is done.
 */
#include "core/LoadingSceneStatic.h"

#include "core/tuning/AssetRequest.h"
#include "core/tuning/ComboManager.h"
#include "core/tuning/MusicManager.h"
#include "core/tuning/VarManager.h"
#include "engine/core/SceneManager.h"

void LoadingSceneStatic::Start() {
    _var = VarManager::Init();
    _combo = ComboManager::Init();
    _music = MusicManager::Init();
    StartCoroutine(_WaitForAssets());
}

engine::Routine LoadingSceneStatic::_WaitForAssets() {
    // A null request counts as done, so it cannot hold up the splash.
    auto done = [](const std::shared_ptr<AssetRequest>& r) { return !r || r->isDone(); };
    while (!(done(_var) && done(_combo) && done(_music))) co_await engine::NextFrame{};
    engine::SceneManager::LoadSceneAsync(5);
}
