/*
 * Registers the two race scenes by name and builds both with one routine, which differs only in
 * the game mode it stores in RaceSceneParts. The world, HUD and popup builders run in that order
 * and hand objects on through the struct. The same registration call installs the automation hooks
 * that let a script drive the car.
 */
#include "scenes/race/RaceScenes.h"

#include <chrono>
#include <thread>

#include "core/AdManager.h"
#include "core/tuning/AssetRequest.h"
#include "core/tuning/MusicManager.h"
#include "core/tuning/VarManager.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "race/Player.h"
#include "race/RaceAutopilot.h"
#include "race/RaceBehaviours.h"
#include "race/content/RaceContent.h"
#include "scenes/race/RaceSceneParts.h"

namespace {

// A race scene opened straight away (tests, scripts) may come before the background loads of
// boot have finished; it waits for them, as the loading screen would.
void waitFor(const std::shared_ptr<AssetRequest>& request) {
    // A null request returns at once. The wait is bounded: after 5000 sleeps of at least a
    // millisecond, so five seconds or more, the scene is built even if loading has not finished.
    for (int i = 0; request && !request->isDone() && i < 5000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ensureTuningLoaded() {
    if (!VarManager::GetMgr()) waitFor(VarManager::Init());
    if (!MusicManager::GetMusicManager()) waitFor(MusicManager::Init());
}

}  // namespace

void BuildRaceScene(engine::Scene&, GameType mode) {
    ensureTuningLoaded();
    RaceSceneParts parts;
    parts.mode = mode;
    BuildRaceWorld(parts);
    BuildRaceHud(parts);
    BuildRacePopups(parts);
}

void RegisterRaceScenes() {
    // Templates and behaviours are registered once per process, while the scenes and hooks below
    // are set again on each call.
    static bool contentRegistered = false;
    if (!contentRegistered) {
        RaceBehaviours::RegisterAll();
        RaceContent::RegisterAllLazily();
        RegisterRaceUiTemplates();
        contentRegistered = true;
    }
    engine::SceneManager::Register("Race1", 1,
                                   [](engine::Scene& s) { BuildRaceScene(s, GameType::Level); });
    engine::SceneManager::Register(
        "Race2", 2, [](engine::Scene& s) { BuildRaceScene(s, GameType::Unlimited); });
    auto& hooks = engine::automation::AutomationHooks::Get();
    // Clears the modelled player first, so that its error and miss settings do not carry over into
    // a plain autopilot run.
    hooks.setAutopilot = [](bool on) {
        RaceAutopilot::ClearHuman();
        Player::SetAutopilot(on);
    };
    hooks.setHumanPlayer = [](double errorSdMs, int missPercent, uint32_t seed) {
        RaceAutopilot::SetHuman(errorSdMs, missPercent, seed);
        Player::SetAutopilot(true);
    };
    // The modelled player watches the video the revive offer proposes.
    hooks.humanTakes = {{"Canvas/RecoverAd", "BtnRevive"}};
}
