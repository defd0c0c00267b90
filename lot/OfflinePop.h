#pragma once
#include <string>

#include "core/menu/MenuPageContracts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class AdManager;
class IMenuHub;

// The offline-income popup ("OfflineIncomeCanvas"): offers what the lot earned while the game
// was closed, at a sixth of the running rate for at most four hours. Every payout at least
// doubles the amount; after more than four hours away it must be won back.
class OfflinePop : public engine::Component, public IOfflinePopReturn {
    SKID_COMPONENT(OfflinePop)
public:
    static constexpr int64_t MAX_SECONDS = 14400;

    engine::Ref<AdManager> adManager;
    engine::Ref<engine::Button> btnClose, btnDiamond, btnAd, btnGetAgain, btnLingQu;
    engine::Ref<engine::Text> title2, titleGetAgain, coinNum;
    bool tiaoChouJiang = true;
    void SetTiaoChouJiang(bool value) override { tiaoChouJiang = value; }

    void Start() override;
    void RegisterMethods(engine::Methods& methods) override;

    bool CheckDiamondNum();
    void BtnCloseClick();
    void BtnDiamondClick();
    void BtnAdClick();
    void BtnGetAgain();
    void PlayVideoAdResultsBack(const std::string& status);
    void PlayVideoAdResultsBackForGetAgain(const std::string& status);
    void SetGetRewardTime();
    void GetReward(int multiple);

    bool getAgain() const { return _getAgain; }

private:
    void _Click();
    void _Toast(const char* key);
    void _HideLeaderboard();
    bool _VideoReady();

    std::string _offlineRewardCoin = "0";
    engine::Ref<IMenuHub> _updateMainMenu;
    bool _getAgain = false;
};
