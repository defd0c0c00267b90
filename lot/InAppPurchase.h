#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
class AdManager;
class PopScript;
class IMenuHub;

// The free-currency page "InAppPurchaseRootCanvasGN": each button trades one rewarded video for a
// fixed amount of coins, diamonds or both, as often as the player likes. Nothing is sold.
class InAppPurchase : public engine::Component {
    SKID_COMPONENT(InAppPurchase)
public:
    static constexpr const char* VIDEO_COINS = "9999999";
    static constexpr const char* VIDEO_DIAMONDS = "99";
    static constexpr const char* BOTH_DIAMONDS = "50";
    static constexpr const char* BOTH_COINS = "5000000";

    engine::Ref<AdManager> adManager;
    engine::Ref<engine::Button> btnClose, btnCoin, btnDiamond, btnCD;

    void Start() override;
    void RegisterMethods(engine::Methods& methods) override;
    void Close();
    void OnClickBtnCoin();
    void OnClickBtnDiamond();
    void OnClickBtnCD();
    void PlayVideoCoinBack(const std::string& status);
    void PlayVideoDiamondBack(const std::string& status);
    void PlayVideoCDBack(const std::string& status);

private:
    void _ShowVideo(const char* prizeKind, void (InAppPurchase::*back)(const std::string&));
    engine::Ref<IMenuHub> _updateMainMenu;
    engine::Ref<PopScript> _popScript;
};
