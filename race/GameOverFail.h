#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AdManager;
class RaceSession;

// The failure screen (pop "GameOver"): a lost race pays nothing; home or try the same race again.
// Its title and line say how the race was lost: a crash, a fall off the road, or an Arena finish
// behind a rival (with the place).
class GameOverFail : public engine::Component {
    SKID_COMPONENT(GameOverFail)
public:
    engine::Ref<AdManager> adManager;
    engine::Ref<engine::GameObject> heightImage;
    engine::Ref<engine::GameObject> referImage;
    engine::Ref<RaceSession> gameCtrl;
    engine::Ref<engine::Text> titleString, reasonString;

    void BackToHome();
    void TryAgain();
    void OnEnable() override;
    void OnDisable() override;
};
