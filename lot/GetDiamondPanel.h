#pragma once
#include "lot/RewardVideoPanel.h"

// The diamond video panel: a video pays 20 diamonds.
class GetDiamondPanel : public RewardVideoPanel {
    SKID_COMPONENT(GetDiamondPanel)
public:
    static constexpr const char* VIDEO_DIAMONDS = "20";

    void GetDiamond() { _WatchVideo(); }
    void RegisterMethods(engine::Methods& methods) override;

protected:
    void _Pay() override;
};
