#pragma once
#include "engine/core/Component.h"

// The ribbon effect before the results: when it has played, it hides and shows "GameSuc".
class GameOverRibbon : public engine::Component {
    SKID_COMPONENT(GameOverRibbon)
public:
    void OnShowNextPop();
    void RegisterMethods(engine::Methods& methods) override;
};
