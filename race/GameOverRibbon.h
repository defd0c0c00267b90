#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RaceSession;

// The ribbon effect before the results: when it has played, it hides and shows "GameSuc".
class GameOverRibbon : public engine::Component {
    SKID_COMPONENT(GameOverRibbon)
public:
    engine::Ref<RaceSession> gameCtrl;

    void OnShowNextPop();
    void RegisterMethods(engine::Methods& methods) override;
};
