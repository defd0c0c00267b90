/*
 * Declares the popup that trades a rewarded video for diamonds, with its two button handlers and
 * the ad callback that pays.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
class AdManager;
class IMenuHub;

// The drone gift's popup: 10 diamonds for a rewarded video.
class PopRandomGift : public engine::Component {
    SKID_COMPONENT(PopRandomGift)
public:
    // Kept as text because it is passed straight to AddPlayerDiamondNum.
    static constexpr const char* VIDEO_DIAMONDS = "10";

    engine::Ref<AdManager> adManager;
    engine::Ref<engine::Button> btnClose, getDiamond;
    engine::Ref<IMenuHub> updateMainMenu;

    void Start() override;
    void RegisterMethods(engine::Methods& methods) override;
    void Close();
    void GetDiamond();
    void PlayVideoAdResultsBack(const std::string& status);
};
