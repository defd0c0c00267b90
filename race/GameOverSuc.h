#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class AdManager;
class ClaimAwardAnima;
class GameController;

// The results screen (pop "GameSuc"): pays the race's coins, diamonds and rescued people into the
// wallet, normally or threefold for a video, advances the level, and leads on to the next race or
// the menu once the claim animations have played. Every fifth level an interstitial comes first,
// unless a video reward was paid.
class GameOverSuc : public engine::Component {
    SKID_COMPONENT(GameOverSuc)
public:
    enum class CLAIM_AWARD_ANIMA_HANDLE_TYPE { DEFAULT = 0, NEXT_LEVEL = 1, HOME = 2 };
    static constexpr int INTERSTITIAL_PERIOD = 5;

    engine::Ref<AdManager> adManager;
    engine::Ref<engine::GameObject> heightImage;
    engine::Ref<engine::GameObject> referImage;
    engine::Ref<GameController> gameCtrl;
    engine::Ref<engine::Text> _diamondString, _rescuedString, _coinString, txtDistance;
    // The Endless results' own line with the run's distance (copied from `txtDistance`).
    engine::Ref<engine::Text> runDistanceString;
    engine::Ref<engine::GameObject> QueenTxt;
    engine::Ref<engine::Button> _adAwardBtn;
    bool _adAwardIsGot = false;
    engine::Ref<ClaimAwardAnima> _awardAnima;
    engine::Ref<ClaimAwardAnima> _awardGoldAnima;
    int _animaCompleted = 0;
    CLAIM_AWARD_ANIMA_HANDLE_TYPE _animaHandleType = CLAIM_AWARD_ANIMA_HANDLE_TYPE::DEFAULT;
    bool btnSwitch = true;

    // The coin amount of the race at `times` (pickups plus people), as BigNumber text.
    std::string CoinReward(int times) const;

    void BackToHome();
    void NextLevel();
    void WatchAd();
    void OnClickBtnShare();
    // The guided race "Runteach"; the race's reward is paid first if it has not been claimed.
    void TryAgain();
    void PlayClaimAwardAnimaCallback();
    // The video's status arrived ("0" watched, "1" closed early, "2" failed).
    void OnVideoResult(const std::string& status);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void _Progress();
    void _Pay(int times);
    void ReceiveReward();
    void _PlayClaimAwardAnima(CLAIM_AWARD_ANIMA_HANDLE_TYPE type);
    bool _WaitingForAnimations() const;
    bool _InterstitialDue() const;
    void _BackHomeWithAd();
    void _NextLevelHandle();
    void _NextLevelWithAdHandle();
    void _Analytics(const char* action) const;
    bool _claimed = false;
};
