#pragma once
#include "engine/core/EngineSystem.h"

// Esc in a race leaves it the way the race itself does: through the home button of the results
// or failure screen when one is up (so the screen pays what it pays on the way out), otherwise
// through "BackToHome" of the controller on the main camera. It acts in the race scenes only (the
// Level, Endless, Arena and tutorial races): the main menu handles its own Esc. Space and Enter
// already tap (engine::Input).
//
// Installed once per process after the UI systems, which apply the tick's input.
class RaceKeyboard : public engine::EngineSystem {
public:
    void EarlyUpdate(engine::Scene& scene) override;
    // What Esc does in `scene`; false when nothing took it.
    static bool GoBack(engine::Scene& scene);
};
