#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class AdManager;
class GameController;

// The failure screen (pop "GameOver"): a lost race pays nothing; home or try the same race again.
class GameOverFail : public engine::Component {
    SKID_COMPONENT(GameOverFail)
public:
    engine::Ref<AdManager> adManager;
    engine::Ref<engine::GameObject> heightImage;
    engine::Ref<engine::GameObject> referImage;
    engine::Ref<GameController> gameCtrl;

    void BackToHome();
    void TryAgain();
    void OnEnable() override;
    void OnDisable() override;
};
