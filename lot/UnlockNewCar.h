#pragma once
#include <optional>
#include <string>

#include "core/menu/MenuPageContracts.h"
#include "data/EntityGarage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class AdManager;
class GetI18N;
class IMenuHub;

// The new-car popup on the hub's unlockNewCarCanvas: the new best car turning as a 3D model, its
// picture, level and property, and the unlock reward of 2 diamonds and a quarter of the car's
// price in coins, doubled by the collect button or by a watched video.
class UnlockNewCar : public engine::Component, public IUnlockNewCarPop {
    SKID_COMPONENT(UnlockNewCar)
public:
    engine::Ref<AdManager> adManager;
    engine::Ref<engine::RectTransform> heightImage, referImage;
    engine::Ref<engine::Image> carImage;
    engine::Ref<GetI18N> carProperty;
    engine::Ref<engine::Button> btnGet, btnClose, btnVideo;
    engine::Ref<engine::Text> diamondNum, goldNum;
    engine::Ref<engine::GameObject> car3DRoot;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RegisterMethods(engine::Methods& methods) override;

    void ShowPop(const EntityGarage& entityGarage) override;
    void ShowButton();
    void PlayAnimator();
    void BtnGetClick();
    void BtnVideoClick();
    void PlayVideoAdResultsBack(const std::string& status);
    void GetReward(const std::string& more);
    void OnClickBtnShare();

    // ⌊price / 4⌋: the single coin reward of a car of that price.
    static std::string QuarterPrice(const std::string& price);

    const std::optional<EntityGarage>& car() const { return _entityGarage; }

private:
    std::optional<EntityGarage> _entityGarage;
    engine::Ref<IMenuHub> _updateMainMenu;
};
