/*
 * Runs the check-in panel from the rows of DBCheckInTable. Showing it resets a finished ladder,
 * reloads the rows, picks the open day and paints the slots. A day button claims through _TapDay
 * and the video button through PlayVideoAdResultsBack; both end in TapCheckIn, which stores the
 * claim with its reward and repaints. GetTodayCheckInState replaces checkInRewardArr, so
 * references into it do not outlive that call.
 */
#include "daily/CheckIn.h"

#include "core/AdManager.h"
#include "core/AnalyticsHelper.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/RewardFlight.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "data/CalendarDay.h"
#include "data/DBCheckInTable.h"
#include "data/DBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CheckIn::OnEnable() {
    // The reset comes first so that the reload below already reads the fresh rows.
    WhetherNotResetCheckInData();
    GetCheckInRewardAndCreateUpdateUI();
}

void CheckIn::RegisterMethods(engine::Methods& methods) {
    methods.Add("TapCheckInButtonOne", [this] { TapCheckInButtonOne(); });
    methods.Add("TapCheckInButtonTwo", [this] { TapCheckInButtonTwo(); });
    methods.Add("TapCheckInButtonThree", [this] { TapCheckInButtonThree(); });
    methods.Add("TapCheckInButtonFour", [this] { TapCheckInButtonFour(); });
    methods.Add("TapCheckInButtonFive", [this] { TapCheckInButtonFive(); });
    methods.Add("TapCheckInButtonSix", [this] { TapCheckInButtonSix(); });
    methods.Add("TapCheckInButtonSeven", [this] { TapCheckInButtonSeven(); });
    methods.Add("TapSeeAdCheckIn", [this] { TapSeeAdCheckIn(); });
    methods.Add("CloseCheckIn", [this] { CloseCheckIn(); });
}

// Reloads checkInRewardArr as a side effect, which the reset, the repaint and TapCheckIn rely on.
// The last row with a date wins, so the rows must come in claim order; with no date at all the
// answer is true.
bool CheckIn::GetTodayCheckInState() {
    checkInRewardArr = DBCheckInTable::GetInstance().GetCheckInItemsList();
    const std::string* last = nullptr;
    for (const EntityCheckIn& day : checkInRewardArr)
        if (!day.Check_in_date().empty()) last = &day.Check_in_date();
    // A clock set back to a day before the last claim never makes a new day.
    return !last || CalendarDay::IsNewDay(*last, engine::WallClock::LocalDateText());
}

// With day 7 claimed on Monday, reopening on Monday returns at the first test and keeps the full
// ladder in view, while on Tuesday no row has status 0 and the table is reset. A row still open
// stops the reset however many days have passed.
void CheckIn::WhetherNotResetCheckInData() {
    if (!GetTodayCheckInState()) return;
    for (const EntityCheckIn& day : checkInRewardArr)
        if (day.Status() == 0) return;
    DBCheckInTable::GetInstance().ResetCheckInData();
}

// Index k here is also the row index in checkInRewardArr, so the two orders must match. Member
// pointers let one table serve whichever CheckIn object is given.
const std::array<CheckIn::DaySlot, CheckIn::DAYS>& CheckIn::DaySlots() {
    static const std::array<DaySlot, DAYS> slots{{
        {&CheckIn::DayOneTitleText, &CheckIn::DayOneNumberText, &CheckIn::DayOneBgImage,
         &CheckIn::TapCheckInButtonOne},
        {&CheckIn::DayTwoTitleText, &CheckIn::DayTwoNumberText, &CheckIn::DayTwoBgImage,
         &CheckIn::TapCheckInButtonTwo},
        {&CheckIn::DayThreeTitleText, &CheckIn::DayThreeNumberText, &CheckIn::DayThreeBgImage,
         &CheckIn::TapCheckInButtonThree},
        {&CheckIn::DayFourTitleText, &CheckIn::DayFourNumberText, &CheckIn::DayFourBgImage,
         &CheckIn::TapCheckInButtonFour},
        {&CheckIn::DayFiveTitleText, &CheckIn::DayFiveNumberText, &CheckIn::DayFiveBgImage,
         &CheckIn::TapCheckInButtonFive},
        {&CheckIn::DaySixTitleText, &CheckIn::DaySixNumberText, &CheckIn::DaySixBgImage,
         &CheckIn::TapCheckInButtonSix},
        {&CheckIn::DaySevenTitleText, &CheckIn::DaySevenNumberText, &CheckIn::DaySevenBgImage,
         &CheckIn::TapCheckInButtonSeven},
    }};
    return slots;
}

void CheckIn::GetCheckInRewardAndCreateUpdateUI() {
    const bool due = GetTodayCheckInState();  // reloads the list
    // The chosen day is cleared before the slots are painted, because _SetDayButtonData takes an
    // open row only while isCurrentChexin is false. When today is already taken nothing is chosen,
    // and a late video result finds no day to claim.
    isCurrentChexin = false;
    currentChexinData.reset();
    currentCheckinDayInt = 0;
    const bool videoReady = due && adManager && adManager->IsRewardedVideoLoaded();
    if (CheckTwoButton) CheckTwoButton->gameObject()->SetActive(videoReady);
    if (AlreadyText) AlreadyText->SetActive(!due);
    for (int k = 0; k < DAYS && k < static_cast<int>(checkInRewardArr.size()); ++k)
        _SetDayButtonData(k, checkInRewardArr[static_cast<size_t>(k)], due);
}

