#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/menu/MenuPageContracts.h"
#include "data/EntityTurntable.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine
class AdManager;
class GetI18N;
class IMenuHub;

// The lottery wheel ("TurntableRootCanvas"): ten spins, some of them for a video, each drawing
// its prize first and then turning the wheel for five seconds onto the prize's sector. Four hours
// after the latest spin the count refills to ten.
class Turntable : public engine::Component, public ITurntableDetour {
    SKID_COMPONENT(Turntable)
public:
    static constexpr int LOTTERY_NUMBER_FULL = 10;
    static constexpr int64_t REFILL_SECONDS = 14400;
    static constexpr int SECTOR_DEGREES = 60;
    static constexpr int MIN_EXTRA_TURNS = 5;
    static constexpr int MAX_EXTRA_TURNS = 8;
    static constexpr float SPIN_SECONDS = 5.0f;
    // A draw indexes the first hundred entries of the weighted list only.
    static constexpr int DRAW_ENTRIES = 100;
    static constexpr const char* KEY_LOTTERY_NUMBER = "LotteryNumber";
    static constexpr const char* KEY_LOTTERY_TIME = "LotteryTime";

    engine::Ref<AdManager> adManager;
    engine::Ref<engine::Button> btnGo, btnReward, btnClose;
    engine::Ref<engine::GameObject> turntableObj;
    engine::Ref<GetI18N> time, textNumber;
    engine::Ref<engine::RectTransform> heightImage, referImage;

    // Opened by the offline popup's detour: closing the wheel shows that popup again.
    bool liXianTiaoZhuan = false;
    int lotteryNumber = 0;
    int64_t lotteryTime = 0;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void RegisterMethods(engine::Methods& methods) override;

    void Lottery();
    void PlayRewardVideo();
    void PlayVideoAdResultsBack(const std::string& status);
    void CloseTurntable();
    void ManageBtns(bool enable);
    void GoOrAD();
    void DoRotation();
    static std::string TimeRemaining(int64_t time);
    void TaskSuccessfulBlock();
    void SetLiXianTiaoZhuan(bool value) override { liXianTiaoZhuan = value; }

    bool IsSpinning() const { return _spinning; }
    // The wheel's angle (degrees about its facing axis) that stops sector `index` under the pointer
    // after `extraTurns` extra turns.
    static float TargetAngle(int index, int extraTurns);
    const std::vector<EntityTurntable>& rewardList() const { return _rewardList; }

private:
    void Init();
    void _Payout();
    void _ShowNumber(int number);
    void _SetButtonsInteractable(bool interactable);
    static void _SetShown(const engine::Ref<engine::Button>& button, bool shown);
    // "LotteryTime" as stored; 0 when absent or unreadable.
    static int64_t _StoredLotteryTime(bool* exists = nullptr);

    std::vector<int> _percentList;
    std::vector<EntityTurntable> _rewardList;
    std::optional<EntityTurntable> _reward;
    int _rewardIndex = 0;
    engine::Ref<IMenuHub> _updateMainMenu;
    engine::Ref<IRewardPop> _popScript;
    engine::Tween::Ptr _spin;
    bool _spinning = false;
};
