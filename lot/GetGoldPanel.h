#pragma once
#include "lot/RewardVideoPanel.h"

namespace engine {
class Text;
}

// The coin video panel: a video pays the price of the car quick buy offers, read when it ends.
class GetGoldPanel : public RewardVideoPanel {
    SKID_COMPONENT(GetGoldPanel)
public:
    engine::Ref<engine::Text> coinNum;

    void Awake() override;
    void GetCoin() { _WatchVideo(); }
    void RegisterMethods(engine::Methods& methods) override;

protected:
    void _Pay() override;
};
