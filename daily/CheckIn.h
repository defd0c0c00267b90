#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/menu/MenuPageContracts.h"
#include "data/EntityCheckIn.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class AdManager;
class GetI18N;

// The seven-day check-in ("CheckInRootCanvas" under the menu's "Task" page): once a calendar day
// the next open day pays its diamonds, three times as many after a video. After day 7 the ladder
// starts again on a later day. It also tells the menu's red dot whether a check-in is due.
class CheckIn : public engine::Component, public ICheckInRedDot {
    SKID_COMPONENT(CheckIn)
public:
    static constexpr int DAYS = 7;

    engine::Ref<GetI18N> DayOneTitleText, DayTwoTitleText, DayThreeTitleText, DayFourTitleText,
        DayFiveTitleText, DaySixTitleText, DaySevenTitleText;
    engine::Ref<engine::Text> DayOneNumberText, DayTwoNumberText, DayThreeNumberText,
        DayFourNumberText, DayFiveNumberText, DaySixNumberText, DaySevenNumberText;
    engine::Ref<engine::Image> DayOneBgImage, DayTwoBgImage, DayThreeBgImage, DayFourBgImage,
        DayFiveBgImage, DaySixBgImage, DaySevenBgImage;
    engine::Ref<engine::Button> CheckTwoButton;
    engine::Ref<engine::GameObject> AlreadyText;
    engine::Ref<AdManager> adManager;

    std::vector<EntityCheckIn> checkInRewardArr;
    std::optional<EntityCheckIn> currentChexinData;
    int currentCheckinDayInt = 0;
    bool isCurrentChexin = false;

    void OnEnable() override;
    void RegisterMethods(engine::Methods& methods) override;

    // True when today's check-in is not taken yet.
    bool GetTodayCheckInState() override;
    // After all seven days, the first showing on a later day starts the ladder again.
    void WhetherNotResetCheckInData();
    void GetCheckInRewardAndCreateUpdateUI();
    void TapCheckIn(const EntityCheckIn& dayCheckinData, bool doubleReward, int dayInt);
    void GiveReward(int rewardNum, bool doubleReward);
    void TapCheckInButtonOne() { _TapDay(0); }
    void TapCheckInButtonTwo() { _TapDay(1); }
    void TapCheckInButtonThree() { _TapDay(2); }
    void TapCheckInButtonFour() { _TapDay(3); }
    void TapCheckInButtonFive() { _TapDay(4); }
    void TapCheckInButtonSix() { _TapDay(5); }
    void TapCheckInButtonSeven() { _TapDay(6); }
    void TapSeeAdCheckIn();
    void PlayVideoAdResultsBack(const std::string& status);
    void CloseCheckIn();

    // Each day's widgets and its day button's operation, in day order, for the code that lays
    // the panel out.
    struct DaySlot {
        engine::Ref<GetI18N> CheckIn::*title;
        engine::Ref<engine::Text> CheckIn::*number;
        engine::Ref<engine::Image> CheckIn::*claimed;
        void (CheckIn::*tap)();
    };
    static const std::array<DaySlot, DAYS>& DaySlots();

private:
    void _SetDayButtonData(int k, const EntityCheckIn& day, bool due);
    void _TapDay(int k);
};
