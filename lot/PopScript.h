#pragma once
#include <string>

#include "core/menu/MenuPageContracts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class IMenuHub;

// The reward popup "PopRootCanvas": shows a prize of the turntable's four kinds. Coins and
// diamonds are credited as it opens (a quit with the popup open loses nothing); collecting
// hands the amount to the flying-coin effect for the picture.
class PopScript : public engine::Component, public IRewardPop {
    SKID_COMPONENT(PopScript)
public:
    static constexpr int TYPE_DIAMOND = 0;
    static constexpr int TYPE_COIN = 1;
    static constexpr int TYPE_CAR = 2;
    static constexpr int TYPE_INCOME = 3;

    engine::Ref<engine::GameObject> popDiamondRoot;
    engine::Ref<engine::Image> imageCoin, imageDiamond, imageGift, imageCard;
    engine::Ref<engine::Text> num;
    engine::Ref<engine::Button> btnGet;

    void Start() override;
    void RegisterMethods(engine::Methods& methods) override;
    void ShowPop(const std::string& numStr, int type) override;
    const std::shared_ptr<char>& lifetimeToken() const override {
        return Component::lifetimeToken();
    }
    void BtnGetClick();

private:
    int rewardType = -1;
    std::string numStr;
    engine::Ref<IMenuHub> _updateMainMenu;
};
