#pragma once
#include "race/GameType.h"

namespace engine {
class Scene;
}

// Registers the Level race (scene 1, "Race1") and the Endless race (scene 2, "Race2"), the race's
// object templates and behaviours, and the automation driver's autopilot switch. Call it after
// the placeholder race scenes are registered: a later registration of a name replaces it.
void RegisterRaceScenes();
// Lays out a race scene of `mode` in the scene being built.
void BuildRaceScene(engine::Scene& scene, GameType mode);
