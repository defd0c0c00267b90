#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class AdManager;
class IMenuHub;

// What the two ad-reward panels share: a video button, a native ad while the panel shows, and
// the payout on a watched or failed video (never on one closed early).
class RewardVideoPanel : public engine::Component {
    SKID_COMPONENT(RewardVideoPanel)
public:
    engine::Ref<AdManager> adManager;
    engine::Ref<engine::Button> btnAD;
    engine::Ref<engine::GameObject> heightImage, referImage;
    engine::Ref<IMenuHub> updateMainMenu;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Close();
    void RegisterMethods(engine::Methods& methods) override;

protected:
    // The video button's operation (GetCoin, GetDiamond).
    void _WatchVideo();
    virtual void _Pay() = 0;
    void _OnVideoResult(const std::string& status);
};
