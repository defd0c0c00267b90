#pragma once
#include "engine/core/Component.h"

// The start-up splash. Its scene's animation calls showProgress (the three-second wait) and a
// tap on the splash calls StartGame (skip).
class Loading : public engine::Component {
    SKID_COMPONENT(Loading)
public:
    // Six half-second waits on the frame loop, then the main menu.
    void showProgress();
    // The main menu at once.
    void StartGame();
    void RegisterMethods(engine::Methods& methods) override;

private:
    engine::Routine _ShowProgress();
    bool _leaving = false;
};