void CheckIn::_SetDayButtonData(int k, const EntityCheckIn& day, bool due) {
    const DaySlot& slot = DaySlots()[static_cast<size_t>(k)];
    GetI18N* title = (this->*slot.title).get();
    engine::Text* number = (this->*slot.number).get();
    engine::Image* claimed = (this->*slot.claimed).get();
    if (number) number->SetText(std::to_string(day.Reward_num()));
    if (day.Status() == 1) {
        if (claimed) claimed->gameObject()->SetActive(true);
        if (title) title->SetText(I18N::Text("TASK_STATE_ALREADY"));
        return;
    }
    if (claimed) claimed->gameObject()->SetActive(false);
    // With days 1 and 2 claimed and today due, k = 2 becomes the current day and k = 3 to 6 fall
    // through to their plain day titles.
    if (due && day.Status() == 0 && !isCurrentChexin) {
        isCurrentChexin = true;
        currentChexinData = day;
        currentCheckinDayInt = k;
        if (title) title->SetText(I18N::Text("TASK_STATE_COMPLETE"));
        return;
    }
    // The day's name is a localisation key ("CHECK_IN_DAY_3" reads "3").
    if (title)
        title->SetText(I18N::Format(I18N::Text("CHECK_IN_DAY_TITLE"), {I18N::Text(day.Name())}));
}

void CheckIn::TapCheckIn(const EntityCheckIn& dayCheckinData, bool doubleReward, int dayInt) {
    PageActions::ClickSound(PageActions::FindHub(this));
    // Asked again at the tap, since the panel may have stayed open while the day was claimed or
    // the date changed; it also reloads the rows tested below.
    if (!GetTodayCheckInState()) return;
    if (dayInt < 0 || dayInt >= static_cast<int>(checkInRewardArr.size())) return;
    // Days are claimed in order.
    if (dayInt > 0 && checkInRewardArr[static_cast<size_t>(dayInt - 1)].Status() == 0) return;
    if (dayCheckinData.Status() == 1) return;
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_签到点击", "签到天数", std::to_string(dayInt));
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_签到点击", "签到类型", "免费签到");
    // The claim and its diamonds are stored together: a kill between them never loses the day.
    DBUtils::GetInstance().getSqlite().Transaction([&] {
        DBCheckInTable::GetInstance().UpdateCheckInDayDate(dayCheckinData.Id(), 1,
                                                           engine::WallClock::LocalDateText());
        GiveReward(dayCheckinData.Reward_num(), doubleReward);
    });
    GetCheckInRewardAndCreateUpdateUI();
}

void CheckIn::GiveReward(int rewardNum, bool doubleReward) {
    // The flag pays three times, not twice: 50 gives 150. Widening before the multiplication keeps
    // a large reward from overflowing int.
    const long long amount = static_cast<long long>(rewardNum) * (doubleReward ? 3 : 1);
    RewardFlight::Diamonds(std::to_string(amount));
    if (IMenuHub* hub = PageActions::FindHub(this)) hub->UpdateDot();
}

void CheckIn::_TapDay(int k) {
    // A tap called by name can arrive before OnEnable has loaded the rows; they are fetched here,
    // and a day still out of reach is ignored.
    if (k >= static_cast<int>(checkInRewardArr.size()))
        checkInRewardArr = DBCheckInTable::GetInstance().GetCheckInItemsList();
    if (k >= static_cast<int>(checkInRewardArr.size())) return;
    // A copy, because TapCheckIn reloads checkInRewardArr and a reference into it would dangle.
    const EntityCheckIn day = checkInRewardArr[static_cast<size_t>(k)];
    TapCheckIn(day, false, k);
}

void CheckIn::TapSeeAdCheckIn() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_签到点击", "签到类型", "看广告签到");
    if (!GetTodayCheckInState()) return;
    if (adManager && adManager->IsRewardedVideoLoaded()) {
        engine::Ref<CheckIn> self(this);
        adManager->ShowRewardedVideo([self](const std::string& status) {
            if (self) self->PlayVideoAdResultsBack(status);
        });
    } else if (IMenuHub* hub = PageActions::FindHub(this)) {
        hub->ShowFlyText(gameObject(), I18N::Text("NO_AD_THIS_TIME"));
    }
}

void CheckIn::PlayVideoAdResultsBack(const std::string& status) {
    // A video closed early still checks in, with the single reward.
    if (currentChexinData) {
        // Copied because the repaint at the end of TapCheckIn resets currentChexinData while the
        // argument is still bound.
        const EntityCheckIn day = *currentChexinData;
        TapCheckIn(day,
                   status == AdManager::RewardedVideoCallbackStatusSuccess ||
                       status == AdManager::RewardedVideoCallbackStatusFail,
                   currentCheckinDayInt);
    }
    if (IMenuHub* hub = PageActions::FindHub(this)) hub->UpdateDot();
}

void CheckIn::CloseCheckIn() {
    PageActions::ClickSound(PageActions::FindHub(this));
    gameObject()->SetActive(false);
}
